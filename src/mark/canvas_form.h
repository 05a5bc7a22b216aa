// hashprobe-mark --for canvas: the grades in the layout of Canvas's own
// gradebook export, which its import takes: the columns Student, ID, SIS
// User ID, SIS Login ID and Section, each student's as the roster (Canvas's
// export, --roster FILE) has them, then the column --assignment NAME; the
// export's Points Possible row, holding --points N or else the most that a
// marked sheet could score; then a row for each student of the roster, in
// its order, their grade blank when no sheet of theirs is marked. A sheet's
// student is its roster's SIS Login ID, the name students sign in with; a
// sheet whose student is not on the roster is not marked (see
// mark/roster_marking.h), so no row makes Canvas add a student. Every row
// is written after the last sheet, once the roster's are known.

#ifndef HASHPROBE_MARK_CANVAS_FORM_H
#define HASHPROBE_MARK_CANVAS_FORM_H

#include <cstddef>
#include <string_view>

#include "core/output.h"
#include "mark/grade.h"
#include "mark/report.h"
#include "mark/sheet_mark.h"
#include "sheet/roster.h"

// The columns of Canvas's export that its rows keep, in its order, and the
// one that finds a sheet's student.
constexpr std::string_view kCanvasColumns[] = {"Student", "ID", "SIS User ID", "SIS Login ID",
                                               "Section"};
constexpr KeptColumns kCanvasKept{kCanvasColumns, sizeof kCanvasColumns / sizeof kCanvasColumns[0]};
constexpr const char* kCanvasIdentifier = "SIS Login ID";

void beginCanvas(Output& output, const Grading& grading);
bool takeCanvasGrade(Output& output, std::string_view file, const SheetMark& mark,
                     const Grading& grading);
void writeCanvas(Output& output, const ClassTally& tally);

#endif

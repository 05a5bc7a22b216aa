// hashprobe-trace --worksheet --html, --answer-key --html: the sheet of an
// exercise as a page to print and fill in by hand, or filled in: the task,
// the rule, a row of boxes for each key's attempts, under columns headed
// a0, a1, ... below the word "attempt", so that they are not taken for the
// table's slots, and the table as its numbered slots, "-" in an empty one,
// as the text sheet has it. It prints on one sheet of Letter or A4, and
// reads the same without colour.

#ifndef HASHPROBE_PAGE_SHEET_PAGE_H
#define HASHPROBE_PAGE_SHEET_PAGE_H

#include <cstdint>

#include "core/dialogue.h"
#include "core/output.h"
#include "page/html.h"
#include "sheet/worksheet.h"

// The page, made to print on `paper`. Sets tsize to the exercise's table
// size, for its answer.
void writeSheetPage(Output& output, std::int32_t exercise, std::int32_t variant, Probing method,
                    bool filledIn, Paper paper);

// One sheet's part of a page, from its heading to its finished table; with
// `sheetFor`, a class set's, its student's name and identifier on it
// (page/class_page.h). Sets tsize as writeSheetPage does.
void writeSheetOnPage(Output& output, std::int32_t exercise, std::int32_t variant, Probing method,
                      bool filledIn, const SheetFor* sheetFor);

// The page of a teacher's own task of inserts alone (sheet/task.h), as
// writeSheetPage writes an exercise's.
void writeTaskSheetPage(Output& output, const Task& task, Probing method, bool filledIn,
                        Paper paper);

// The sheet page's styles, which the build takes from page/sheet.css.
extern const char kSheetStyle[];

#endif

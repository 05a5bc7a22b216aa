// hashprobe-trace --worksheet --roster FILE --set NAME --like N --method M
// --out FOLDER: a class set, a sheet for each student of a roster, each of
// their own variant of exercise N, drawn from the set's name and their
// identifier alone (drawnVariant, core/exercise.h), and assignments.csv,
// which says who was set which, for hashprobe-mark --assignments. With
// --answer-key, the same sheets filled in; with --html, one page to print
// with a sheet for each student (page/class_page.h), and --out receives
// assignments.csv alone.
//
// A sheet is written in FOLDER as ID.txt, ID the identifier's file name
// (sheetFileName), whole or not at all, as -o writes a file; a file that is
// there already is left as it is. Errors name a student by their row's
// line in the roster, never by what the row holds.

#ifndef HASHPROBE_TRACE_CLASS_SET_H
#define HASHPROBE_TRACE_CLASS_SET_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/output.h"
#include "sheet/roster.h"
#include "trace/command.h"

// The class set as drawn: variants[i] is roster.students[i]'s.
struct ClassSetDrawn {
  Roster roster;
  std::vector<std::int32_t> variants;
};

// Writes the page of a class set, every student's sheet, to `output`.
using ClassPageWriter = void (*)(Output& output, const TraceCommand& command,
                                 const ClassSetDrawn& drawn);

// Runs the class set that `command` asks for, with `writePage` for --html;
// returns the exit status: 0; 1 when a sheet was there already or a later
// file could not be written; 2 for a roster that cannot be used or a
// FOLDER that cannot be made or written in, with nothing written.
int runClassSet(const TraceCommand& command, ClassPageWriter writePage);

// The file name that a sheet for `identifier` takes, without ".txt":
// letters in lower case, digits, '.', '-', '_', '@' and '+' as they are,
// and every other byte, capitals among them, as %XX (hex in capitals), so
// that no two identifiers share a name on any file system, one that
// ignores case included; the first byte also as %XX when it is a '.', the
// last when it is one, and the first letter of a name that Windows keeps
// for a device (con, nul, com1, ..., with an extension or without).
std::string sheetFileName(std::string_view identifier);

#endif

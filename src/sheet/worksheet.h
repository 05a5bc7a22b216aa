// hashprobe-trace --worksheet, --answer-key: the sheet of an exercise set
// with one method, as text, in the format of sheet/format.h: notes that say
// what to write, then the sheet's lines, empty after their colons, or, as
// the answer key, filled in.

#ifndef HASHPROBE_SHEET_WORKSHEET_H
#define HASHPROBE_SHEET_WORKSHEET_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/dialogue.h"
#include "core/output.h"

struct Task;  // sheet/task.h

// Whom a class set's sheet is for: the identifier that its "student:"
// line holds, and the student's name and the set's, each shown in a note
// (empty: none), cut to fit kSheetNoteShown columns.
struct SheetFor {
  std::string_view student;
  std::string_view name;
  std::string_view set;
};
constexpr std::size_t kSheetNoteShown = 60;

// The sheet of `exercise`, set with `method`, its lines within kWidth
// columns, or, with `filledIn`, the answer key, which hashprobe-mark gives
// full marks; with `sheetFor`, a class set's, the student's on its
// "student:" line. Sets tsize to the exercise's table size, for its answer.
void writeSheet(Output& output, std::int32_t exercise, std::int32_t variant, Probing method,
                bool filledIn, const SheetFor* sheetFor = nullptr);

// The same sheet of a teacher's own task of inserts alone, its line the
// task's (sheet/task.h).
void writeTaskSheet(Output& output, const Task& task, Probing method, bool filledIn);

// `text` as the rule shows it (core/shown.h), cut where a character
// begins so that the shown text is at most `most` bytes, "..." included.
std::string_view shownToFit(char* into, std::string_view text, std::size_t most);

#endif

// hashprobe-trace --worksheet, --answer-key: the sheet of an exercise set
// with one method, as text, in the format of sheet/format.h: notes that say
// what to write, then the sheet's lines, empty after their colons, or, as
// the answer key, filled in.

#ifndef HASHPROBE_SHEET_WORKSHEET_H
#define HASHPROBE_SHEET_WORKSHEET_H

#include <cstdint>

#include "core/dialogue.h"
#include "core/output.h"

// The sheet of `exercise`, set with `method`, its lines within kWidth
// columns, or, with `filledIn`, the answer key, which hashprobe-mark gives
// full marks. Sets tsize to the exercise's table size, for its answer.
void writeSheet(Output& output, std::int32_t exercise, std::int32_t variant, Probing method,
                bool filledIn);

#endif

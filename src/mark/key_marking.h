// hashprobe-mark: a key's line and the finished table of a sheet, marked
// against the exercise's answer, each mistake said with its reason.
//
// Each key's slots are compared, one by one, with the key's attempts in the
// exercise's answer, where every key before it is placed rightly, so that a
// slip costs only its own slot, with the reason that practice gives; the
// slots that the answer has are the marks to be had, the same for every
// sheet of an exercise. A key's line is right when it is the answer's to
// the last word. The table is compared slot by slot.

#ifndef HASHPROBE_MARK_KEY_MARKING_H
#define HASHPROBE_MARK_KEY_MARKING_H

#include <cstdint>

#include "core/dialogue.h"
#include "core/hashtable.h"
#include "core/probing.h"
#include "mark/sheet_mark.h"
#include "sheet/format.h"

// The exercise that a sheet is marked against, and its answer, set with
// the sheet's method, and which of its keys have had their line.
struct AnswerToMark {
  SheetMark* mark;
  GivenAnswers exercise;
  Solution answer;
  bool keySeen[kTableCapacity];
};

// The index of `key` in the exercise, whose line is line `line`, to mark
// that line as the key's; or -1, the line said to be for a key that the
// exercise does not have, or for one whose line came before.
std::int32_t keyToMark(AnswerToMark& marking, std::int64_t line, std::int32_t key);

// The words after the colon of key `index`'s line: its attempts' slots,
// then, for a key left out, none, and nothing more.
void markKeyLine(AnswerToMark& marking, std::int32_t index, const SlotWords& words);

// The finished table, slot by slot; a slot missing counts only as the
// table's length.
void markTable(AnswerToMark& marking, const SlotWords& words);
// The same against `table` of `size` slots, which may hold tombstones, "x"
// on the sheet.
void markTableOf(SheetMark& mark, const std::int32_t* table, std::int32_t size,
                 const SlotWords& words);

#endif

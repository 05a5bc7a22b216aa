// hashprobe-mark: the lines of a sheet that come before the line that
// names its exercise, kept to be marked once it is known.
//
// The lines of keys and of the table kept are the first line of each key
// that an exercise may have, of the first keys past them, as many as a
// task may have, and the first table. Each line after them for a key
// already kept, or for a key that no exercise has, is one mistake, a
// repeat or a key that the exercise does not have: the first kMistakesKept
// of them are kept, as no line after them can be said before them, and of
// the rest only whether any was for each key.

#ifndef HASHPROBE_MARK_EARLY_LINES_H
#define HASHPROBE_MARK_EARLY_LINES_H

#include <cstddef>
#include <cstdint>

#include "core/exercise.h"
#include "mark/sheet_mark.h"
#include "sheet/format.h"
#include "sheet/reader.h"
#include "sheet/task.h"

struct EarlyLines {
  SlotWords keyLine[kLargestExerciseKey + 1];
  SlotWords largeKeyLine[kMostTaskOperations];  // of largeKey[i], the first line of each
  SlotWords table;
  struct Later {
    std::int64_t line;
    std::int32_t key;
  };
  Later later[kMistakesKept];
  struct Seen {
    bool any;                           // a key's line or the table was kept
    bool key[kLargestExerciseKey + 1];  // keyLine[k] holds key k's first line
    std::int32_t largeKey[kMostTaskOperations];
    std::size_t largeKeys;  // largeKey[0, largeKeys)
    bool table;
    std::size_t laterKept;  // later[0, laterKept)
    // Past those kept, of each key; [kLargestExerciseKey + 1]: of keys
    // that no exercise has.
    bool laterPast[kLargestExerciseKey + 2];
    std::int64_t laterPastCount;
  };
  Seen seen;  // made afresh for every sheet, which the lines it says are kept need not be
};

// Keeps key `key`'s line, or counts it.
void keepEarly(EarlyLines& early, std::int32_t key, const SheetLine& line);

// On a sheet of operations, every key's line kept is a line it cannot
// have: each is said, as many as are kept, and the rest counted.
void refuseKeyLines(const EarlyLines& early, SheetMark& mark);

#endif

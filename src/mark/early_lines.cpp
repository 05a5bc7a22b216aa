// hashprobe-mark: the lines before the exercise is known (see
// mark/early_lines.h).

#include "mark/early_lines.h"

#include <algorithm>
#include <iterator>

#include "core/sentence.h"

// Sorts each key's line that comes before the exercise is known into a first line, a later one or
// a mere count, and, for a sheet of operations, turns them all into mistakes. Both functions go by
// early.seen, whose flags and counts say which entries of the arrays hold this sheet's lines, so
// it must start cleared for each sheet.
void keepEarly(EarlyLines& early, std::int32_t key, const SheetLine& line) {
  EarlyLines::Seen& seen = early.seen;
  seen.any = true;
  const bool anExercisesKey = key >= 0 && key <= kLargestExerciseKey;
  const std::int32_t* const large = seen.largeKey;
  const bool largeSeen = std::find(large, large + seen.largeKeys, key) != large + seen.largeKeys;
  if (anExercisesKey && !seen.key[key]) {
    keepSlotWords(line, early.keyLine[key]);
    seen.key[key] = true;
  } else if (!anExercisesKey && !largeSeen && seen.largeKeys < std::size(seen.largeKey)) {
    keepSlotWords(line, early.largeKeyLine[seen.largeKeys]);
    seen.largeKey[seen.largeKeys++] = key;
  } else if (seen.laterKept < kMistakesKept) {
    early.later[seen.laterKept++] = {line.number, key};
  } else {
    // A negative key and one past kLargestExerciseKey share the last entry, so the index stays in
    // range.
    seen.laterPast[anExercisesKey ? key : kLargestExerciseKey + 1] = true;
    ++seen.laterPastCount;
  }
}

void refuseKeyLines(const EarlyLines& early, SheetMark& mark) {
  const EarlyLines::Seen& seen = early.seen;
  const auto refuse = [&mark](std::int64_t line) {
    note(mark, SheetSlip::UnreadableLine, line,
         Said() << "line " << line << ": a key's line, on a sheet of operations");
  };
  for (std::int32_t key = 0; key <= kLargestExerciseKey; ++key) {
    if (seen.key[key]) refuse(early.keyLine[key].line);
  }
  for (std::size_t i = 0; i < seen.largeKeys; ++i) refuse(early.largeKeyLine[i].line);
  for (std::size_t i = 0; i < seen.laterKept; ++i) refuse(early.later[i].line);
  // These lines have no numbers left to say, so the slip and the total are set here without a
  // note.
  if (seen.laterPastCount > 0) mark.made[Slip(SheetSlip::UnreadableLine).index()] = true;
  mark.mistakes += seen.laterPastCount;
}

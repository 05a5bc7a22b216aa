// hashprobe-trace --exercise N (see core/exercise.h).

#include "core/exercise.h"

#include <utility>

#include "core/reader.h"

namespace {

constexpr std::int32_t kSharingHome = 3;  // keys with one home slot at the end

}  // namespace

GivenAnswers makeExercise(std::int32_t number) {
  ExerciseNumbers numbers(static_cast<std::uint64_t>(number));
  GivenAnswers exercise{};
  exercise.size = 7 + numbers.below(7);
  const std::int32_t fewest = (exercise.size + 1) / 2;
  exercise.tableGiven = true;
  exercise.count = fewest + numbers.below(exercise.size - 2 - fewest + 1);

  bool used[kLargestExerciseKey + 1] = {};
  // The shared home slot is the last or the one before: the second key to
  // reach it goes on to the last slot or past it, and the third past it.
  const std::int32_t home = exercise.size - 1 - numbers.below(2);
  const std::int32_t withHome = (kLargestExerciseKey - home) / exercise.size + 1;  // at least 7
  for (std::int32_t i = 0; i < kSharingHome;) {
    const std::int32_t key = home + exercise.size * numbers.below(withHome);
    if (used[key]) continue;
    used[key] = true;
    exercise.keys[i++] = key;
  }
  for (std::int32_t i = kSharingHome; i < exercise.count;) {
    const std::int32_t key = numbers.below(kLargestExerciseKey + 1);
    if (used[key]) continue;
    used[key] = true;
    exercise.keys[i++] = key;
  }
  // In an order of their own, which leaves the properties above as they are.
  for (std::int32_t i = exercise.count - 1; i > 0; --i) {
    std::swap(exercise.keys[i], exercise.keys[numbers.below(i + 1)]);
  }
  return exercise;
}

// A number by the input's rule, so that "+5" and "05" name exercise 5.
std::int32_t exerciseNumber(std::string_view text) {
  const Word word = wordOfText(text);
  return word.kind == WordKind::Number && word.value >= kFirstExercise &&
                 word.value <= kLastExercise
             ? word.value
             : 0;
}

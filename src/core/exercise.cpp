// hashprobe-trace --exercise N (see core/exercise.h).

#include "core/exercise.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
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

namespace {

// The keys of 0 to kLargestExerciseKey whose remainder is `remainder`.
std::int32_t keysWithRemainder(std::int32_t remainder, std::int32_t size) {
  return (kLargestExerciseKey - remainder) / size + 1;
}

// Whether every remainder of `exercise`, turned by `turn`, has keys enough.
bool fitsTurned(const GivenAnswers& exercise, std::int32_t turn) {
  std::int32_t withRemainder[kTableCapacity] = {};
  for (std::int32_t i = 0; i < exercise.count; ++i) {
    ++withRemainder[exercise.keys[i] % exercise.size];
  }
  for (std::int32_t remainder = 0; remainder < exercise.size; ++remainder) {
    const std::int32_t turned = (remainder + turn) % exercise.size;
    if (withRemainder[remainder] > keysWithRemainder(turned, exercise.size)) return false;
  }
  return true;
}

// Apart from every exercise's seed, which is below 2^32.
std::uint64_t variantSeed(std::int32_t number, std::int32_t variant) {
  return static_cast<std::uint64_t>(number) << 32U | static_cast<std::uint64_t>(variant);
}

}  // namespace

ExerciseVariant makeVariant(std::int32_t number, std::int32_t variant) {
  ExerciseVariant made{makeExercise(number), 0};
  if (variant == 0) return made;
  GivenAnswers& exercise = made.exercise;
  const std::int32_t size = exercise.size;
  ExerciseNumbers numbers(variantSeed(number, variant));
  do {
    made.turn = 1 + numbers.below(size - 1);
  } while (!fitsTurned(exercise, made.turn));
  bool used[kLargestExerciseKey + 1] = {};
  for (std::int32_t i = 0; i < exercise.count; ++i) {
    const std::int32_t remainder = (exercise.keys[i] % size + made.turn) % size;
    std::int32_t unused = keysWithRemainder(remainder, size);
    for (std::int32_t key = remainder; key <= kLargestExerciseKey; key += size) {
      unused -= used[key] ? 1 : 0;
    }
    // At least one is left, as the turn fits; none would be a fault in
    // this program, which then stops rather than give another variant.
    if (unused == 0) std::abort();
    // The drawn one of the keys with the remainder not yet used.
    std::int32_t skip = numbers.below(unused);
    std::int32_t key = remainder;
    for (; used[key] || skip > 0; key += size) skip -= used[key] ? 0 : 1;
    used[key] = true;
    exercise.keys[i] = key;
  }
  return made;
}

// A number by the input's rule, so that "+5" and "05" name exercise 5.
std::int32_t exerciseNumber(std::string_view text) {
  const Word word = wordOfText(text);
  return word.kind == WordKind::Number && word.value >= kFirstExercise &&
                 word.value <= kLastExercise
             ? word.value
             : 0;
}

// Digits alone: a variant is given as a sheet's header writes it.
std::int32_t variantNumber(std::string_view text) {
  if (text.empty()) return -1;
  std::int32_t variant = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    variant = variant * 10 + (c - '0');
    if (variant > kLastVariant) return -1;
  }
  return variant;
}

/*** Class sets ***/

std::int32_t drawnVariant(std::string_view set, std::string_view student) {
  std::uint64_t hash = 0xCBF29CE484222325U;  // FNV-1a 64
  const auto take = [&hash](std::string_view bytes) {
    for (const char byte : bytes) {
      hash ^= static_cast<unsigned char>(byte);
      hash *= 0x100000001B3U;
    }
  };
  take(set);
  take(std::string_view("\0", 1));
  take(student);
  ExerciseNumbers numbers(hash);
  return kFirstVariant + 1 + numbers.evenlyBelow(kLastVariant - kFirstVariant);
}

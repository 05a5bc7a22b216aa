// hashprobe-trace --exercise N: numbered exercises, a table size and keys of
// their own for every student, the same on every platform and in every
// later version, so that a teacher can hand out "exercise 17" and mark it
// next year.
//
// Exercise N has a table of 7 to 13 slots and from half the slots (rounded
// up) to two fewer than the slots keys, distinct, from 0 to 99 (that is,
// kLargestExerciseKey). Keys with a common home slot are what make an
// exercise: three of them share a home slot at the end of the table, so
// that, placed by linear probing alone, at least two keys find their home
// slot taken and at least one wraps past the last slot, whatever the order
// of the keys.
//
// A variant of exercise N is exercise N with every slot turned by the same
// number r (1 to T-1, T its table size) and every key replaced by another
// of 0 to 99 with the turned remainder (k' % T = (k % T + r) % T, the keys
// still distinct), both drawn from the variant's number: every key's
// attempts, collisions and (quadratic) keys left out are exercise N's,
// turned by r (only where a probe wraps past the last slot moves), so that
// every variant is the same amount of work, and the keys on two students'
// sheets differ. Variants are numbered kFirstVariant to kLastVariant;
// variant 0 is the exercise itself. Exercise 17 inserts 48, 70, 20, ...
// into 13 slots; its variant 5 turns them by 5, and inserts 27, 10, 64, ...
// (48 % 13 = 9, 27 % 13 = 1 = (9 + 5) % 13).

#ifndef HASHPROBE_CORE_EXERCISE_H
#define HASHPROBE_CORE_EXERCISE_H

#include <cstdint>
#include <string_view>

#include "core/dialogue.h"

// The numbers that exercises are drawn from, by SplitMix64: 64-bit
// arithmetic that every compiler does alike, unlike the standard library's
// distributions and rand(), whose results differ from one library to the
// next. An exercise's numbers must never change; each kind of exercise
// starts the stream from a seed of its own.
class ExerciseNumbers {
 public:
  explicit ExerciseNumbers(std::uint64_t seed) : state_(seed) {}

  // A number from 0 to count - 1. The remainder's slight bias does not
  // matter here; its being the same everywhere does.
  std::int32_t below(std::int32_t count) {
    return static_cast<std::int32_t>(next() % static_cast<std::uint64_t>(count));
  }

  // The same without the bias: a number past the last whole run of
  // `count` is drawn again.
  std::int32_t evenlyBelow(std::int32_t count) {
    const auto runs = static_cast<std::uint64_t>(count);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % runs;
    std::uint64_t number = next();
    while (number >= limit) number = next();
    return static_cast<std::int32_t>(number % runs);
  }

 private:
  std::uint64_t next() {
    state_ += 0x9E3779B97F4A7C15U;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9U;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBU;
    return z ^ (z >> 31U);
  }

  std::uint64_t state_;
};

constexpr std::int32_t kFirstExercise = 1;
constexpr std::int32_t kLastExercise = 999999999;
constexpr std::int32_t kLargestExerciseKey = 99;
constexpr std::int32_t kFirstVariant = 0;
constexpr std::int32_t kLastVariant = 999999;

// The table size, the number of keys and the keys of exercise `number`,
// from kFirstExercise to kLastExercise.
GivenAnswers makeExercise(std::int32_t number);

// Variant `variant` of exercise `number`, as values, and the turn r that
// makes it of the exercise: 0 for variant 0, the exercise itself. The
// turn is drawn again while the keys of 0 to 99 with some turned remainder
// are fewer than the exercise's keys with the remainder before the turn.
struct ExerciseVariant {
  GivenAnswers exercise;  // its table size, its number of keys and its keys
  std::int32_t turn;      // r: slot s of exercise `number` is slot (s + r) % size
};
ExerciseVariant makeVariant(std::int32_t number, std::int32_t variant);

// The exercise that `text` names, or 0 when it names none: the whole of it
// a number from kFirstExercise to kLastExercise, by the input's rule for
// numbers.
std::int32_t exerciseNumber(std::string_view text);

// The variant that `text` names, or -1 when it names none: the whole of it
// digits, with no sign, a number from kFirstVariant to kLastVariant.
std::int32_t variantNumber(std::string_view text);

// The variant of an exercise that a class set draws for a student, from
// kFirstVariant + 1 to kLastVariant, from the set's name and the student's
// identifier alone, so that a student's is the same on every platform, in
// every version and whoever else is in the class: FNV-1a 64 over the
// set's bytes, a NUL and the identifier's, as the seed of the exercises'
// SplitMix64, whose first number in range, a number past the last whole
// run of kLastVariant drawn again, gives it.
std::int32_t drawnVariant(std::string_view set, std::string_view student);

#endif

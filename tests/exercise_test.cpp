// Exercises: each keeps what it promises, never changes, and gives its
// answers as if they had been typed.

#include "core/exercise.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/dialogue.h"
#include "memory_console.h"
#include "texts.h"
#include "trace/trace.h"
#include "transcripts.h"

namespace {

// Makes exercises and their variants by number and holds them to ranges, to collision rules and to
// fixed lists of keys. Exercises are checked first, since a variant is judged against the exercise
// of the same number: its size, its count and the remainders of its keys in order. Where probing
// matters, the tests lay the keys out in a table of their own with steps of one slot, -1 marking
// an empty slot. The last test carries one exercise through runTrace and compares its output with
// that of a typed run.
TEST(Exercise, HasTheTableAndKeysItPromises) {
  std::vector<std::int32_t> numbers;
  for (std::int32_t n = kFirstExercise; n <= 3000; ++n) numbers.push_back(n);
  for (std::int32_t n = kLastExercise; n > kLastExercise - 1000; --n) numbers.push_back(n);
  for (const std::int32_t n : numbers) {
    const GivenAnswers exercise = makeExercise(n);
    // The bounds are fatal because the steps below lean on them: a size of 0 would break the
    // remainders, and an empty set has no first key to look at.
    ASSERT_GE(exercise.size, 7) << n;
    ASSERT_LE(exercise.size, 13) << n;
    ASSERT_GE(exercise.count, (exercise.size + 1) / 2) << n;
    // At least two slots stay empty, so the probing loop below always finds a free one and ends.
    ASSERT_LE(exercise.count, exercise.size - 2) << n;
    std::set<std::int32_t> distinct(exercise.keys, exercise.keys + exercise.count);
    ASSERT_EQ(distinct.size(), static_cast<std::size_t>(exercise.count)) << n;
    ASSERT_GE(*distinct.begin(), 0) << n;
    ASSERT_LE(*distinct.rbegin(), 99) << n;
    // Placed by linear probing alone.
    std::vector<int> table(static_cast<std::size_t>(exercise.size), -1);
    // Exercise 1 has size 9 and keys 8, 50, 17, 20, 71, 33. 17 finds its home 8 taken and wraps to
    // slot 0; 71 finds 8 and 0 taken and lands in 1. That makes homeTaken 2 and wrapped 2.
    int homeTaken = 0;
    int wrapped = 0;
    for (std::int32_t i = 0; i < exercise.count; ++i) {
      const int home = exercise.keys[i] % exercise.size;
      int attempt = 0;
      while (table[static_cast<std::size_t>((home + attempt) % exercise.size)] != -1) ++attempt;
      table[static_cast<std::size_t>((home + attempt) % exercise.size)] = exercise.keys[i];
      homeTaken += attempt > 0 ? 1 : 0;
      wrapped += home + attempt >= exercise.size ? 1 : 0;
    }
    EXPECT_GE(homeTaken, 2) << n;
    EXPECT_GE(wrapped, 1) << n;
  }
}

// The numbers are written out, not computed, so any change to how exercises are made fails here,
// even one that still meets the ranges above. Keys are compared in order, since their order
// decides which of them collide.
TEST(Exercise, IsTheSameEverywhereAndInEveryVersion) {
  struct Pinned {
    std::int32_t number;
    std::int32_t size;
    std::vector<std::int32_t> keys;
  };
  for (const Pinned& pinned :
       {Pinned{1, 9, {8, 50, 17, 20, 71, 33}}, Pinned{2, 11, {62, 55, 75, 86, 39, 32, 42, 29}},
        Pinned{3, 9, {72, 7, 61, 70, 88}}, Pinned{999999999, 12, {27, 87, 71, 23, 6, 59, 3}}}) {
    const GivenAnswers exercise = makeExercise(pinned.number);
    EXPECT_EQ(exercise.size, pinned.size) << pinned.number;
    EXPECT_EQ(std::vector<std::int32_t>(exercise.keys, exercise.keys + exercise.count), pinned.keys)
        << pinned.number;
  }
}

// A variant is its exercise turned: the table's size and the number of
// keys are the exercise's, and every key's remainder is turned by the one
// turn, 1 to the size less 1, with the keys distinct and of 0 to 99.
TEST(Variant, IsItsExerciseTurned) {
  for (std::int32_t number = kFirstExercise; number <= 300; ++number) {
    const GivenAnswers exercise = makeExercise(number);
    for (const std::int32_t variant : {1, 2, 3, 50, 777, kLastVariant}) {
      SCOPED_TRACE(testing::Message() << number << " variant " << variant);
      const ExerciseVariant made = makeVariant(number, variant);
      const GivenAnswers& turned = made.exercise;
      ASSERT_EQ(turned.size, exercise.size);
      ASSERT_EQ(turned.count, exercise.count);
      EXPECT_TRUE(turned.tableGiven);
      // A turn of 0 would leave every remainder as it was; only variant 0 has it.
      ASSERT_GE(made.turn, 1);
      ASSERT_LE(made.turn, exercise.size - 1);
      std::set<std::int32_t> distinct(turned.keys, turned.keys + turned.count);
      EXPECT_EQ(distinct.size(), static_cast<std::size_t>(turned.count));
      EXPECT_GE(*distinct.begin(), 0);
      EXPECT_LE(*distinct.rbegin(), kLargestExerciseKey);
      for (std::int32_t i = 0; i < exercise.count; ++i) {
        // Exercise 1 with variant 1 has turn 8 and size 9: key 8 becomes 43, and 43 % 9 = 7 = (8 +
        // 8) % 9. As all homes move by the same amount, keys that shared a home still share one.
        EXPECT_EQ(turned.keys[i] % turned.size,
                  (exercise.keys[i] % exercise.size + made.turn) % exercise.size)
            << i;
      }
    }
  }
}

TEST(Variant, ZeroIsTheExerciseItself) {
  for (const std::int32_t number : {1, 17, 2024, kLastExercise}) {
    const GivenAnswers exercise = makeExercise(number);
    const ExerciseVariant made = makeVariant(number, 0);
    EXPECT_EQ(made.turn, 0);
    EXPECT_EQ(made.exercise.size, exercise.size);
    EXPECT_EQ(
        std::vector<std::int32_t>(made.exercise.keys, made.exercise.keys + made.exercise.count),
        std::vector<std::int32_t>(exercise.keys, exercise.keys + exercise.count));
  }
}

TEST(Variant, IsTheSameEverywhereAndInEveryVersion) {
  struct Pinned {
    std::int32_t number;
    std::int32_t variant;
    std::int32_t turn;
    std::vector<std::int32_t> keys;
  };
  for (const Pinned& pinned :
       {Pinned{1, 1, 8, {43, 94, 61, 28, 70, 14}}, Pinned{3, 2, 6, {6, 13, 40, 94, 22}},
        Pinned{17, 5, 5, {27, 10, 64, 23, 69, 4, 17, 20, 37, 76}},
        Pinned{17, 9, 3, {64, 99, 49, 60, 80, 2, 93, 96, 87, 9}},
        Pinned{kLastExercise, kLastVariant, 4, {91, 31, 39, 15, 70, 3, 79}}}) {
    const ExerciseVariant made = makeVariant(pinned.number, pinned.variant);
    EXPECT_EQ(made.turn, pinned.turn) << pinned.number;
    EXPECT_EQ(
        std::vector<std::int32_t>(made.exercise.keys, made.exercise.keys + made.exercise.count),
        pinned.keys)
        << pinned.number << " variant " << pinned.variant;
  }
}

// The variants of one exercise are its own: no two of these have the same
// keys, and none has the exercise's.
TEST(Variant, HasKeysOfItsOwn) {
  for (const std::int32_t number : {1, 17, 500}) {
    std::set<std::vector<std::int32_t>> seen;
    // Starting at 0 puts the exercise's own keys in the set. With a size of at most 13 there are
    // at most 12 turns, so some of these 40 variants share a turn and must differ in the keys
    // chosen for the same remainders.
    for (std::int32_t variant = 0; variant <= 40; ++variant) {
      const GivenAnswers made = makeVariant(number, variant).exercise;
      EXPECT_TRUE(seen.insert(std::vector<std::int32_t>(made.keys, made.keys + made.count)).second)
          << number << " variant " << variant;
    }
  }
}

TEST(Variant, IsNamedByDigitsAlone) {
  struct Named {
    const char* text;
    std::int32_t variant;
  };
  // Leading zeros are accepted, and 999999 is the largest number taken here. Signs, letters, empty
  // text and larger numbers all give -1, even one too long for 32 bits.
  for (const Named& named : {Named{"0", 0}, Named{"5", 5}, Named{"05", 5}, Named{"999999", 999999},
                             Named{"1000000", -1}, Named{"99999999999", -1}, Named{"+5", -1},
                             Named{"-5", -1}, Named{"five", -1}, Named{"5x", -1}, Named{"", -1}}) {
    EXPECT_EQ(variantNumber(named.text), named.variant) << named.text;
  }
}

// An exercise's answers stand where typed ones would, at a terminal too,
// and the rest of the run is the run of the same answers typed.
TEST(Exercise, GivesItsAnswersAsIfTheyHadBeenTyped) {
  const GivenAnswers exercise = makeExercise(3);
  std::string typed = std::to_string(exercise.size) + " " + std::to_string(exercise.count);
  std::string options;
  std::vector<int> table(static_cast<std::size_t>(exercise.size), -1);
  for (std::int32_t i = 0; i < exercise.count; ++i) {
    typed += " " + std::to_string(exercise.keys[i]);
    // Each slot tried costs one option, the free one included, so the 1 is added before the slot
    // is tested. In exercise 3, size 9, key 70 tries 7, 8, 0 and 1 and needs four.
    for (int slot = exercise.keys[i] % exercise.size;; slot = (slot + 1) % exercise.size) {
      typed += " 1";
      options += " 1";
      if (table[static_cast<std::size_t>(slot)] == -1) {
        table[static_cast<std::size_t>(slot)] = exercise.keys[i];
        break;
      }
    }
  }
  typed += " 1 1";
  options += " 1 1";
  // Options to spare are left over alike.
  const Program given{[](const Console& console) {
                        // The lambda captures nothing, so it makes the exercise again; static
                        // keeps it alive while runTrace holds its address.
                        static const GivenAnswers e = makeExercise(3);
                        return runTrace(console, &e);
                      },
                      HASHPROBE_TRACE_EXE};
  // Only the options are fed in here, at most 3 bytes a read, while the typed run gets size, count
  // and keys as well.
  const Outcome fromExercise = runInProcess(given, options, 3);
  const Outcome fromTyping = runInProcess(kTrace, typed, MemoryConsole::kNoLimit);
  EXPECT_EQ(fromExercise.out, fromTyping.out);
  // Only the opening is compared: the prompts for size, count and first key, each followed by the
  // given answer and a line break.
  const Outcome atTerminal = runInProcess(given, options, MemoryConsole::kNoLimit, true);
  EXPECT_EQ(atTerminal.out.substr(0, (kSize + "9\n" + kCount + "5\n" + kElements + "72\n").size()),
            kSize + "9\n" + kCount + "5\n" + kElements + "72\n");
}

}  // namespace

// The verdict on a slot guessed, as practice, its page and the marking give
// it: the reasons as a table, each beside a guess near it that is none of
// them, and, over random runs of mixed methods, the reasons that name the
// attempt before.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/explain.h"
#include "core/hashtable.h"
#include "core/probing.h"

namespace {

TEST(Verdict, NamesTheFirstMistakeThatApplies) {
  // Key 17 in a table of 5, unless a case says otherwise, has home slot 2.
  struct Case {
    const char* name;
    std::int64_t number;
    Probing probing;
    std::int32_t previous;
    std::int64_t guess;
    Mistake mistake;
    const char* said;
    std::int32_t key = 17;
    std::int32_t size = 5;
  };
  const Case cases[] = {
      {"the slot", 2, Probing::Quadratic, 3, 1, Mistake::None, "right: slot 1"},
      {"home plus the square, unreduced", 2, Probing::Quadratic, 3, 6, Mistake::PastTheLastSlot,
       "not slot 6: 2 + 2*2 is past the last slot; take it % 5"},
      {"home plus the number, unreduced", 3, Probing::Linear, 4, 5, Mistake::PastTheLastSlot,
       "not slot 5: 2 + 3 is past the last slot; take it % 5"},
      {"counted from the slot before", 2, Probing::Quadratic, 3, 2, Mistake::FromTheLastSlotTried,
       "not slot 2: count from the home slot 2, not from the last slot tried, 3"},
      {"counted from the slot before, which is also the other method's slot", 2, Probing::Quadratic,
       0, 4, Mistake::FromTheLastSlotTried,
       "not slot 4: count from the home slot 2, not from the last slot tried, 0"},
      // Attempt 2 was quadratic, in slot 1: slot 2, the one after it, is not
      // attempt 3's, so counting from it is a mistake.
      {"counted from a quadratic slot before, linear", 3, Probing::Linear, 1, 4,
       Mistake::FromTheLastSlotTried,
       "not slot 4: count from the home slot 2, not from the last slot tried, 1"},
      // Key 25 of 8: home slot 1; attempt 2, linear, after slot 2, goes to
      // slot 3, the one after it, which is what counting from it finds.
      {"the step counted from a linear slot before: one slot off", 2, Probing::Linear, 2, 4,
       Mistake::OneOff, "not slot 4: one slot off; attempt 2 probes (1 + 2) % 8", 25, 8},
      {"the other method's slot", 2, Probing::Quadratic, 3, 4, Mistake::OtherMethod,
       "not slot 4: that is where a linear attempt 2 goes"},
      {"the other method's slot, linear", 3, Probing::Linear, 4, 1, Mistake::OtherMethod,
       "not slot 1: that is where a quadratic attempt 3 goes"},
      // Key 72 of 9: home slot 0.
      {"the key itself", 0, Probing::Linear, -1, 72, Mistake::KeyItself,
       "not slot 72: the slot is the key's remainder, 72 % 9 = 0, not the key", 72, 9},
      {"the key itself, after attempt 0", 2, Probing::Quadratic, 1, 72, Mistake::KeyItself,
       "not slot 72: the home slot is the key's remainder, 72 % 9 = 0, not the key; attempt 2 "
       "probes (0 + 2*2) % 9 = 4",
       72, 9},
      {"one more than the key", 0, Probing::Linear, -1, 73, Mistake::NoSuchSlot,
       "not slot 73: the slots are 0 to 8", 72, 9},
      {"past the last slot, and no sum of home and step", 2, Probing::Quadratic, 3, 9,
       Mistake::NoSuchSlot, "not slot 9: the slots are 0 to 4"},
      {"a first attempt has no slot before it", 0, Probing::Quadratic, -1, 7, Mistake::NoSuchSlot,
       "not slot 7: the slots are 0 to 4"},
      {"the table size itself, the first slot past the last", 0, Probing::Linear, -1, 5,
       Mistake::NoSuchSlot, "not slot 5: the slots are 0 to 4"},
      // Key 75 of 11: home slot 9, quotient 6.
      {"the quotient for the home slot", 0, Probing::Linear, -1, 6, Mistake::Quotient,
       "not slot 6: the home slot is 75 % 11 = 9, not 75 / 11 = 6", 75, 11},
      {"the quotient, and the step from it", 3, Probing::Quadratic, 2, 4, Mistake::Quotient,
       "not slot 4: the home slot is 75 % 11 = 9, not 75 / 11 = 6; attempt 3 probes (9 + 3*3) % "
       "11 = 7",
       75, 11},
      {"near the quotient, but not it", 0, Probing::Linear, -1, 5, Mistake::Other, "not slot 5", 75,
       11},
      // Key 61 of 9: home slot 7, quotient 6, and 6 + 1 is slot 7 again.
      {"the quotient plus the step, where the attempt before was", 1, Probing::Linear, 7, 7,
       Mistake::AttemptBefore,
       "not slot 7: that is where attempt 0 goes; step 1 from the home slot", 61, 9},
      {"the slot of the attempt before", 2, Probing::Quadratic, 3, 3, Mistake::AttemptBefore,
       "not slot 3: that is where attempt 1 goes; step 2*2 from the home slot"},
      {"the slot of the attempt before, linear", 1, Probing::Linear, 7, 7, Mistake::AttemptBefore,
       "not slot 7: that is where attempt 0 goes; step 1 from the home slot", 40, 11},
      // Key 88 of 9: home slot 7; attempts 0 and 1 linear, in slots 7 and 8,
      // attempt 2 quadratic, in slot 2, and attempt 3 linear goes to slot 1.
      {"the slot of the attempt before, by the other method", 3, Probing::Linear, 2, 2,
       Mistake::AttemptBefore,
       "not slot 2: that is where attempt 2 goes; step 3 from the home slot", 88, 9},
      // Its attempt 3, quadratic, steps 3*3, 0 modulo 9, from slot 2 to slot 2.
      {"the slot of the attempt before, which a step of 0 from it also gives", 3,
       Probing::Quadratic, 2, 2, Mistake::AttemptBefore,
       "not slot 2: that is where attempt 2 goes; step 3*3 from the home slot", 88, 9},
      {"where the attempt before would have gone by this method", 3, Probing::Linear, 2, 0,
       Mistake::OneOff, "not slot 0: one slot off; attempt 3 probes (7 + 3) % 9", 88, 9},
      {"one slot off, before", 2, Probing::Quadratic, 3, 0, Mistake::OneOff,
       "not slot 0: one slot off; attempt 2 probes (2 + 2*2) % 5"},
      {"one slot off, past the last slot to slot 0", 0, Probing::Linear, -1, 4, Mistake::OneOff,
       "not slot 4: one slot off; attempt 0 probes (0 + 0) % 5", 5},
      // Key 40 of 11: home slot 7, quotient 3; attempt 1, linear, goes to 8.
      {"two slots off", 1, Probing::Linear, 7, 10, Mistake::Other, "not slot 10", 40, 11},
      {"none of these", 1, Probing::Linear, 7, 5, Mistake::Other, "not slot 5", 40, 11},
      {"an attempt number whose square passes any guess", 3000000001, Probing::Quadratic, 3,
       2147483647, Mistake::NoSuchSlot, "not slot 2147483647: the slots are 0 to 4"},
  };
  for (const Case& c : cases) {
    tsize = c.size;
    const Mistake mistake = judgeGuess(c.key, c.number, c.probing, c.previous, c.guess);
    EXPECT_EQ(mistake, c.mistake) << c.name;
    EXPECT_EQ(verdictSentence(c.key, c.number, c.probing, c.previous, c.guess, mistake).text(),
              c.said)
        << c.name;
  }
}

// The longest verdict there is, every number at its longest, has room.
TEST(Verdict, HasRoomForItsLongestNumbers) {
  tsize = 20;
  constexpr std::int64_t kLongestAttempt = 9223372036854775807;
  constexpr std::int32_t kLongestKey = 2147483647;
  for (const Mistake mistake : {Mistake::Quotient, Mistake::KeyItself}) {
    const Sentence said =
        verdictSentence(kLongestKey, kLongestAttempt, Probing::Quadratic, 19, 2147483647, mistake);
    EXPECT_NE(said.text().find("; attempt 9223372036854775807 probes (7 + "
                               "9223372036854775807*9223372036854775807) % 20 = "),
              std::string_view::npos)
        << said.text();
  }
}

// Random keys whose attempts take either method in turn, each guessed at
// random near the table: the attempt before is named exactly where the
// guess is the slot it really probed, and a linear attempt whose slot is
// the one after the slot tried last is never told to count from the home
// slot.
TEST(Verdict, NamesTheAttemptBeforeOnlyWhereItProbed) {
  std::mt19937 random(20261231);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same runs each time
  const auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  int stayedPut = 0;
  int countedOn = 0;
  for (int run = 0; run < 5000; ++run) {
    tsize = pick(1, 20);
    const std::int32_t key = pick(0, 999);
    std::int32_t previous = -1;
    for (std::int64_t number = 0; number < 12; ++number) {
      const Probing probing = pick(0, 1) == 0 ? Probing::Linear : Probing::Quadratic;
      const std::int32_t right = slotOfAttempt(key, number, probing);
      const std::int64_t guess = pick(0, 3) == 0 && previous >= 0 ? previous : pick(0, tsize + 2);
      const Mistake mistake = judgeGuess(key, number, probing, previous, guess);
      if (mistake == Mistake::AttemptBefore) {
        EXPECT_EQ(guess, previous) << key << " % " << tsize << ", attempt " << number;
      }
      if (guess == previous && guess != right) {
        ++stayedPut;
        EXPECT_EQ(mistake, Mistake::AttemptBefore)
            << key << " % " << tsize << ", attempt " << number << ": " << guess;
      }
      if (probing == Probing::Linear && previous >= 0 && (previous + 1) % tsize == right) {
        ++countedOn;
        EXPECT_NE(mistake, Mistake::FromTheLastSlotTried)
            << key << " % " << tsize << ", attempt " << number << ": " << guess;
      }
      previous = right;
    }
  }
  // Both kinds of guess come up often enough to tell.
  EXPECT_GT(stayedPut, 1000);
  EXPECT_GT(countedOn, 1000);
}

}  // namespace

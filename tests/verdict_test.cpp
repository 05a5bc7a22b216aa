// The verdict on a slot guessed, as practice, its page and the marking give
// it: the reasons as a table, each beside a guess near it that is none of
// them.

#include <gtest/gtest.h>

#include <cstdint>

#include "explain.h"
#include "hashtable.h"
#include "probing.h"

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
      {"the other method's slot", 2, Probing::Quadratic, 3, 4, Mistake::OtherMethod,
       "not slot 4: that is where a linear attempt 2 goes"},
      {"the other method's slot, linear", 3, Probing::Linear, 4, 1, Mistake::OtherMethod,
       "not slot 1: that is where a quadratic attempt 3 goes"},
      {"past the last slot, and no sum of home and step", 2, Probing::Quadratic, 3, 9,
       Mistake::NoSuchSlot, "not slot 9: the slots are 0 to 4"},
      {"a first attempt has no slot before it", 0, Probing::Quadratic, -1, 7, Mistake::NoSuchSlot,
       "not slot 7: the slots are 0 to 4"},
      {"the table size itself, the first slot past the last", 0, Probing::Linear, -1, 5,
       Mistake::NoSuchSlot, "not slot 5: the slots are 0 to 4"},
      // Key 75 of 11: home slot 9, quotient 6.
      {"the quotient for the home slot", 0, Probing::Linear, -1, 6, Mistake::Quotient,
       "not slot 6: the home slot is 75 % 11 = 9, not 75 / 11 = 6", 75, 11},
      {"the quotient, and the step from it", 2, Probing::Quadratic, 10, 10, Mistake::Quotient,
       "not slot 10: the home slot is 75 % 11 = 9, not 75 / 11 = 6", 75, 11},
      {"near the quotient, but not it", 0, Probing::Linear, -1, 5, Mistake::Other, "not slot 5", 75,
       11},
      {"the slot of the attempt before", 2, Probing::Quadratic, 3, 3, Mistake::AttemptBefore,
       "not slot 3: that is where attempt 1 goes; step 2*2 from the home slot"},
      {"the slot of the attempt before, linear", 1, Probing::Linear, 7, 7, Mistake::AttemptBefore,
       "not slot 7: that is where attempt 0 goes; step 1 from the home slot", 40, 11},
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

}  // namespace

// The facts about probing that the outputs tell: here, the same keys placed
// by one method alone, which the page compares with the user's table and
// an exercise's sheet takes for its answer.

#include "core/probing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/hashtable.h"

namespace {

struct Placed {
  std::vector<std::int32_t> table;
  std::vector<std::int32_t> slotOf;  // where each key went, or -1: left out
  std::vector<std::int32_t> attempts;
  std::int64_t inAll;
};

Placed placed(std::int32_t size, const std::vector<std::int32_t>& keys, Probing probing) {
  tsize = size;
  Solution solution{};
  const auto count = static_cast<std::int32_t>(keys.size());
  solve(solution, keys.data(), count, probing);
  Placed got{{solution.table, solution.table + size}, {}, {}, 0};
  for (std::int32_t i = 0; i < std::min(count, size); ++i) {
    const std::int32_t last = solution.slots[i][solution.attempts[i] - 1];
    got.slotOf.push_back(solution.leftOut[i] ? -1 : last);
    got.attempts.push_back(solution.attempts[i]);
    got.inAll += solution.attempts[i];
  }
  return got;
}

TEST(OneWay, PlacesEachKeyInTheFirstEmptySlotOfItsAttempts) {
  // The worked example: 7 at home; 12 after 7; 17 past both.
  const Placed linear = placed(5, {7, 12, 17}, Probing::Linear);
  EXPECT_EQ(linear.table, (std::vector<std::int32_t>{-1, -1, 7, 12, 17}));
  EXPECT_EQ(linear.attempts, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(linear.inAll, 6);
  const Placed quadratic = placed(5, {7, 12, 17}, Probing::Quadratic);
  EXPECT_EQ(quadratic.table, (std::vector<std::int32_t>{-1, 17, 7, 12, -1}));
  EXPECT_EQ(quadratic.slotOf, (std::vector<std::int32_t>{2, 3, 1}));
}

TEST(OneWay, LinearProbingFillsATableThatQuadraticProbingCannot) {
  // Keys 0, 1, 4 take every slot that quadratic probing reaches from home
  // slot 0 in a table of 5 (0, 1, 4), so key 5 is left out once its three
  // attempts have tried them all, where a run given quadratic probing
  // leaves it out, and so is key 10; linear probing fills the table.
  const std::vector<std::int32_t> keys{0, 1, 4, 5, 10};
  const Placed quadratic = placed(5, keys, Probing::Quadratic);
  EXPECT_EQ(quadratic.slotOf, (std::vector<std::int32_t>{0, 1, 4, -1, -1}));
  EXPECT_EQ(quadratic.attempts, (std::vector<std::int32_t>{1, 1, 1, 3, 3}));
  EXPECT_EQ(quadratic.table, (std::vector<std::int32_t>{0, 1, -1, -1, 4}));
  const Placed linear = placed(5, keys, Probing::Linear);
  EXPECT_EQ(linear.table, (std::vector<std::int32_t>{0, 1, 5, 10, 4}));
  EXPECT_EQ(linear.slotOf, (std::vector<std::int32_t>{0, 1, 4, 2, 3}));
  EXPECT_EQ(linear.inAll, 1 + 1 + 1 + 3 + 4);
}

TEST(OneWay, TakesNoMoreKeysThanSlots) {
  // More keys than slots is no table the dialogue makes; the placement
  // still stays within the table, with the keys it has room for.
  const Placed linear = placed(2, {3, 5, 7}, Probing::Linear);
  EXPECT_EQ(linear.table, (std::vector<std::int32_t>{5, 3}));
  EXPECT_EQ(linear.inAll, 3);
}

}  // namespace

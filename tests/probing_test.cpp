// The facts about probing that the outputs tell: here, the same keys placed
// by one method alone, which the page compares with the user's table.

#include "probing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hashtable.h"

namespace {

struct Placed {
  std::vector<std::int32_t> slots;
  std::vector<std::int32_t> slotOf;
  std::vector<std::int32_t> attemptsOf;
  std::int64_t attempts;
};

Placed placed(std::int32_t size, const std::vector<std::int32_t>& keys, Probing probing) {
  tsize = size;
  OneWayTable table{};
  placeOneWay(table, keys.data(), static_cast<std::int32_t>(keys.size()), probing);
  return {{table.slots, table.slots + size},
          {table.slotOf, table.slotOf + keys.size()},
          {table.attemptsOf, table.attemptsOf + keys.size()},
          table.attempts};
}

TEST(OneWay, PlacesEachKeyInTheFirstEmptySlotOfItsAttempts) {
  // The worked example: 7 at home; 12 after 7; 17 past both.
  const Placed linear = placed(5, {7, 12, 17}, Probing::Linear);
  EXPECT_EQ(linear.slots, (std::vector<std::int32_t>{-1, -1, 7, 12, 17}));
  EXPECT_EQ(linear.attemptsOf, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(linear.attempts, 6);
  const Placed quadratic = placed(5, {7, 12, 17}, Probing::Quadratic);
  EXPECT_EQ(quadratic.slots, (std::vector<std::int32_t>{-1, 17, 7, 12, -1}));
  EXPECT_EQ(quadratic.slotOf, (std::vector<std::int32_t>{2, 3, 1}));
}

TEST(OneWay, LinearProbingFillsATableThatQuadraticProbingCannot) {
  // Keys 0, 1, 4 take every slot that quadratic probing reaches from home
  // slot 0 in a table of 5 (0, 1, 4), so key 5 is left out after all five
  // of its attempts, and so is key 10; linear probing fills the table.
  const std::vector<std::int32_t> keys{0, 1, 4, 5, 10};
  const Placed quadratic = placed(5, keys, Probing::Quadratic);
  EXPECT_EQ(quadratic.slotOf, (std::vector<std::int32_t>{0, 1, 4, -1, -1}));
  EXPECT_EQ(quadratic.attemptsOf, (std::vector<std::int32_t>{1, 1, 1, 5, 5}));
  EXPECT_EQ(quadratic.slots, (std::vector<std::int32_t>{0, 1, -1, -1, 4}));
  const Placed linear = placed(5, keys, Probing::Linear);
  EXPECT_EQ(linear.slots, (std::vector<std::int32_t>{0, 1, 5, 10, 4}));
  EXPECT_EQ(linear.slotOf, (std::vector<std::int32_t>{0, 1, 4, 2, 3}));
  EXPECT_EQ(linear.attempts, 1 + 1 + 1 + 3 + 4);
}

TEST(OneWay, TakesNoMoreKeysThanSlots) {
  // More keys than slots is no table the dialogue makes; the placement
  // still stays within the table, with the keys it has room for.
  tsize = 2;
  OneWayTable table{};
  const std::int32_t keys[] = {3, 5, 7};
  placeOneWay(table, keys, 3, Probing::Linear);
  EXPECT_EQ(table.slots[0], 5);
  EXPECT_EQ(table.slots[1], 3);
  EXPECT_EQ(table.attempts, 3);
}

}  // namespace

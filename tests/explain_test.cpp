// The output (core/output.h): numbers in decimal, and an output paced a
// page at a time; the attempt line (trace/attempt_lines.h); and what a
// list leaves out (core/explain.h).

#include "core/explain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/answers.h"
#include "core/console.h"
#include "core/hashtable.h"
#include "core/output.h"
#include "memory_console.h"
#include "trace/attempt_lines.h"

namespace {

std::string formatted(std::int64_t number) {
  char text[kLongestNumber];
  return {text, static_cast<std::size_t>(formatNumber(text, number) - text)};
}

TEST(Numbers, AreWrittenInDecimalAtEveryLength) {
  std::vector<std::int64_t> numbers = {0, std::numeric_limits<std::uint32_t>::max(),
                                       std::int64_t{std::numeric_limits<std::uint32_t>::max()} + 1,
                                       std::numeric_limits<std::int64_t>::max(),
                                       std::numeric_limits<std::int64_t>::min()};
  // Each side of every power of ten, both signs.
  for (std::int64_t power = 1; power <= std::numeric_limits<std::int64_t>::max() / 10;
       power *= 10) {
    for (const std::int64_t near : {power - 1, power, power + 1, 10 * power - 1}) {
      numbers.push_back(near);
      numbers.push_back(-near);
    }
  }
  std::mt19937_64 random(1);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same numbers each time
  for (int i = 0; i < 2000; ++i) {
    numbers.push_back(static_cast<std::int64_t>(random() >> (random() % 64)));
  }
  for (const std::int64_t number : numbers) EXPECT_EQ(formatted(number), std::to_string(number));
}

// An output that reads nothing between its pieces is written a page at a
// time: nothing while less than a page waits, the whole of what waits once
// a page does.
TEST(Output, IsWrittenAPageAtATimeWhenPaced) {
  MemoryConsole memory;
  const Console console = memory.console();
  Output output(console);
  const std::string piece(100, 'x');
  const std::size_t piecesInAPage = (kOutputPage + piece.size() - 1) / piece.size();
  for (std::size_t pieces = 1; pieces <= 3 * piecesInAPage; ++pieces) {
    put(output, piece);
    paceOutput(output);
    EXPECT_EQ(memory.writes, pieces / piecesInAPage) << "after piece " << pieces;
    EXPECT_EQ(output.used, pieces % piecesInAPage * piece.size()) << "after piece " << pieces;
  }
  EXPECT_EQ(memory.out, std::string(3 * piecesInAPage * piece.size(), 'x'));
}

// The line as a person would write it out.
std::string expectedLine(std::int32_t key, std::int64_t number, Probing probing, std::int32_t slot,
                         std::int32_t takenBy) {
  const std::string n = std::to_string(number);
  const std::string size = std::to_string(tsize);
  const bool quadratic = probing == Probing::Quadratic;
  return "attempt " + n + (quadratic ? ", quadratic: (" : ", linear: (") + std::to_string(key) +
         " % " + size + " + " + (quadratic ? n + "*" + n : n) + ") % " + size + " = " +
         std::to_string(slot) +
         (takenBy == kEmptySlot ? ": empty, " + std::to_string(key) + " stored"
                                : ": taken by " + std::to_string(takenBy));
}

// Runs of one method across every carry into a new digit, methods taken in
// turn, and numbers out of order, as the page asks for its first and last
// attempts: each line as written out in full.
TEST(AttemptLines, AreWrittenInFullAcrossEveryCarryAndEitherMethod) {
  tsize = 19;
  const std::int32_t key = -2147483647 - 1;
  std::int32_t slots[kTableCapacity];
  std::fill(slots, slots + kTableCapacity, kEmptySlot);
  slots[4] = 123;
  AttemptLines lines;
  lines.startKey(key, slots);
  struct Step {
    std::int64_t number;
    Probing probing;
  };
  std::vector<Step> steps;
  for (std::int64_t n = 0; n < 1200; ++n) steps.push_back({n, Probing::Quadratic});
  for (std::int64_t n = 1200; n < 1300; ++n) {
    steps.push_back({n, n % 2 == 0 ? Probing::Linear : Probing::Quadratic});
  }
  for (std::int64_t n = 9990; n < 10010; ++n) steps.push_back({n, Probing::Linear});
  for (const std::int64_t n :
       {std::int64_t{5}, std::int64_t{999999}, std::int64_t{1000000}, std::int64_t{999},
        std::numeric_limits<std::int64_t>::max() - 1, std::numeric_limits<std::int64_t>::max()}) {
    steps.push_back({n, Probing::Quadratic});
    steps.push_back({n, Probing::Linear});
  }
  for (const Step& step : steps) {
    for (const std::int32_t slot : {3, 4}) {
      ASSERT_EQ(std::string(lines.line(step.number, step.probing, slot).text()),
                expectedLine(key, step.number, step.probing, slot, slot == 3 ? kEmptySlot : 123))
          << "attempt " << step.number;
    }
  }
}

// The answers left over are said to be listed as many as a list of them
// shows, in words; what any list leaves out is said alike.
TEST(Lists, SayWhatTheyLeaveOut) {
  const std::string inWords[] = {"none", "one", "two", "three", "four", "five"};
  for (std::int64_t count = 1; count <= 6; ++count) {
    AnswerList list;
    for (std::int64_t i = 0; i < count; ++i) addAnswer(list, AnswerStart{});
    const std::string said(leftoversSentence(count, true).text());
    const std::string listed = ", the first " + inWords[listedCount(list)];
    const bool saysListed = said.size() > listed.size() &&
                            said.compare(said.size() - listed.size(), listed.size(), listed) == 0;
    EXPECT_EQ(saysListed, listedCount(list) < count) << said;
  }
  EXPECT_EQ(andMore(3).text(), "and 3 more");
  EXPECT_EQ(andMore(1, "mistake", "mistakes").text(), "and 1 mistake more");
  EXPECT_EQ(andMore(41, "mistake", "mistakes").text(), "and 41 mistakes more");
}

}  // namespace

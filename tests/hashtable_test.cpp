// The hash functions and the listing of the table.

#include "core/hashtable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Checks the probing arithmetic and the printed table against expected values spelled out as
// literals, not worked out by the functions under test. The slot functions and the listing take no
// size argument: they go by the global tsize, so each test that calls them sets it first and
// leaves it changed. The probe step's tests pass all they need as arguments.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The last three fields are the slots expected: home is key % size, linear (home + attempt) % size
// and quadratic (home + attempt * attempt) % size, with no overflow on the way. For size 5, key
// 17, attempt 2: 17 % 5 = 2, (2 + 2) % 5 = 4 and (2 + 4) % 5 = 1.
struct ProbeCase {
  std::int32_t size;
  std::int32_t key;
  std::int32_t attempt;
  std::int32_t home;
  std::int32_t linear;
  std::int32_t quadratic;
};

std::vector<ProbeCase> probeCases() {
  std::vector<ProbeCase> cases = {
      // One slot: every attempt of either kind lands on it.
      {1, 7, 0, 0, 0, 0},
      {1, 7, 1, 0, 0, 0},
      {1, 7, kMax, 0, 0, 0},
      // Key 0 and multiples of the size start at slot 0.
      {5, 0, 0, 0, 0, 0},
      {5, 15, 0, 0, 0, 0},
      {5, 15, 3, 0, 3, 4},
      {5, 17, 2, 2, 4, 1},
      // Attempt numbers whose square, or whose sum with the home slot, pass 2^31 - 1.
      {20, 3, 46341, 3, 4, 4},
      {19, 0, kMax, 0, 2, 4},
      {13, 100, kMax - 1, 9, 5, 12},
      {kMax, kMax - 1, kMax, kMax - 1, kMax - 1, kMax - 1},
  };
  // Table size 10, key 25: quadratic probing alone never reaches 2, 3, 7 or 8.
  const std::int32_t linear[] = {5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5};
  // From home slot 5, attempt 3 gives (5 + 9) % 10 = 4 and attempt 5 gives 30 % 10 = 0. After that
  // the slots come back in reverse, attempt 6 on slot 1 like attempt 4, until attempt 10 is home
  // again.
  const std::int32_t quadratic[] = {5, 6, 9, 4, 1, 0, 1, 4, 9, 6, 5};
  // The bound is inclusive: both arrays hold eleven slots, for attempts 0 to 10, and must change
  // length together with it.
  for (std::int32_t attempt = 0; attempt <= 10; ++attempt) {
    cases.push_back({10, 25, attempt, 5, linear[attempt], quadratic[attempt]});
  }
  return cases;
}

TEST(HashFunctions, GiveTheExactSlotOfEveryAttempt) {
  for (const ProbeCase& c : probeCases()) {
    SCOPED_TRACE(testing::Message()
                 << "size " << c.size << ", key " << c.key << ", attempt " << c.attempt);
    tsize = c.size;
    EXPECT_EQ(hasht(c.key), c.home);
    EXPECT_EQ(rehashl(c.key, c.attempt), c.linear);
    EXPECT_EQ(rehashq(c.key, c.attempt), c.quadratic);
  }
}

// The step that every slot, rule and reason takes: the attempt number, or
// its square, exact in 64 bits where the square passes 2^31 - 1 and 2^32.
TEST(ProbeStep, IsTheNumberOrItsSquareInSixtyFourBits) {
  struct Case {
    std::int64_t attempt;
    std::int64_t linear;
    std::int64_t quadratic;
  };
  // 46341 is the smallest number whose square passes 2^31 - 1, and 65536 squared is 2^32, which
  // would be 0 if cut to 32 bits. The last attempt does not itself fit a signed 32-bit integer.
  const Case cases[] = {
      {0, 0, 0},
      {1, 1, 1},
      {7, 7, 49},
      {46341, 46341, 2147488281},
      {65536, 65536, std::int64_t{1} << 32},
      {kMax, kMax, 4611686014132420609},
      {std::int64_t{1} << 31, std::int64_t{1} << 31, std::int64_t{1} << 62},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "attempt " << c.attempt);
    EXPECT_EQ(probeStep(c.attempt, Probing::Linear), c.linear);
    EXPECT_EQ(probeStep(c.attempt, Probing::Quadratic), c.quadratic);
  }
}

TEST(ProbeStep, IsWrittenAsTheRulesWriteIt) {
  struct Case {
    const char* attempt;
    Probing probing;
    const char* written;
  };
  const Case cases[] = {
      {"2", Probing::Linear, "2"},
      {"2", Probing::Quadratic, "2*2"},
      {"i", Probing::Quadratic, "i*i"},
      {"<var>i</var>", Probing::Quadratic, "<var>i</var>*<var>i</var>"},
      {"2147483647", Probing::Quadratic, "2147483647*2147483647"},
  };
  for (const Case& c : cases) {
    std::string written;
    // The pieces are joined before the comparison, so the test holds however the text is split
    // between calls.
    writeProbeStep(c.attempt, c.probing, [&written](std::string_view piece) { written += piece; });
    EXPECT_EQ(written, c.written);
  }
}

TEST(Listing, ShowsEveryUsedSlotAndNothingBeyond) {
  // The two 99s lie past the largest size tested, 3, so a listing that ran on would show them.
  const std::int32_t slots[] = {-1, -1, 5, 99, 99};
  struct Case {
    std::int32_t size;
    const char* listing;
  };
  const Case cases[] = {
      {3,
       "\nThe elements in the array are: "
       "\n  Element at position 0: -1"
       "\n  Element at position 1: -1"
       "\n  Element at position 2: 5"},
      {0, "\nThe elements in the array are: "},
      {-4, "\nThe elements in the array are: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size);
    tsize = c.size;
    std::string out;
    printHashTable(
        slots,
        [](void* sink, const char* text, std::size_t size) {
          // Appends by the length given, so a piece needs no terminating NUL; the string arrives
          // through the untyped pointer because the lambda captures nothing.
          static_cast<std::string*>(sink)->append(text, size);
        },
        &out);
    EXPECT_EQ(out, c.listing);
  }
}

TEST(Listing, GoesToStandardOutputByDefault) {
  const std::int32_t slots[] = {2147483647};
  tsize = 1;
  testing::internal::CaptureStdout();
  printHashTable(slots);
  // Pushes out what stdio still buffers before the captured text is read; a failed flush ends the
  // test here.
  ASSERT_EQ(std::fflush(stdout), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\nThe elements in the array are: \n  Element at position 0: 2147483647");
}

}  // namespace

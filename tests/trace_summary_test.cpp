// hashprobe-trace as its users see it, around the attempts: the advice said
// again, the answers left over, the summary of each key and search, the table
// drawn within the width, and the echo of answers longer than its buffers. Each case is run
// in-process and, where it is a transcript, through the real executable fed from a file.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/exercise.h"
#include "memory_console.h"
#include "page/lesson.h"
#include "texts.h"
#include "trace/trace.h"
#include "transcripts.h"

namespace {

// The advice says which answer, at which attempt; when that attempt is
// answered the other way and finds its slot taken, it is said again,
// worked out afresh from the attempts after it.
TEST(Trace, SaysWhichAnswerAtWhichAttemptAndSaysItAgainWhenThatAttemptGoesBy) {
  struct Case {
    const char* name;
    const char* input;
    std::string said;  // from the hint's attempt line on, the lines of the trace's own
  };
  const Case cases[] = {
      {"none reachable is empty, attempts before the one named",
       "5 4 0 1 1 1 4 1 5 2 2 2 2 1 1 1 1",
       "  attempt 3, quadratic: (5 % 5 + 3*3) % 5 = 4: taken by 4\n"
       "  slot 4 was tried before: quadratic probing from home slot 0\n"
       "  can reach slots 0, 1, 4\n"
       "  none of them is empty: answer 1 at attempt 7 to reach the empty slot 2\n"
       "  (attempts 4 to 6 find taken slots whatever the answer)\n"
       "  attempt 4, linear: (5 % 5 + 4) % 5 = 4: taken by 4\n"
       "  attempt 5, linear: (5 % 5 + 5) % 5 = 0: taken by 0\n"
       "  attempt 6, linear: (5 % 5 + 6) % 5 = 1: taken by 1\n"
       "  attempt 7, linear: (5 % 5 + 7) % 5 = 2: empty, 5 stored\n"},
      {"the attempt named answered the other way, twice",
       "5 4 0 1 1 1 4 1 5 2 2 2 2 1 2 2 2 2 2 2 2 2 1",
       "  none of them is empty: answer 1 at attempt 7 to reach the empty slot 2\n"
       "  (attempts 4 to 6 find taken slots whatever the answer)\n"
       "  attempt 4, linear: (5 % 5 + 4) % 5 = 4: taken by 4\n"
       "  attempt 5, quadratic: (5 % 5 + 5*5) % 5 = 0: taken by 0\n"
       "  attempt 6, quadratic: (5 % 5 + 6*6) % 5 = 1: taken by 1\n"
       "  attempt 7, quadratic: (5 % 5 + 7*7) % 5 = 4: taken by 4\n"
       "  none of them is empty: answer 1 at attempt 8 to reach the empty slot 3\n"
       "  attempt 8, quadratic: (5 % 5 + 8*8) % 5 = 4: taken by 4\n"
       "  none of them is empty: answer 1 at attempt 12 to reach the empty slot 2\n"
       "  (attempts 9 to 11 find taken slots whatever the answer)\n"
       "  attempt 9, quadratic: (5 % 5 + 9*9) % 5 = 1: taken by 1\n"},
      {"one attempt before the one named", "7 5 0 1 1 1 2 1 4 1 7 2 2 1 2 1 1",
       "  none of them is empty: answer 1 at attempt 5 to reach the empty slot 5\n"
       "  (attempt 4 finds a taken slot whatever the answer)\n"
       "  attempt 4, linear: (7 % 7 + 4) % 7 = 4: taken by 4\n"
       "  attempt 5, linear: (7 % 7 + 5) % 7 = 5: empty, 7 stored\n"},
      {"two attempts before the one named, after the advice said again",
       "6 5 0 1 1 1 3 1 4 1 6 2 2 2 2 2 2 1 1 1",
       "  none of them is empty: answer 1 at attempt 5 to reach the empty slot 5\n"
       "  attempt 5, quadratic: (6 % 6 + 5*5) % 6 = 1: taken by 1\n"
       "  none of them is empty: answer 1 at attempt 8 to reach the empty slot 2\n"
       "  (attempts 6 and 7 find taken slots whatever the answer)\n"},
      {"a reachable slot is empty, the attempt named answered the other way",
       "5 5 0 1 1 1 2 1 3 1 5 1 1 1 1 2 2 2 1 2",
       "  answer 2 at attempt 7 to reach the empty slot 4\n"
       "  attempt 5, quadratic: (5 % 5 + 5*5) % 5 = 0: taken by 0\n"
       "  attempt 6, quadratic: (5 % 5 + 6*6) % 5 = 1: taken by 1\n"
       "  attempt 7, linear: (5 % 5 + 7) % 5 = 2: taken by 2\n"
       "  answer 2 at attempt 8 to reach the empty slot 4\n"
       "  attempt 8, quadratic: (5 % 5 + 8*8) % 5 = 4: empty, 5 stored\n"},
      {"the attempt named answered the other way finds an empty slot too",
       "7 5 9 1 1 1 1 1 1 1 10 1 1 1 1 1 1 1 2 1",
       "  answer 2 at attempt 5 to reach the empty slot 5\n"
       "  attempt 5, linear: (1 % 7 + 5) % 7 = 6: empty, 1 stored\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = runInProcess(kTrace, c.input, MemoryConsole::kNoLimit);
    EXPECT_EQ(run.status, 0) << c.name;
    // The trace's own lines, less the pictures, the summary and the rest.
    std::string own;
    for (const std::string& line : linesOf(run.out)) {
      if (line.rfind("  attempt ", 0) == 0 || line.rfind("  slot ", 0) == 0 ||
          line.rfind("  can reach", 0) == 0 || line.rfind("  answer ", 0) == 0 ||
          line.rfind("  none of them", 0) == 0 || line.rfind("  (attempt", 0) == 0) {
        own += line + "\n";
      }
    }
    EXPECT_TRUE(contains(own, c.said)) << c.name << "\n" << own;
    // A block that ends with the key stored ends the trace's own lines:
    // nothing is said after an attempt that found its slot empty.
    if (c.said.find("stored\n") != std::string::npos) {
      EXPECT_EQ(own.substr(own.size() - std::min(own.size(), c.said.size())), c.said) << c.name;
    }
  }
}

// The table is listed, but the answers after it could not all be read:
// that is said, with the answers read before the failure, in the text and
// on the page, and the run ends with status 1.
TEST(Trace, SaysWhenTheAnswersLeftOverCannotBeRead) {
  const std::string failed = std::string("the input could not be read: ") + std::strerror(EIO);
  MemoryConsole memory;
  memory.input = "1 0 x";
  memory.readError = EIO;
  ASSERT_EQ(runTrace(memory.console()), 1);
  EXPECT_TRUE(contains(memory.out,
                       "  load factor 0/1 = 0.00\n"
                       "  1 answer was read after the table was complete before the input failed:\n"
                       "    x\n"
                       "  the rest of " +
                           failed + "\n"))
      << memory.out;
  EXPECT_EQ(memory.err, "hashprobe-trace: " + failed + ".\n");

  MemoryConsole page;
  page.input = "1 0 x";
  page.readError = EIO;
  ASSERT_EQ(runLesson(page.console(), {nullptr, 0, 0, nullptr, false, Paper::Letter}), 1);
  EXPECT_TRUE(contains(page.out,
                       "<p>1 answer was read after the table was complete before the input "
                       "failed: <code dir=\"ltr\">x</code>.</p>\n<p>The rest of " +
                           failed + ".</p>"))
      << page.out;
  EXPECT_EQ(page.err, "hashprobe-trace: " + failed + ".\n");
}

// An exercise's answers written for practice, a slot after every option,
// and run without it: most options are invalid, and the summary says why
// that may be.
TEST(Trace, AsksWhetherAnswersWereWrittenForPractice) {
  const GivenAnswers exercise = makeExercise(3);
  std::string practised;
  std::string options;
  for (int i = 0; i < 20; ++i) {
    practised += "1 " + std::to_string(3 + i % 6) + " ";  // slots that are no options
    options += "1 ";
  }
  const std::string hint =
      "  most options were not 1 or 2: were these answers written for --practice?\n";
  for (const auto& [input, hinted] : {std::pair{practised, true}, std::pair{options, false}}) {
    MemoryConsole memory;
    memory.input = input;
    EXPECT_EQ(runTrace(memory.console(), &exercise, 3), 0);
    EXPECT_EQ(contains(memory.out, hint), hinted) << memory.out;
    if (hinted) {
      EXPECT_EQ(memory.out.substr(memory.out.size() - hint.size()), hint);
    }
  }
}

TEST(Trace, GivesNoHintWhenALinearAttemptReturnsToATriedSlot) {
  // Key 5 tries slots 0, 1 and 4 quadratically, then linearly slots 3, 4, 0
  // and 1, all taken and three of them tried before, then lands in slot 2.
  const Outcome run =
      runInProcess(kTrace, "5 5 0 1 1 1 3 1 4 1 5 2 2 2 1 1 1 1 1", MemoryConsole::kNoLimit);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(contains(run.out, "  attempt 4, linear: (5 % 5 + 4) % 5 = 4: taken by 4\n"));
  EXPECT_TRUE(contains(run.out, "  attempt 7, linear: (5 % 5 + 7) % 5 = 2: empty, 5 stored\n"));
  EXPECT_FALSE(contains(run.out, "was tried before"));
}

TEST(Trace, WritesMoreBetweenTwoReadsThanItsBufferHolds) {
  // Key 5 circles among the taken slots 0, 1 and 4 for 200,002 quadratic
  // attempts, then its linear attempt 200,002 lands in slot 2. Handed over in
  // blocks of 64 KiB, one block of options makes megabytes of attempt lines
  // before the next read; in reads of 500 bytes, never more than a few
  // kilobytes. Both must give the same trace.
  constexpr int kMisses = 200002;
  std::string input = "5 4 0 1 1 1 4 1 5\n";
  for (int i = 0; i < kMisses; ++i) input += "2\n";
  input += "1\n";
  const Outcome whole = runInProcess(kTrace, input, MemoryConsole::kNoLimit);
  const Outcome inPieces = runInProcess(kTrace, input, 500);
  ASSERT_EQ(whole.status, 0);
  ASSERT_EQ(inPieces.status, 0);
  EXPECT_TRUE(whole.out == inPieces.out);
  EXPECT_GT(whole.out.size(), std::size_t{20} << 20);
  std::size_t attemptLines = 0;
  for (std::size_t at = whole.out.find("\n  attempt "); at != std::string::npos;
       at = whole.out.find("\n  attempt ", at + 1)) {
    ++attemptLines;
  }
  EXPECT_EQ(attemptLines, 3U + kMisses + 1);
  EXPECT_TRUE(contains(
      whole.out, "  attempt 200001, quadratic: (5 % 5 + 200001*200001) % 5 = 1: taken by 1\n"));
  EXPECT_TRUE(
      contains(whole.out, "  attempt 200002, linear: (5 % 5 + 200002) % 5 = 2: empty, 5 stored\n"));
}

TEST(Trace, CountsAttemptsPastTenAndShowsTheFirstTenSlots) {
  // Key 5 circles among slots 0, 1 and 4 for twelve quadratic attempts, then
  // a linear one lands.
  const Outcome run =
      runInProcess(kTrace, "5 4 0 1 1 1 4 1 5 2 2 2 2 2 2 2 2 2 2 2 2 1", MemoryConsole::kNoLimit);
  EXPECT_EQ(run.status, 0);
  for (const char* line : {
           "  attempt 9, quadratic: (5 % 5 + 9*9) % 5 = 1: taken by 1\n",
           "  attempt 10, quadratic: (5 % 5 + 10*10) % 5 = 0: taken by 0\n",
           "  attempt 12, linear: (5 % 5 + 12) % 5 = 2: empty, 5 stored\n",
           "  key 5 in slot 2: 13 attempts\n",
           "    slots tried: 0, 1, 4, 4, 1, 0, 1, 4, 4, 1 and 3 more\n",
           "  16 attempts in all, 12 of them found their slot taken\n",
       }) {
    EXPECT_TRUE(contains(run.out, line)) << line;
  }
}

// A key's lines in the summary, for what is easy to get wrong there.
TEST(Trace, SummarizesEachKeysAttemptsAndSearches) {
  struct Case {
    const char* name;
    const char* input;
    const char* said;
  };
  const Case cases[] = {
      // Keys 7, 4 and 5 take slots 3, 0 and 1 of 4; key 3's options `17`,
      // `x`, `1#` (a '#' inside a word starts no comment) and `9` are all
      // invalid, so its attempts are linear, from its home slot 3 to slot 2.
      {"every invalid option of a key, up to three", "4 4 7 1 4 1 5 1 3 17 x 1# 9",
       "  key 3 in slot 2: 4 attempts\n"
       "    slots tried: 3, 0, 1, 2\n"
       "    invalid options, taken as linear: 17, x, 1# and 1 more\n"},
      // Keys 5 and 6 take slots 5 and 6 of 7; key 12, home slot 5, lands in
      // slot 2 at its quadratic attempt 2, where a linear search passes
      // slots 5 and 6 to the empty slot 0.
      {"a search that stops at the empty slot 0", "7 3 5 1 6 1 12 1 1 2",
       "  key 12 in slot 2: 3 attempts\n"
       "    slots tried: 5, 6, 2\n"
       "    linear search: not found, stops at empty slot 0 after 3 probes\n"
       "    quadratic search: found in slot 2 after 3 probes\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = runInProcess(kTrace, c.input, MemoryConsole::kNoLimit);
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_TRUE(contains(run.out, c.said)) << c.name << "\n" << run.out;
  }
}

TEST(Trace, GivesTheLoadFactorRoundedHalfUp) {
  struct Case {
    int keys;
    int size;
    const char* shown;
  };
  for (const Case& c :
       {Case{1, 8, "1/8 = 0.13"}, Case{5, 8, "5/8 = 0.63"}, Case{2, 3, "2/3 = 0.67"},
        Case{1, 3, "1/3 = 0.33"}, Case{3, 16, "3/16 = 0.19"}, Case{8, 8, "8/8 = 1.00"}}) {
    std::string input = std::to_string(c.size) + " " + std::to_string(c.keys);
    for (int key = 0; key < c.keys; ++key) input += " " + std::to_string(key) + " 1";
    const Outcome run = runInProcess(kTrace, input, MemoryConsole::kNoLimit);
    EXPECT_TRUE(contains(run.out, std::string("  load factor ") + c.shown + "\n")) << c.shown;
  }
}

TEST(Trace, DrawsTheTableInAlignedColumnsWithinTheWidth) {
  struct Case {
    const char* name;
    int size;
    int firstKey;
    std::string picture;
  };
  const Case cases[] = {
      {"twenty slots, three-digit keys: two rows of ten", 20, 100,
       "  table  0:100  1:101  2:102  3:103  4:104  5:105  6:106  7:107  8:108  9:109\n"
       "        10:110 11:111 12:112 13:113 14:114 15:115 16:116 17:117 18:118 19:119\n"},
      {"four-digit keys: rows of five", 10, 1000,
       "  table  0:1000  1:1001  2:1002  3:1003  4:1004\n"
       "         5:1005  6:1006  7:1007  8:1008  9:1009\n"},
      {"the longest keys: rows of five", 10, 2147483630,
       "  table  0:2147483630  1:2147483631  2:2147483632  3:2147483633  4:2147483634\n"
       "         5:2147483635  6:2147483636  7:2147483637  8:2147483638  9:2147483639\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string input = std::to_string(c.size) + " " + std::to_string(c.size);
    for (int i = 0; i < c.size; ++i) input += " " + std::to_string(c.firstKey + i) + " 1";
    const Outcome run = runInProcess(kTrace, input, MemoryConsole::kNoLimit);
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(contains(run.out, "\n" + c.picture + "\n")) << run.out.substr(run.out.size() / 2);
    for (const std::string& line : linesOf(c.picture)) EXPECT_LE(line.size(), 79U);
  }
  // Empty slots keep their columns among long keys.
  const Outcome run = runInProcess(kTrace, "7 1 12345 1", MemoryConsole::kNoLimit);
  EXPECT_TRUE(contains(run.out,
                       "  table  0:--     1:--     2:--     3:--     4:12345\n"
                       "         5:--     6:--\n"));
}

// Runs of the size a classroom uses, made at random but the same every time:
// tables of 1 to 20 slots, keys of up to five digits, options 1 and 2 mixed,
// with a few invalid ones, and a key that goes on circling until attempt 99
// at most. Every line of their traces fits 79 columns.
TEST(Trace, KeepsEveryLineOfAClassroomsRunsWithinSeventyNineColumns) {
  // A fixed seed on purpose: the same runs every time, so that a failure can be repeated.
  std::mt19937 random(20261223);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  std::size_t runs = 0;
  std::size_t hints = 0;
  for (int size = 1; size <= 20; ++size) {
    for (int round = 0; round < 8; ++round) {
      const int keys = static_cast<int>(random() % static_cast<unsigned>(size)) + 1;
      std::vector<std::int64_t> table(static_cast<std::size_t>(size), -1);
      std::string input = std::to_string(size) + " " + std::to_string(keys) + "\n";
      for (int k = 0; k < keys; ++k) {
        const auto key = static_cast<std::int64_t>(random() % (round % 2 == 0 ? 100000 : 1000));
        input += std::to_string(key) + "\n";
        const std::int64_t home = key % size;
        for (std::int64_t attempt = 0;; ++attempt) {
          // Quadratic most of the time, linear once the key has tried long.
          const auto dice = static_cast<unsigned>(random() % 10);
          const bool quadratic = attempt < 90 && dice < 7;
          input += quadratic ? "2" : dice == 9 ? "x" : "1";
          input += attempt % 10 == 9 ? "\n" : " ";
          const std::int64_t slot = (home + (quadratic ? attempt * attempt : attempt)) % size;
          if (table[static_cast<std::size_t>(slot)] == -1) {
            table[static_cast<std::size_t>(slot)] = key;
            break;
          }
        }
        input += "\n";
      }
      input += "1 2 oops\n";  // a slip: answers left over
      const Outcome run = runInProcess(kTrace, input, MemoryConsole::kNoLimit);
      ASSERT_EQ(run.status, 0) << input;
      if (contains(run.out, "was tried before")) ++hints;
      for (const std::string& line : linesOf(run.out)) {
        EXPECT_LE(line.size(), 79U) << line << "\nin the run of\n" << input;
      }
      ++runs;
    }
  }
  EXPECT_EQ(runs, 160U);
  EXPECT_GT(hints, 10U);  // the hint's lines are among those checked
}

TEST(Trace, EchoesAnAnswerLongerThanItsBuffers) {
  // Two million bytes span many of the input's blocks and pass the output's
  // buffer, so the echo goes out in pieces, and must come out whole. An
  // answer with a control character is shown by the rule, step by step, and
  // still ends in one line break, after its last step.
  struct Case {
    std::string word;
    std::string echo;
  };
  const Case cases[] = {{std::string(2000000, 'x'), std::string(2000000, 'x')},
                        {std::string(40000, 'a') + "\x01", std::string(40000, 'a') + "\\x01"}};
  for (const Case& c : cases) {
    for (const std::size_t readSize : {MemoryConsole::kNoLimit, std::size_t{4096}}) {
      const Outcome run = runInProcess(kTrace, c.word + " 1 0", readSize);
      EXPECT_EQ(run.status, 0);
      EXPECT_TRUE(run.out == kSize + c.echo + "\n" + kSizeRefused + "1\n" + kCount + "0\n" +
                                 kElements + listing({-1}) +
                                 "\n\n  0 attempts in all, 0 of them found their slot taken\n"
                                 "  load factor 0/1 = 0.00\n")
          << c.word.size() << " bytes, reads of " << readSize;
    }
  }
}

}  // namespace

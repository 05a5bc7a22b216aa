// hashprobe-trace as its users see it: whole transcripts, each case run both
// in-process and through the real executable fed from a file. Its input is
// no terminal there, so every answer is echoed after its prompt.

#include "trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_console.h"
#include "transcripts.h"

namespace {

const Program kTrace{runTrace, HASHPROBE_TRACE_EXE};

// A menu answered with `option`.
std::string menu(const std::string& option) { return kMenu + option + "\n"; }

const std::string kHead = kSize + "5\n" + kCount + "3\n" + kElements;

TEST(Trace, ShowsEveryAttemptOfTheWorkedExamples) {
  expectTranscripts(
      kTrace,
      {
          {"7 and 12 linearly, 17 by three quadratic attempts",
           "5\n3\n7\n1\n12\n1\n1\n17\n2\n2\n2\n",
           "Enter the size of the hash table:  5\n"
           "\n"
           "Enter the number of elements: 3\n"
           "Enter Elements: 7\n"
           "\n"
           "1.Linear Probing\n"
           "2.Quadratic Probing \n"
           "Enter your option: 1\n"
           "  attempt 0, linear: (7 % 5 + 0) % 5 = 2, slot 2 is empty: 7 is stored there\n"
           "  table  0:--   1:--   2:7    3:--   4:--\n"
           "12\n"
           "\n"
           "1.Linear Probing\n"
           "2.Quadratic Probing \n"
           "Enter your option: 1\n"
           "  attempt 0, linear: (12 % 5 + 0) % 5 = 2, slot 2 holds 7\n"
           "\n"
           "1.Linear Probing\n"
           "2.Quadratic Probing \n"
           "Enter your option: 1\n"
           "  attempt 1, linear: (12 % 5 + 1) % 5 = 3, slot 3 is empty: 12 is stored there\n"
           "  table  0:--   1:--   2:7    3:12   4:--\n"
           "17\n"
           "\n"
           "1.Linear Probing\n"
           "2.Quadratic Probing \n"
           "Enter your option: 2\n"
           "  attempt 0, quadratic: (17 % 5 + 0*0) % 5 = 2, slot 2 holds 7\n"
           "\n"
           "1.Linear Probing\n"
           "2.Quadratic Probing \n"
           "Enter your option: 2\n"
           "  attempt 1, quadratic: (17 % 5 + 1*1) % 5 = 3, slot 3 holds 12\n"
           "\n"
           "1.Linear Probing\n"
           "2.Quadratic Probing \n"
           "Enter your option: 2\n"
           "  attempt 2, quadratic: (17 % 5 + 2*2) % 5 = 1, slot 1 is empty: 17 is stored there\n"
           "  table  0:--   1:17   2:7    3:12   4:--\n"
           "\n"
           "The elements in the array are: \n"
           "  Element at position 0: -1\n"
           "  Element at position 1: 17\n"
           "  Element at position 2: 7\n"
           "  Element at position 3: 12\n"
           "  Element at position 4: -1\n"
           "\n"
           "  key 7 in slot 2: 1 attempt, slot 2\n"
           "    linear search: found in slot 2 after 1 probe\n"
           "    quadratic search: found in slot 2 after 1 probe\n"
           "  key 12 in slot 3: 2 attempts, slots 2, 3\n"
           "    linear search: found in slot 3 after 2 probes\n"
           "    quadratic search: found in slot 3 after 2 probes\n"
           "  key 17 in slot 1: 3 attempts, slots 2, 3, 1\n"
           "    linear search: not found, stops at empty slot 4 after 3 probes\n"
           "    quadratic search: found in slot 1 after 3 probes\n"
           "  6 attempts in all, 3 of them found their slot taken\n"
           "  load factor 3/5 = 0.60\n",
           0, ""},
          {"a linear third attempt after two quadratic ones", "5 3 7 1 12 1 1 17 2 2 1",
           kHead + "7\n" + menu("1") +
               "  attempt 0, linear: (7 % 5 + 0) % 5 = 2, slot 2 is empty: 7 is stored there\n"
               "  table  0:--   1:--   2:7    3:--   4:--\n"
               "12\n" +
               menu("1") + "  attempt 0, linear: (12 % 5 + 0) % 5 = 2, slot 2 holds 7\n" +
               menu("1") +
               "  attempt 1, linear: (12 % 5 + 1) % 5 = 3, slot 3 is empty: 12 is stored there\n"
               "  table  0:--   1:--   2:7    3:12   4:--\n"
               "17\n" +
               menu("2") + "  attempt 0, quadratic: (17 % 5 + 0*0) % 5 = 2, slot 2 holds 7\n" +
               menu("2") + "  attempt 1, quadratic: (17 % 5 + 1*1) % 5 = 3, slot 3 holds 12\n" +
               menu("1") +
               "  attempt 2, linear: (17 % 5 + 2) % 5 = 4, slot 4 is empty: 17 is stored there\n"
               "  table  0:--   1:--   2:7    3:12   4:17\n" +
               listing({-1, -1, 7, 12, 17}) +
               "\n\n"
               "  key 7 in slot 2: 1 attempt, slot 2\n"
               "    linear search: found in slot 2 after 1 probe\n"
               "    quadratic search: found in slot 2 after 1 probe\n"
               "  key 12 in slot 3: 2 attempts, slots 2, 3\n"
               "    linear search: found in slot 3 after 2 probes\n"
               "    quadratic search: found in slot 3 after 2 probes\n"
               "  key 17 in slot 4: 3 attempts, slots 2, 3, 4\n"
               "    linear search: found in slot 4 after 3 probes\n"
               "    quadratic search: not found, stops at empty slot 1 after 3 probes\n"
               "  6 attempts in all, 3 of them found their slot taken\n"
               "  load factor 3/5 = 0.60\n",
           0, ""},
      });
}

// The summary of a table of one key, stored at its first attempt.
std::string oneKeySummary(const std::string& key, const std::string& slot, int size) {
  const std::string found = "found in slot " + slot + " after 1 probe\n";
  return "\n\n  key " + key + " in slot " + slot + ": 1 attempt, slot " + slot +
         "\n    linear search: " + found + "    quadratic search: " + found +
         "  1 attempt in all, 0 of them found their slot taken\n  load factor 1/" +
         std::to_string(size) + " = " + (size == 1 ? "1.00" : "0.33") + "\n";
}

TEST(Trace, AddsItsLinesAroundEveryKindOfAnswer) {
  const std::string threeSlots = kSize + "3\n" + kCount + "1\n" + kElements;
  const std::string fourInSlotOne =
      "  attempt 0, linear: (4 % 3 + 0) % 3 = 1, slot 1 is empty: 4 is stored there\n"
      "  table  0:--   1:4    2:--\n";
  expectTranscripts(
      kTrace,
      {
          {"an invalid option is echoed before its message", "3 1 4 x",
           threeSlots + "4\n" + menu("x") + kInvalid + fourInSlotOne + listing({-1, 4, -1}) +
               oneKeySummary("4", "1", 3),
           0, ""},
          {"a refusal of each kind, each after its echo", "21 3 many 9 1 -4 4 1",
           kSize + "21\n" + kSizeRefused + "3\n" + kCount + "many\n" + countNotNumber(3) + "9\n" +
               countTooLarge(3) + "1\n" + kElements + "-4\n" + kKeyRefused + "4\n" + menu("1") +
               fourInSlotOne + listing({-1, 4, -1}) + oneKeySummary("4", "1", 3),
           0, ""},
          {"one slot, one key", "1 1 42 2",
           kSize + "1\n" + kCount + "1\n" + kElements + "42\n" + menu("2") +
               "  attempt 0, quadratic: (42 % 1 + 0*0) % 1 = 0, slot 0 is empty: 42 is stored "
               "there\n"
               "  table  0:42\n" +
               listing({42}) + oneKeySummary("42", "0", 1),
           0, ""},
          {"no keys", "4 0",
           kSize + "4\n" + kCount + "0\n" + kElements + listing({-1, -1, -1, -1}) +
               "\n\n  0 attempts in all, 0 of them found their slot taken\n"
               "  load factor 0/4 = 0.00\n",
           0, ""},
          {"a table with no slots", "0 0",
           kSize + "0\n" + kCount + "0\n" + kElements + listing({}) +
               "\n\n  0 attempts in all, 0 of them found their slot taken\n"
               "  load factor: none, the table has no slots\n",
           0, ""},
          {"a key stored twice: a search finds the first copy", "3 2 5 1 5 1 1",
           kSize + "3\n" + kCount + "2\n" + kElements + "5\n" + menu("1") +
               "  attempt 0, linear: (5 % 3 + 0) % 3 = 2, slot 2 is empty: 5 is stored there\n"
               "  table  0:--   1:--   2:5\n"
               "5\n" +
               menu("1") + "  attempt 0, linear: (5 % 3 + 0) % 3 = 2, slot 2 holds 5\n" +
               menu("1") +
               "  attempt 1, linear: (5 % 3 + 1) % 3 = 0, slot 0 is empty: 5 is stored there\n"
               "  table  0:5    1:--   2:5\n" +
               listing({5, -1, 5}) +
               "\n\n"
               "  key 5 in slot 2: 1 attempt, slot 2\n"
               "    linear search: found in slot 2 after 1 probe\n"
               "    quadratic search: found in slot 2 after 1 probe\n"
               "  key 5 in slot 0: 2 attempts, slots 2, 0\n"
               "    linear search: found in slot 2 after 1 probe\n"
               "    quadratic search: found in slot 2 after 1 probe\n"
               "  3 attempts in all, 1 of them found their slot taken\n"
               "  load factor 2/3 = 0.67\n",
           0, ""},
          {"answers left over", "3 1 4 1 1 2",
           threeSlots + "4\n" + menu("1") + fourInSlotOne + listing({-1, 4, -1}) +
               oneKeySummary("4", "1", 3) +
               "  2 answers were left over after the table was complete: 1 2\n",
           0, ""},
          {"many answers left over, one of them long", "3 1 4 1 7 abcdefghijklmnopqrstuvwxyz 9 9",
           threeSlots + "4\n" + menu("1") + fourInSlotOne + listing({-1, 4, -1}) +
               oneKeySummary("4", "1", 3) +
               "  4 answers were left over after the table was complete, the first three: 7 "
               "abcdefghijklmnopqrstuvwx... 9\n",
           0, ""},
          {"the input ends at a key", "3 2 4 1",
           kSize + "3\n" + kCount + "2\n" + kElements + "4\n" + menu("1") + fourInSlotOne, 1,
           ended("key 2 of 2")},
          {"the input ends at an option", "3 2 4",
           kSize + "3\n" + kCount + "2\n" + kElements + "4\n" + kMenu, 1,
           ended("an option for key 1 of 2")},
          {"the input ends inside a word", "3 2 4 1 7 1",
           kSize + "3\n" + kCount + "2\n" + kElements + "4\n" + menu("1") + fourInSlotOne + "7\n" +
               menu("1") + "  attempt 0, linear: (7 % 3 + 0) % 3 = 1, slot 1 holds 4\n" + kMenu,
           1, ended("an option for key 2 of 2")},
          {"UTF-16 stops the run before any answer",
           std::string("\xFF\xFE"
                       "3\0",
                       4),
           kSize, 1, kUtf16LittleEndian},
          {"a byte-order mark is not echoed",
           "\xEF\xBB\xBF"
           "0 0",
           kSize + "0\n" + kCount + "0\n" + kElements + listing({}) +
               "\n\n  0 attempts in all, 0 of them found their slot taken\n"
               "  load factor: none, the table has no slots\n",
           0, ""},
      });
}

TEST(Trace, SaysWhereQuadraticProbingCircles) {
  // Keys 0, 1 and 4 take every slot that quadratic probing reaches from home
  // slot 0 of 5; key 5 circles among them until it is answered with 1.
  std::string out = kSize + "5\n" + kCount + "4\n" + kElements;
  const std::string pictures[] = {
      "  table  0:0    1:--   2:--   3:--   4:--\n",
      "  table  0:0    1:1    2:--   3:--   4:--\n",
      "  table  0:0    1:1    2:--   3:--   4:4\n",
  };
  int placed = 0;
  for (const char* key : {"0", "1", "4"}) {
    out += std::string(key) + "\n" + menu("1") + "  attempt 0, linear: (" + key +
           " % 5 + 0) % 5 = " + key + ", slot " + key + " is empty: " + key + " is stored there\n" +
           pictures[placed++];
  }
  out += "5\n" + menu("2") + "  attempt 0, quadratic: (5 % 5 + 0*0) % 5 = 0, slot 0 holds 0\n" +
         menu("2") + "  attempt 1, quadratic: (5 % 5 + 1*1) % 5 = 1, slot 1 holds 1\n" + menu("2") +
         "  attempt 2, quadratic: (5 % 5 + 2*2) % 5 = 4, slot 4 holds 4\n" + menu("2") +
         "  attempt 3, quadratic: (5 % 5 + 3*3) % 5 = 4, slot 4 holds 4\n"
         "  slot 4 was tried before: from home slot 0 quadratic probing reaches slots 0, 1, 4\n"
         "  none of them is empty: answer 1 to probe linearly\n" +
         // Said once per key: the next return to a tried slot passes in silence.
         menu("2") + "  attempt 4, quadratic: (5 % 5 + 4*4) % 5 = 1, slot 1 holds 1\n" + menu("1") +
         "  attempt 5, linear: (5 % 5 + 5) % 5 = 0, slot 0 holds 0\n" + menu("1") +
         "  attempt 6, linear: (5 % 5 + 6) % 5 = 1, slot 1 holds 1\n" + menu("1") +
         "  attempt 7, linear: (5 % 5 + 7) % 5 = 2, slot 2 is empty: 5 is stored there\n"
         "  table  0:0    1:1    2:5    3:--   4:4\n" +
         listing({0, 1, 5, -1, 4}) +
         "\n\n"
         "  key 0 in slot 0: 1 attempt, slot 0\n"
         "    linear search: found in slot 0 after 1 probe\n"
         "    quadratic search: found in slot 0 after 1 probe\n"
         "  key 1 in slot 1: 1 attempt, slot 1\n"
         "    linear search: found in slot 1 after 1 probe\n"
         "    quadratic search: found in slot 1 after 1 probe\n"
         "  key 4 in slot 4: 1 attempt, slot 4\n"
         "    linear search: found in slot 4 after 1 probe\n"
         "    quadratic search: found in slot 4 after 1 probe\n"
         "  key 5 in slot 2: 8 attempts, slots 0, 1, 4, 4, 1, 0, 1, 2\n"
         "    linear search: found in slot 2 after 3 probes\n"
         "    quadratic search: not found, gives up after 5 probes\n"
         "  11 attempts in all, 7 of them found their slot taken\n"
         "  load factor 4/5 = 0.80\n";

  expectTranscripts(kTrace, {{"a key circles", "5 4 0 1 1 1 4 1 5 2 2 2 2 2 1 1 1", out, 0, ""}});

  // With an empty slot among those reached, the hint stops at the slots: here
  // four linear misses, then quadratic attempts, the first of which returns to
  // slot 1, while slot 4 is still empty.
  const Outcome run =
      runInProcess(kTrace, "5 5 0 1 1 1 2 1 3 1 5 1 1 1 1 2 2 2 2", MemoryConsole::kNoLimit);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find(
                "  attempt 4, quadratic: (5 % 5 + 4*4) % 5 = 1, slot 1 holds 1\n"
                "  slot 1 was tried before: from home slot 0 quadratic probing reaches slots 0, 1, "
                "4\n" +
                kMenu),
            std::string::npos);
  EXPECT_EQ(run.out.find("none of them"), std::string::npos);
  EXPECT_NE(run.out.find("  attempt 7, quadratic: (5 % 5 + 7*7) % 5 = 4, slot 4 is empty"),
            std::string::npos);
}

TEST(Trace, GivesNoHintWhenALinearAttemptReturnsToATriedSlot) {
  // Key 5 tries slots 0, 1 and 4 quadratically, then linearly slots 3, 4, 0
  // and 1, all taken and three of them tried before, then lands in slot 2.
  const Outcome run =
      runInProcess(kTrace, "5 5 0 1 1 1 3 1 4 1 5 2 2 2 1 1 1 1 1", MemoryConsole::kNoLimit);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("  attempt 4, linear: (5 % 5 + 4) % 5 = 4, slot 4 holds 4\n"),
            std::string::npos);
  EXPECT_NE(run.out.find("  attempt 7, linear: (5 % 5 + 7) % 5 = 2, slot 2 is empty"),
            std::string::npos);
  EXPECT_EQ(run.out.find("was tried before"), std::string::npos);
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
  EXPECT_NE(whole.out.find("  attempt 200001, quadratic: (5 % 5 + 200001*200001) % 5 = 1, slot 1 "
                           "holds 1\n"),
            std::string::npos);
  EXPECT_NE(whole.out.find("  attempt 200002, linear: (5 % 5 + 200002) % 5 = 2, slot 2 is empty: "
                           "5 is stored there\n"),
            std::string::npos);
}

TEST(Trace, CountsAttemptsPastTenAndShowsTheFirstTenSlots) {
  // Key 5 circles among slots 0, 1 and 4 for twelve quadratic attempts, then
  // a linear one lands.
  const Outcome run =
      runInProcess(kTrace, "5 4 0 1 1 1 4 1 5 2 2 2 2 2 2 2 2 2 2 2 2 1", MemoryConsole::kNoLimit);
  EXPECT_EQ(run.status, 0);
  for (const char* line : {
           "  attempt 9, quadratic: (5 % 5 + 9*9) % 5 = 1, slot 1 holds 1\n",
           "  attempt 10, quadratic: (5 % 5 + 10*10) % 5 = 0, slot 0 holds 0\n",
           "  attempt 12, linear: (5 % 5 + 12) % 5 = 2, slot 2 is empty: 5 is stored there\n",
           "  key 5 in slot 2: 13 attempts, slots 0, 1, 4, 4, 1, 0, 1, 4, 4, 1 and 3 more\n",
           "  16 attempts in all, 12 of them found their slot taken\n",
       }) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line;
  }
}

TEST(Trace, ShowsATableOfTwentySlotsInTwoLinesWithinEightyColumns) {
  std::string input = "20 20";
  for (int key = 100; key < 120; ++key) input += " " + std::to_string(key) + " 1";
  const Outcome run = runInProcess(kTrace, input, MemoryConsole::kNoLimit);
  ASSERT_EQ(run.status, 0);
  const std::string full =
      "  table  0:100  1:101  2:102  3:103  4:104  5:105  6:106  7:107  8:108  9:109\n"
      "        10:110 11:111 12:112 13:113 14:114 15:115 16:116 17:117 18:118 19:119\n";
  EXPECT_NE(run.out.find(full), std::string::npos);
  EXPECT_LT(full.find('\n'), 80U);
}

TEST(Trace, EchoesAnAnswerLongerThanItsBuffers) {
  // Two million bytes span many of the input's blocks and pass the output's
  // buffer, so the echo goes out in pieces, and must come out whole.
  const std::string word(2000000, 'x');
  for (const std::size_t readSize : {MemoryConsole::kNoLimit, std::size_t{4096}}) {
    const Outcome run = runInProcess(kTrace, word + " 1 0", readSize);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out == kSize + word + "\n" + kSizeRefused + "1\n" + kCount + "0\n" + kElements +
                               listing({-1}) +
                               "\n\n  0 attempts in all, 0 of them found their slot taken\n"
                               "  load factor 0/1 = 0.00\n");
  }
}

TEST(Trace, AtATerminalEchoesNothingAndWaitsForNothingMore) {
  // The terminal shows what is typed; and once the table is listed, the
  // program ends rather than wait for answers that nobody will type.
  const std::string input = "3 1 4 1 1 2";
  for (const std::size_t readSize : {MemoryConsole::kNoLimit, std::size_t{1}}) {
    MemoryConsole memory;
    memory.input = input;
    memory.readSize = readSize;
    Console console = memory.console();
    console.inputIsTerminal = true;
    EXPECT_EQ(runTrace(console), 0);
    EXPECT_EQ(memory.out, kSize + kCount + kElements + kMenu +
                              "  attempt 0, linear: (4 % 3 + 0) % 3 = 1, slot 1 is empty: 4 is "
                              "stored there\n"
                              "  table  0:--   1:4    2:--\n" +
                              listing({-1, 4, -1}) + oneKeySummary("4", "1", 3));
    // Read up to the blank after the last option, and no further.
    if (readSize == 1) {
      EXPECT_EQ(memory.taken, std::string("3 1 4 1 ").size());
    }
  }
}

}  // namespace

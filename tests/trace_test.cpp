// hashprobe-trace as its users see it: whole transcripts, each case run both
// in-process and through the real executable fed from a file. Its input is
// no terminal there, so every answer is echoed after its prompt.

#include "trace/trace.h"

#include <gtest/gtest.h>

#include <string>

#include "memory_console.h"
#include "texts.h"
#include "trace/practice.h"
#include "transcripts.h"

namespace {

// Feeds complete inputs to the trace and compares what it prints, its exit status and its error
// line with expected text. That text is put together from the prompts and messages in texts.h and
// the trace's own lines, with the constants and the summary helper here holding pieces that recur.
// Whole transcripts go through expectTranscripts; where only some lines matter, a run's output is
// searched for them. The last test calls runTrace on a console of its own, because it has to claim
// that the input is a terminal.
const std::string kHead = kSize + "5\n" + kCount + "3\n" + kElements;

// Both cases store 7 and 12 alike and differ in the last option for 17, home slot 2: quadratic
// attempt 2 gives (2 + 4) % 5 = 1, linear attempt 2 gives (2 + 2) % 5 = 4. Each time only the
// matching search finds the key, since the other one meets an empty slot at its third probe. The
// first transcript spells out every prompt, so it also holds the shared texts to their exact
// wording.
TEST(Trace, ShowsEveryAttemptOfTheWorkedExamples) {
  // Each entry gives a name, the input, the expected output, the exit status and the expected
  // error text, in that order.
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
           "  attempt 0, linear: (7 % 5 + 0) % 5 = 2: empty, 7 stored\n"
           "  table  0:--   1:--   2:7    3:--   4:--\n"
           "  next: key 2 of 3\n"
           "12\n"
           "\n"
           "1.Linear Probing\n"
           "2.Quadratic Probing \n"
           "Enter your option: 1\n"
           "  attempt 0, linear: (12 % 5 + 0) % 5 = 2: taken by 7\n"
           "\n"
           "1.Linear Probing\n"
           "2.Quadratic Probing \n"
           "Enter your option: 1\n"
           "  attempt 1, linear: (12 % 5 + 1) % 5 = 3: empty, 12 stored\n"
           "  table  0:--   1:--   2:7    3:12   4:--\n"
           "  next: key 3 of 3\n"
           "17\n"
           "\n"
           "1.Linear Probing\n"
           "2.Quadratic Probing \n"
           "Enter your option: 2\n"
           "  attempt 0, quadratic: (17 % 5 + 0*0) % 5 = 2: taken by 7\n"
           "\n"
           "1.Linear Probing\n"
           "2.Quadratic Probing \n"
           "Enter your option: 2\n"
           "  attempt 1, quadratic: (17 % 5 + 1*1) % 5 = 3: taken by 12\n"
           "\n"
           "1.Linear Probing\n"
           "2.Quadratic Probing \n"
           "Enter your option: 2\n"
           "  attempt 2, quadratic: (17 % 5 + 2*2) % 5 = 1: empty, 17 stored\n"
           "  table  0:--   1:17   2:7    3:12   4:--\n"
           "\n"
           "The elements in the array are: \n"
           "  Element at position 0: -1\n"
           "  Element at position 1: 17\n"
           "  Element at position 2: 7\n"
           "  Element at position 3: 12\n"
           "  Element at position 4: -1\n"
           "\n"
           "  key 7 in slot 2: 1 attempt\n"
           "    slot tried: 2\n"
           "    linear search: found in slot 2 after 1 probe\n"
           "    quadratic search: found in slot 2 after 1 probe\n"
           "  key 12 in slot 3: 2 attempts\n"
           "    slots tried: 2, 3\n"
           "    linear search: found in slot 3 after 2 probes\n"
           "    quadratic search: found in slot 3 after 2 probes\n"
           "  key 17 in slot 1: 3 attempts\n"
           "    slots tried: 2, 3, 1\n"
           "    linear search: not found, stops at empty slot 4 after 3 probes\n"
           "    quadratic search: found in slot 1 after 3 probes\n"
           "  6 attempts in all, 3 of them found their slot taken\n"
           "  load factor 3/5 = 0.60\n",
           0, ""},
          {"a linear third attempt after two quadratic ones", "5 3 7 1 12 1 1 17 2 2 1",
           kHead + "7\n" + menu("1") +
               "  attempt 0, linear: (7 % 5 + 0) % 5 = 2: empty, 7 stored\n"
               "  table  0:--   1:--   2:7    3:--   4:--\n"
               "  next: key 2 of 3\n"
               "12\n" +
               menu("1") + "  attempt 0, linear: (12 % 5 + 0) % 5 = 2: taken by 7\n" + menu("1") +
               "  attempt 1, linear: (12 % 5 + 1) % 5 = 3: empty, 12 stored\n"
               "  table  0:--   1:--   2:7    3:12   4:--\n"
               "  next: key 3 of 3\n"
               "17\n" +
               menu("2") + "  attempt 0, quadratic: (17 % 5 + 0*0) % 5 = 2: taken by 7\n" +
               menu("2") + "  attempt 1, quadratic: (17 % 5 + 1*1) % 5 = 3: taken by 12\n" +
               menu("1") +
               "  attempt 2, linear: (17 % 5 + 2) % 5 = 4: empty, 17 stored\n"
               "  table  0:--   1:--   2:7    3:12   4:17\n" +
               listing({-1, -1, 7, 12, 17}) +
               "\n\n"
               "  key 7 in slot 2: 1 attempt\n"
               "    slot tried: 2\n"
               "    linear search: found in slot 2 after 1 probe\n"
               "    quadratic search: found in slot 2 after 1 probe\n"
               "  key 12 in slot 3: 2 attempts\n"
               "    slots tried: 2, 3\n"
               "    linear search: found in slot 3 after 2 probes\n"
               "    quadratic search: found in slot 3 after 2 probes\n"
               "  key 17 in slot 4: 3 attempts\n"
               "    slots tried: 2, 3, 4\n"
               "    linear search: found in slot 4 after 3 probes\n"
               "    quadratic search: not found, stops at empty slot 1 after 3 probes\n"
               "  6 attempts in all, 3 of them found their slot taken\n"
               "  load factor 3/5 = 0.60\n",
           0, ""},
      });
}

// The summary of a table of one key, stored at its first attempt.
std::string oneKeySummary(const std::string& key, const std::string& slot, int size) {
  // Both searches share this line because attempt 0 adds nothing to the home slot, whichever way
  // of probing is used.
  const std::string found = "found in slot " + slot + " after 1 probe\n";
  // The load factor is written out for sizes 1 and 3 only, so another size needs its own value
  // here. The first line break ends the listing's last line, which listing() leaves open, and the
  // second makes the blank line before the summary.
  return "\n\n  key " + key + " in slot " + slot + ": 1 attempt\n    slot tried: " + slot +
         "\n    linear search: " + found + "    quadratic search: " + found +
         "  1 attempt in all, 0 of them found their slot taken\n  load factor 1/" +
         std::to_string(size) + " = " + (size == 1 ? "1.00" : "0.33") + "\n";
}

// The output up to the first key for a table of three slots and one key; the key's own echo is
// left to each case.
const std::string kThreeSlots = kSize + "3\n" + kCount + "1\n" + kElements;
// What the trace says when key 4 goes into the empty table of three slots, home slot 4 % 3 = 1.
// Cases with an invalid option use it too, since such an option is taken as linear.
const std::string kFourInSlotOne =
    "  attempt 0, linear: (4 % 3 + 0) % 3 = 1: empty, 4 stored\n"
    "  table  0:--   1:4    2:--\n";

// The case with a refusal of each kind reads its input in turn: 21 is over the largest size and 3
// is taken; many is no number, 9 is more than three slots can hold, and 1 is taken; -4 is no valid
// key, and 4 is. When key 5 is stored twice, the second copy finds its home slot 2 taken by the
// first and moves to (2 + 1) % 3 = 0, yet both searches for it end at slot 2, so the two summaries
// give the same search lines.
TEST(Trace, AddsItsLinesAroundEveryKindOfAnswer) {
  // In the cases where the input runs out, the output stops after the last prompt or "next" line,
  // the status is 1 and the error names the awaited answer. A last word with no blank after it
  // still counts: in "3 2 4 1 7 1" the final 1 is used for attempt 0 before the next menu finds
  // nothing. The UTF-16 input is given a length of 4 because it contains NUL bytes, at which a
  // plain literal would be cut.
  expectTranscripts(
      kTrace,
      {
          {"an invalid option is echoed before its message, and named in the summary", "3 1 4 x",
           kThreeSlots + "4\n" + menu("x") + kInvalid + kFourInSlotOne + listing({-1, 4, -1}) +
               "\n\n  key 4 in slot 1: 1 attempt\n    slot tried: 1\n"
               "    invalid option, taken as linear: x\n"
               "    linear search: found in slot 1 after 1 probe\n"
               "    quadratic search: found in slot 1 after 1 probe\n"
               "  1 attempt in all, 0 of them found their slot taken\n"
               "  load factor 1/3 = 0.33\n",
           0, ""},
          {"a refusal of each kind, each after its echo", "21 3 many 9 1 -4 4 1",
           kSize + "21\n" + kSizeRefused + "3\n" + kCount + "many\n" + countNotNumber(3) + "9\n" +
               countTooLarge(3) + "1\n" + kElements + "-4\n" + kKeyRefused + "4\n" + menu("1") +
               kFourInSlotOne + listing({-1, 4, -1}) + oneKeySummary("4", "1", 3),
           0, ""},
          {"one slot, one key", "1 1 42 2",
           kSize + "1\n" + kCount + "1\n" + kElements + "42\n" + menu("2") +
               "  attempt 0, quadratic: (42 % 1 + 0*0) % 1 = 0: empty, 42 stored\n"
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
               "  attempt 0, linear: (5 % 3 + 0) % 3 = 2: empty, 5 stored\n"
               "  table  0:--   1:--   2:5\n"
               "  next: key 2 of 2\n"
               "5\n" +
               menu("1") + "  attempt 0, linear: (5 % 3 + 0) % 3 = 2: taken by 5\n" + menu("1") +
               "  attempt 1, linear: (5 % 3 + 1) % 3 = 0: empty, 5 stored\n"
               "  table  0:5    1:--   2:5\n" +
               listing({5, -1, 5}) +
               "\n\n"
               "  key 5 in slot 2: 1 attempt\n"
               "    slot tried: 2\n"
               "    linear search: found in slot 2 after 1 probe\n"
               "    quadratic search: found in slot 2 after 1 probe\n"
               "  key 5 in slot 0: 2 attempts\n"
               "    slots tried: 2, 0\n"
               "    linear search: found in slot 2 after 1 probe\n"
               "    quadratic search: found in slot 2 after 1 probe\n"
               "  3 attempts in all, 1 of them found their slot taken\n"
               "  load factor 2/3 = 0.67\n",
           0, ""},
          {"answers left over", "3 1 4 1 1 2",
           kThreeSlots + "4\n" + menu("1") + kFourInSlotOne + listing({-1, 4, -1}) +
               oneKeySummary("4", "1", 3) +
               "  2 answers were left over after the table was complete:\n    1 2\n",
           0, ""},
          {"many answers left over, one of them long", "3 1 4 1 7 abcdefghijklmnopqrstuvwxyz 9 9",
           kThreeSlots + "4\n" + menu("1") + kFourInSlotOne + listing({-1, 4, -1}) +
               oneKeySummary("4", "1", 3) +
               "  4 answers were left over after the table was complete, the first three:\n"
               "    7 abcdefghijklmnopqrstuvwx... 9\n",
           0, ""},
          {"comments are neither echoed nor left over",
           "# three slots\n3 1 # one key\n4 1 # linear\n# the end\n",
           kThreeSlots + "4\n" + menu("1") + kFourInSlotOne + listing({-1, 4, -1}) +
               oneKeySummary("4", "1", 3),
           0, ""},
          {"the input ends at a key", "3 2 4 1",
           kSize + "3\n" + kCount + "2\n" + kElements + "4\n" + menu("1") + kFourInSlotOne +
               "  next: key 2 of 2\n",
           1, ended("key 2 of 2", "hashprobe-trace")},
          {"the input ends at an option", "3 2 4",
           kSize + "3\n" + kCount + "2\n" + kElements + "4\n" + kMenu, 1,
           ended("an option for key 1 of 2", "hashprobe-trace")},
          {"the input ends inside a word", "3 2 4 1 7 1",
           kSize + "3\n" + kCount + "2\n" + kElements + "4\n" + menu("1") + kFourInSlotOne +
               "  next: key 2 of 2\n7\n" + menu("1") +
               "  attempt 0, linear: (7 % 3 + 0) % 3 = 1: taken by 4\n" + kMenu,
           1, ended("an option for key 2 of 2", "hashprobe-trace")},
          {"UTF-16 stops the run before any answer",
           std::string("\xFF\xFE"
                       "3\0",
                       4),
           kSize, 1, kTraceUtf16LittleEndian},
          {"a byte-order mark is not echoed",
           "\xEF\xBB\xBF"
           "0 0",
           kSize + "0\n" + kCount + "0\n" + kElements + listing({}) +
               "\n\n  0 attempts in all, 0 of them found their slot taken\n"
               "  load factor: none, the table has no slots\n",
           0, ""},
      });
}

TEST(Trace, ShowsControlCharactersAndCutsLongWordsWhereACharacterBegins) {
  // Escape sequences that would clear the screen and set its title, DEL, a
  // word of 27 bytes whose 24-byte cut would fall inside its twelfth two-byte
  // character (so it is cut before it), and a word with a control byte.
  const std::string accents = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";  // six of them
  // The first odd word is refused as a key, the second is an invalid option that stores key 4
  // linearly, and the last three are left over. So one run brings control characters to the echo,
  // the summary and the list of leftover answers.
  const Outcome run = runInProcess(
      kTrace, "3 1 \x1b[2J 4 \x1b]0;x\x07 \x7f a" + accents + accents + "\xC3\xA9 ab\x01",
      MemoryConsole::kNoLimit);
  EXPECT_EQ(run.status, 0);
  // The doubled backslashes stand for single ones in the output: the expected text has the visible
  // code, not the escape byte.
  EXPECT_TRUE(contains(run.out, kElements + "\\x1B[2J\n" + kKeyRefused + "4\n" + kMenu +
                                    "\\x1B]0;x\\x07\n" + kInvalid));
  EXPECT_TRUE(contains(run.out, "    invalid option, taken as linear: \\x1B]0;x\\x07\n"));
  // The a, six accented characters and five more make 1 + 12 + 10 = 23 bytes. The next character
  // would take bytes 24 and 25, so the cut comes one byte short of the limit.
  EXPECT_TRUE(contains(run.out,
                       "  3 answers were left over after the table was complete:\n"
                       "    \\x7F a" +
                           accents + accents.substr(0, 10) + "... ab\\x01\n"));
  // Searches the whole output, so a raw byte printed somewhere other than in the lines checked
  // above fails the test too.
  EXPECT_FALSE(contains(run.out, "\x1b"));
  EXPECT_FALSE(contains(run.out, "\x7f"));
}

// The longest answer that the summary's lists show whole has 24 bytes, of
// ASCII or not; one more byte, and it is cut, in the trace and in practice,
// whole and arriving byte by byte.
TEST(Trace, ShowsAnAnswerOfTwentyFourBytesWholeInItsLists) {
  // Twelve characters of two bytes, 24 bytes in all. The literal is broken inside the last one,
  // but adjacent literals are joined into one string.
  const std::string accents(
      "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3"
      "\xA9");
  // One answer at the limit and one a byte over it, first in ASCII, then in two-byte characters.
  // With z added, the 24-byte cut falls exactly between two characters, so all twelve accented
  // ones stay.
  const struct {
    std::string answer;
    std::string shown;
  } answers[] = {{std::string(24, 'w'), std::string(24, 'w')},
                 {std::string(25, 'w'), std::string(24, 'w') + "..."},
                 {accents, accents},
                 {accents + "z", accents + "..."}};
  // Gives runPractice the same form as kTrace, so that one loop can run both.
  const Program practice{[](const Console& console) { return runPractice(console); },
                         HASHPROBE_TRACE_EXE};
  for (const auto& a : answers) {
    // Expected where the answer is given as the key's option; the one below is for the same answer
    // given after the table is complete.
    const std::string invalid = "    invalid option, taken as linear: " + a.shown + "\n";
    const std::string leftOver =
        "  1 answer was left over after the table was complete:\n    " + a.shown + "\n";
    // Every input sets up one slot and one key, 0, so the first attempt stores it whatever the
    // option. Practice also reads a slot after each option, hence the extra 0 in its inputs: after
    // the long answer when that is the option, before it when it is to be left over.
    const struct {
      const Program& program;
      std::string input;
      std::string listed;
    } runs[] = {{kTrace, "1 1 0 " + a.answer, invalid},
                {kTrace, "1 1 0 1 " + a.answer, leftOver},
                {practice, "1 1 0 " + a.answer + " 0", invalid},
                {practice, "1 1 0 1 0 " + a.answer, leftOver}};
    for (const auto& r : runs) {
      for (const std::size_t readSize : {MemoryConsole::kNoLimit, std::size_t{1}}) {
        const Outcome run = runInProcess(r.program, r.input, readSize);
        EXPECT_EQ(run.status, 0) << r.input;
        EXPECT_TRUE(contains(run.out, r.listed)) << r.input << "\n" << run.out;
      }
    }
  }
}

TEST(Trace, SaysWhereQuadraticProbingCirclesAndWhatToDoNext) {
  // Keys 0, 1 and 4 take every slot that quadratic probing reaches from home
  // slot 0 of 5; key 5 circles among them until it is answered with 1.
  std::string out = kSize + "5\n" + kCount + "4\n" + kElements;
  // The table after each of the three keys is stored, in the order of the loop below.
  const std::string pictures[] = {
      "  table  0:0    1:--   2:--   3:--   4:--\n",
      "  table  0:0    1:1    2:--   3:--   4:--\n",
      "  table  0:0    1:1    2:--   3:--   4:4\n",
  };
  // Counts the keys stored so far. It picks the picture and also gives the number of the next key:
  // with 0 stored before it, key 0 is followed by "key 2 of 4".
  int placed = 0;
  // Keys below 5 are their own home slots, so the one string serves as key, slot and stored value
  // in the line built from it.
  for (const char* key : {"0", "1", "4"}) {
    out += std::string(key) + "\n" + menu("1") + "  attempt 0, linear: (" + key +
           " % 5 + 0) % 5 = " + key + ": empty, " + key + " stored\n" + pictures[placed] +
           "  next: key " + std::to_string(placed + 2) + " of 4\n";
    ++placed;
  }
  // Attempt 3 gives 9 % 5 = 4, the slot that attempt 2 had already tried, and that brings the
  // hint. It names attempt 7 because linear attempts 4, 5 and 6 lead to slots 4, 0 and 1, all
  // taken, while 7 leads to slot 2; quadratic ones lead to 1, 0 and 1, so no answer helps sooner.
  // In the summary the linear search passes 0 and 1 and finds the key at its third probe, whereas
  // the quadratic one tries 0, 1, 4, 4, 1 and gives up.
  out += "5\n" + menu("2") + "  attempt 0, quadratic: (5 % 5 + 0*0) % 5 = 0: taken by 0\n" +
         menu("2") + "  attempt 1, quadratic: (5 % 5 + 1*1) % 5 = 1: taken by 1\n" + menu("2") +
         "  attempt 2, quadratic: (5 % 5 + 2*2) % 5 = 4: taken by 4\n" + menu("2") +
         "  attempt 3, quadratic: (5 % 5 + 3*3) % 5 = 4: taken by 4\n"
         "  slot 4 was tried before: quadratic probing from home slot 0\n"
         "  can reach slots 0, 1, 4\n"
         "  none of them is empty: answer 1 at attempt 7 to reach the empty slot 2\n"
         "  (attempts 4 to 6 find taken slots whatever the answer)\n" +
         // Said once per key: the next return to a tried slot passes in silence.
         menu("2") + "  attempt 4, quadratic: (5 % 5 + 4*4) % 5 = 1: taken by 1\n" + menu("1") +
         "  attempt 5, linear: (5 % 5 + 5) % 5 = 0: taken by 0\n" + menu("1") +
         "  attempt 6, linear: (5 % 5 + 6) % 5 = 1: taken by 1\n" + menu("1") +
         "  attempt 7, linear: (5 % 5 + 7) % 5 = 2: empty, 5 stored\n"
         "  table  0:0    1:1    2:5    3:--   4:4\n" +
         listing({0, 1, 5, -1, 4}) +
         "\n\n"
         "  key 0 in slot 0: 1 attempt\n"
         "    slot tried: 0\n"
         "    linear search: found in slot 0 after 1 probe\n"
         "    quadratic search: found in slot 0 after 1 probe\n"
         "  key 1 in slot 1: 1 attempt\n"
         "    slot tried: 1\n"
         "    linear search: found in slot 1 after 1 probe\n"
         "    quadratic search: found in slot 1 after 1 probe\n"
         "  key 4 in slot 4: 1 attempt\n"
         "    slot tried: 4\n"
         "    linear search: found in slot 4 after 1 probe\n"
         "    quadratic search: found in slot 4 after 1 probe\n"
         "  key 5 in slot 2: 8 attempts\n"
         "    slots tried: 0, 1, 4, 4, 1, 0, 1, 2\n"
         "    linear search: found in slot 2 after 3 probes\n"
         "    quadratic search: not found, gives up after 5 probes\n"
         "  11 attempts in all, 7 of them found their slot taken\n"
         "  load factor 4/5 = 0.80\n";

  // Eight options for key 5: five quadratic, the last of them after the hint, then three linear,
  // the last of which stores it.
  expectTranscripts(kTrace, {{"a key circles", "5 4 0 1 1 1 4 1 5 2 2 2 2 2 1 1 1", out, 0, ""}});

  // With an empty slot among those reached, the hint names the next
  // quadratic attempt to reach it: here four linear misses, then quadratic
  // attempts, the first of which returns to slot 1, while slot 4 is empty.
  const Outcome run =
      runInProcess(kTrace, "5 5 0 1 1 1 2 1 3 1 5 1 1 1 1 2 2 2 2", MemoryConsole::kNoLimit);
  EXPECT_EQ(run.status, 0);
  // Keys 0 to 3 leave only slot 4 empty. From home slot 0, quadratic attempts 5, 6 and 7 give 25 %
  // 5 = 0, 36 % 5 = 1 and 49 % 5 = 4, so attempt 7 is the first to get there.
  EXPECT_TRUE(contains(run.out,
                       "  attempt 4, quadratic: (5 % 5 + 4*4) % 5 = 1: taken by 1\n"
                       "  slot 1 was tried before: quadratic probing from home slot 0\n"
                       "  can reach slots 0, 1, 4\n"
                       "  answer 2 at attempt 7 to reach the empty slot 4\n" +
                           kMenu));
  // This wording belongs to the other form of the hint, for when no slot in reach is empty.
  EXPECT_FALSE(contains(run.out, "none of them"));
  // The run follows the advice, so the attempt that the hint named must really find the slot
  // empty.
  EXPECT_TRUE(contains(run.out, "  attempt 7, quadratic: (5 % 5 + 7*7) % 5 = 4: empty"));
}

TEST(Trace, AtATerminalEchoesOnlyAnswersTypedAheadAndWaitsForNothingMore) {
  // Typed one answer at a time (each read after its prompt), the terminal
  // shows every answer: nothing is echoed. Typed on one line (the first read
  // brings them all), every answer after the first stood at the terminal
  // before its prompt, so it is echoed after it. Either way, once the table
  // is listed, the program ends rather than wait for answers that nobody
  // will type.
  const std::string input = "3 1 4 1 1 2";
  // Common to both ways of typing. It ends with the summary and has no lines about leftover
  // answers, although 1 and 2 still follow in the input.
  const std::string rest = kFourInSlotOne + listing({-1, 4, -1}) + oneKeySummary("4", "1", 3);
  struct Case {
    std::size_t readSize;
    std::string out;
  };
  // With reads of one byte no answer appears in the output. When a single read brings everything,
  // the 3 is still not echoed, as it was read after its own prompt, but the count, the key and the
  // option are.
  for (const Case& c : {Case{1, kSize + kCount + kElements + kMenu + rest},
                        Case{MemoryConsole::kNoLimit,
                             kSize + kCount + "1\n" + kElements + "4\n" + menu("1") + rest}}) {
    SCOPED_TRACE(testing::Message() << "reads of " << c.readSize);
    MemoryConsole memory;
    memory.input = input;
    memory.readSize = c.readSize;
    Console console = memory.console();
    // Set on the test's own Console before the run starts; the memory behind it still supplies the
    // input and collects the output.
    console.inputIsTerminal = true;
    EXPECT_EQ(runTrace(console), 0);
    EXPECT_EQ(memory.out, c.out);
    // Read up to the blank after the last option, and no further.
    if (c.readSize == 1) {
      // Eight bytes: the blank has to be read to know that the option 1 is over, and the 1 and 2
      // behind it stay unread. This is checked only for single-byte reads, since one large read
      // takes the whole input at once.
      EXPECT_EQ(memory.taken, std::string("3 1 4 1 ").size());
    }
  }
}

}  // namespace

// Practice and exercises: the verdict on a slot guessed, practice as the
// trace with only its own lines added, and exercises that keep what they
// promise and never change.

#include "practice.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "exercise.h"
#include "explain.h"
#include "hashtable.h"
#include "memory_console.h"
#include "probing.h"
#include "texts.h"
#include "trace.h"
#include "transcripts.h"

namespace {

/*** The verdict ***/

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

/*** Practice beside the trace ***/

int runPracticeAlone(const Console& console) { return runPractice(console); }

const Program kPractice{runPracticeAlone, HASHPROBE_TRACE_EXE, "--practice"};

// The lines that practice adds to the trace: its prompts (with the answer
// echoed after them), refusals and verdicts, and its summary.
std::string withoutPracticeLines(const std::string& out) {
  static const std::regex kOwn(
      "  Type \\? at a slot question to see the rule for that attempt\\.\n"
      "|  attempt [0-9]+, (linear|quadratic): which slot\\? [^\n]*\n"
      "|  The slot must be a whole number\\.\n|  The slots are 0 to [0-9]+\\.\n"
      "|  home slot [0-9]+ % [^\n]*\n"
      "|  right: slot [0-9]+\n|  not slot [^\n]*\n"
      "|  your slots: [0-9]+ of [0-9]+ right\n(    [^\n]*\n)*");
  return std::regex_replace(out, kOwn, "");
}

// A dialogue and its answers, made up: the trace's, and practice's, which
// has a slot after every option, sometimes a refused word first.
struct Dialogue {
  std::string traced;
  std::string practised;
  int attempts = 0;
  int right = 0;
};

Dialogue makeDialogue(std::mt19937& random) {
  const auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Dialogue made;
  const int size = pick(1, 20);
  const int count = pick(0, size);
  std::vector<int> table(static_cast<std::size_t>(size), -1);
  const auto add = [&made](const std::string& both) {
    made.traced += both + " ";
    made.practised += both + " ";
  };
  add(std::to_string(size) + " " + std::to_string(count));
  for (int k = 0; k < count; ++k) {
    const int key = pick(0, 999);
    add(std::to_string(key));
    for (int attempt = 0;; ++attempt) {
      // Past a few attempts every option is 1, which reaches an empty slot.
      const int choice = attempt > 12 ? 0 : pick(0, 5);
      const bool quadratic = choice >= 3;
      add(choice == 2 ? "x" : quadratic ? "2" : "1");
      const int home = key % size;
      const int slot = quadratic ? (home + attempt * attempt) % size : (home + attempt) % size;
      // Sometimes first a word that is no slot, one below 0, or a call for the rule.
      const char* const notSlots[] = {"no ", "-1 ", "? ", "help "};
      if (pick(0, 4) == 0) made.practised += notSlots[pick(0, 3)];
      const int guess = pick(0, 2) == 0 ? pick(0, 25) : slot;
      made.practised += std::to_string(guess) + " ";
      ++made.attempts;
      made.right += guess == slot ? 1 : 0;
      if (table[static_cast<std::size_t>(slot)] == -1) {
        table[static_cast<std::size_t>(slot)] = key;
        break;
      }
    }
  }
  return made;
}

TEST(Practice, AddsOnlyItsOwnLinesToTheTrace) {
  std::mt19937 random(20261224);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same runs each time
  for (int run = 0; run < 200; ++run) {
    const Dialogue dialogue = makeDialogue(random);
    const Outcome traced = runInProcess(kTrace, dialogue.traced, MemoryConsole::kNoLimit);
    const Outcome practised = runInProcess(kPractice, dialogue.practised, 7);
    ASSERT_EQ(practised.status, 0) << dialogue.practised << practised.err;
    EXPECT_EQ(withoutPracticeLines(practised.out), traced.out) << dialogue.practised;
    const std::string verdict = "  your slots: " + std::to_string(dialogue.right) + " of " +
                                std::to_string(dialogue.attempts) + " right\n";
    EXPECT_NE(practised.out.find(verdict), std::string::npos) << dialogue.practised;
    // Keys of up to three digits and slots answered of up to two: a
    // classroom's runs, whose every line fits 79 columns.
    std::size_t start = 0;
    for (std::size_t end = practised.out.find('\n'); end != std::string::npos;
         start = end + 1, end = practised.out.find('\n', start)) {
      EXPECT_LE(end - start, 79U) << practised.out.substr(start, end - start);
    }
  }
}

const std::string kInvitation = "  Type ? at a slot question to see the rule for that attempt.\n";

// The summary of a table of one slot whose one key, 0, is in it.
const std::string kOneKeyInOneSlot = listing({0}) +
                                     "\n\n  key 0 in slot 0: 1 attempt\n    slot tried: 0\n"
                                     "    linear search: found in slot 0 after 1 probe\n"
                                     "    quadratic search: found in slot 0 after 1 probe\n"
                                     "  1 attempt in all, 0 of them found their slot taken\n"
                                     "  load factor 1/1 = 1.00\n";

TEST(Practice, AsksForEverySlotAndSaysWhenTheInputEnds) {
  const std::string oneSlotOneKey =
      kSize + "1\n" + kCount + "1\n" + kElements + "0\n" + kMenu + "1\n" + kInvitation;
  const std::string keyZeroStored =
      "  attempt 0, linear: which slot? 0\n  right: slot 0\n"
      "  attempt 0, linear: (0 % 1 + 0) % 1 = 0: empty, 0 stored\n"
      "  table  0:0\n";
  expectTranscripts(
      kPractice,
      {
          {"a word that is no slot, and a slot below 0, then the slot", "1 1 0 1 x -1 0",
           oneSlotOneKey +
               "  attempt 0, linear: which slot? x\n  The slot must be a whole number.\n"
               "  attempt 0, linear: which slot? -1\n  The slots are 0 to 0.\n" +
               keyZeroStored + kOneKeyInOneSlot + "  your slots: 1 of 1 right\n",
           0, ""},
          {"the rule asked for, as ? and as help", "1 1 0 1 ? HELP 0",
           oneSlotOneKey +
               "  attempt 0, linear: which slot? ?\n"
               "  home slot 0 % 1 = 0; attempt 0, linear: (0 + 0) % 1\n"
               "  attempt 0, linear: which slot? HELP\n"
               "  home slot 0 % 1 = 0; attempt 0, linear: (0 + 0) % 1\n" +
               keyZeroStored + kOneKeyInOneSlot +
               "  your slots: 1 of 1 right\n    rule asked for: 2\n",
           0, ""},
          {"a slot equal to the table size is no slot of the table", "5 1 4 1 5",
           kSize + "5\n" + kCount + "1\n" + kElements + "4\n" + kMenu + "1\n" + kInvitation +
               "  attempt 0, linear: which slot? 5\n  not slot 5: the slots are 0 to 4\n"
               "  attempt 0, linear: (4 % 5 + 0) % 5 = 4: empty, 4 stored\n"
               "  table  0:--   1:--   2:--   3:--   4:4\n" +
               listing({-1, -1, -1, -1, 4}) +
               "\n\n  key 4 in slot 4: 1 attempt\n    slot tried: 4\n"
               "    linear search: found in slot 4 after 1 probe\n"
               "    quadratic search: found in slot 4 after 1 probe\n"
               "  1 attempt in all, 0 of them found their slot taken\n"
               "  load factor 1/5 = 0.20\n  your slots: 0 of 1 right\n"
               "    key 4, attempt 0: 5, not 4 (no slot of the table)\n"
               "    no slot of the table: 1\n",
           0, ""},
          {"the input ends where a slot is due: the score so far", "5 2 7 1 3 12 3",
           kSize + "5\n" + kCount + "2\n" + kElements + "7\n" + kMenu + "1\n" + kInvitation +
               "  attempt 0, linear: which slot? 3\n"
               "  not slot 3: one slot off; attempt 0 probes (2 + 0) % 5\n"
               "  attempt 0, linear: (7 % 5 + 0) % 5 = 2: empty, 7 stored\n"
               "  table  0:--   1:--   2:7    3:--   4:--\n  next: key 2 of 2\n12\n" +
               kMenu + "3\n" + kInvalid + "  attempt 0, linear: which slot? \n" +
               "  your slots so far: 0 of 1 right\n"
               "    key 7, attempt 0: 3, not 2 (one slot off)\n"
               "    one slot off: 1\n",
           1, ended("a slot for key 2 of 2", "hashprobe-trace")},
      });
}

// A read that fails where a slot is due ends the run with the score so far,
// said before the line that says why.
TEST(Practice, GivesTheScoreSoFarWhenTheInputCannotBeRead) {
  MemoryConsole memory;
  memory.input = "1 1 0 1";
  memory.readError = EIO;
  ASSERT_EQ(runPractice(memory.console()), 1);
  EXPECT_EQ(memory.out, kSize + "1\n" + kCount + "1\n" + kElements + "0\n" + kMenu + "1\n" +
                            kInvitation + "  attempt 0, linear: which slot? \n" +
                            "  your slots so far: 0 of 0 right\n");
  EXPECT_EQ(memory.err, std::string("hashprobe-trace: the input could not be read: ") +
                            std::strerror(EIO) + ".\n");
  // With a slot answered before the read failed, where key 1's slot is due,
  // its score.
  MemoryConsole answered;
  answered.input = "2 2 0 1 0 1 1";
  answered.readError = EIO;
  ASSERT_EQ(runPractice(answered.console()), 1);
  const std::string end = "next: key 2 of 2\n1\n" + kMenu +
                          "1\n  attempt 0, linear: which slot? \n" +
                          "  your slots so far: 1 of 1 right\n";
  EXPECT_EQ(answered.out.substr(answered.out.size() - end.size()), end) << answered.out;
}

// The tally's lines, at their widest in a classroom's runs: a table of 20
// slots, a key of five digits, an attempt number of two, and each kind of
// mistake with the largest guess it can have.
TEST(Practice, SaysWhereEachWrongSlotWasWithinSeventyNineColumns) {
  tsize = 20;
  const struct {
    Mistake mistake;
    std::int64_t guess;
  } widest[] = {{Mistake::PastTheLastSlot, 19 + 99 * 99},
                {Mistake::FromTheLastSlotTried, 19},
                {Mistake::OtherMethod, 19},
                {Mistake::NoSuchSlot, 2147483647},
                {Mistake::Quotient, 19},
                {Mistake::AttemptBefore, 19},
                {Mistake::OneOff, 19},
                {Mistake::Other, 19}};
  for (const auto& w : widest) {
    const Sentence said = wrongGuessSentence(99999, 99, w.guess, 18, w.mistake);
    EXPECT_LE(4 + said.text().size(), 79U) << said.text();
  }
}

/*** Exercises ***/

TEST(Exercise, HasTheTableAndKeysItPromises) {
  std::vector<std::int32_t> numbers;
  for (std::int32_t n = kFirstExercise; n <= 3000; ++n) numbers.push_back(n);
  for (std::int32_t n = kLastExercise; n > kLastExercise - 1000; --n) numbers.push_back(n);
  for (const std::int32_t n : numbers) {
    const GivenAnswers exercise = makeExercise(n);
    ASSERT_GE(exercise.size, 7) << n;
    ASSERT_LE(exercise.size, 13) << n;
    ASSERT_GE(exercise.count, (exercise.size + 1) / 2) << n;
    ASSERT_LE(exercise.count, exercise.size - 2) << n;
    std::set<std::int32_t> distinct(exercise.keys, exercise.keys + exercise.count);
    ASSERT_EQ(distinct.size(), static_cast<std::size_t>(exercise.count)) << n;
    ASSERT_GE(*distinct.begin(), 0) << n;
    ASSERT_LE(*distinct.rbegin(), 99) << n;
    // Placed by linear probing alone.
    std::vector<int> table(static_cast<std::size_t>(exercise.size), -1);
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

// An exercise's answers stand where typed ones would, at a terminal too,
// and the rest of the run is the run of the same answers typed.
TEST(Exercise, GivesItsAnswersAsIfTheyHadBeenTyped) {
  const GivenAnswers exercise = makeExercise(3);
  std::string typed = std::to_string(exercise.size) + " " + std::to_string(exercise.count);
  std::string options;
  std::vector<int> table(static_cast<std::size_t>(exercise.size), -1);
  for (std::int32_t i = 0; i < exercise.count; ++i) {
    typed += " " + std::to_string(exercise.keys[i]);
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
                        static const GivenAnswers e = makeExercise(3);
                        return runTrace(console, &e);
                      },
                      HASHPROBE_TRACE_EXE};
  const Outcome fromExercise = runInProcess(given, options, 3);
  const Outcome fromTyping = runInProcess(kTrace, typed, MemoryConsole::kNoLimit);
  EXPECT_EQ(fromExercise.out, fromTyping.out);
  const Outcome atTerminal = runInProcess(given, options, MemoryConsole::kNoLimit, true);
  EXPECT_EQ(atTerminal.out.substr(0, (kSize + "9\n" + kCount + "5\n" + kElements + "72\n").size()),
            kSize + "9\n" + kCount + "5\n" + kElements + "72\n");
}

}  // namespace

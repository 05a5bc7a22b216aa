// Practice and exercises: practice as the trace with only its own lines
// added, and exercises that keep what they promise and never change. The
// verdict on a slot guessed is in verdict_test.cpp.

#include "trace/practice.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "core/exercise.h"
#include "core/explain.h"
#include "core/hashtable.h"
#include "core/probing.h"
#include "memory_console.h"
#include "page/lesson.h"
#include "texts.h"
#include "trace/trace.h"
#include "transcripts.h"

namespace {

/*** Practice beside the trace ***/

int runPracticeAlone(const Console& console) { return runPractice(console); }

const Program kPractice{runPracticeAlone, HASHPROBE_TRACE_EXE, "--practice"};

// The lines that practice adds to the trace: its prompts (with the answer
// echoed after them), refusals and verdicts, and its summary.
std::string withoutPracticeLines(const std::string& out) {
  static const std::regex kOwn(
      "  Type \\? at a slot question to see the rule, or q to stop and see your score\\.\n"
      "|  attempt [0-9]+, (linear|quadratic): which slot\\? [^\n]*\n"
      "|  The slot must be a whole number\\.\n|  The slots are 0 to [0-9]+\\.\n"
      "|  home slot [0-9]+ % [^\n]*\n"
      "|  right: slot [0-9]+\n|  not slot [^\n]*\n(    [^\n]*\n)*"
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

const std::string kInvitation =
    "  Type ? at a slot question to see the rule, or q to stop and see your score.\n";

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
          {"numbers past 32 bits, of either sign and longer than what is kept of them, are "
           "numbers too, unlike a sign alone or digits with a letter after them",
           "1 1 0 1 99999999999 -99999999999 + 12a 1234567890123456789012345678 "
           "1234567890123456789012345x 0",
           oneSlotOneKey +
               "  attempt 0, linear: which slot? 99999999999\n  The slots are 0 to 0.\n"
               "  attempt 0, linear: which slot? -99999999999\n  The slots are 0 to 0.\n"
               "  attempt 0, linear: which slot? +\n  The slot must be a whole number.\n"
               "  attempt 0, linear: which slot? 12a\n  The slot must be a whole number.\n"
               "  attempt 0, linear: which slot? 1234567890123456789012345678\n"
               "  The slots are 0 to 0.\n"
               "  attempt 0, linear: which slot? 1234567890123456789012345x\n"
               "  The slot must be a whole number.\n" +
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
          {"the rule of a quadratic attempt, with its square", "1 1 0 2 ? 0",
           kSize + "1\n" + kCount + "1\n" + kElements + "0\n" + kMenu + "2\n" + kInvitation +
               "  attempt 0, quadratic: which slot? ?\n"
               "  home slot 0 % 1 = 0; attempt 0, quadratic: (0 + 0*0) % 1\n"
               "  attempt 0, quadratic: which slot? 0\n  right: slot 0\n"
               "  attempt 0, quadratic: (0 % 1 + 0*0) % 1 = 0: empty, 0 stored\n"
               "  table  0:0\n" +
               kOneKeyInOneSlot + "  your slots: 1 of 1 right\n    rule asked for: 1\n",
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

// q or quit at a slot question, in any case, ends the run as the input's
// end does, with the score so far, but with status 0 and nothing said on
// standard error: the student asked for it.
TEST(Practice, StopsWithTheScoreSoFarWhenAsked) {
  const std::string firstKeyStored =
      kSize + "5\n" + kCount + "2\n" + kElements + "7\n" + kMenu + "1\n" + kInvitation +
      "  attempt 0, linear: which slot? 3\n"
      "  not slot 3: one slot off; attempt 0 probes (2 + 0) % 5\n"
      "  attempt 0, linear: (7 % 5 + 0) % 5 = 2: empty, 7 stored\n"
      "  table  0:--   1:--   2:7    3:--   4:--\n  next: key 2 of 2\n12\n" +
      kMenu + "1\n";
  const std::string scoreSoFar =
      "  your slots so far: 0 of 1 right\n"
      "    key 7, attempt 0: 3, not 2 (one slot off)\n"
      "    one slot off: 1\n";
  const auto stoppedBy = [&](const char* stop) {
    return Case{stop, std::string("5 2 7 1 3 12 1 ") + stop + " 3 1",
                firstKeyStored + "  attempt 0, linear: which slot? " + stop + "\n" + scoreSoFar, 0,
                ""};
  };
  expectTranscripts(
      kPractice,
      {stoppedBy("q"),
       stoppedBy("Q"),
       stoppedBy("quit"),
       stoppedBy("QuIt"),
       {"words near them are no slots", "5 2 7 1 3 12 1 qu quits ?q 2",
        firstKeyStored + "  attempt 0, linear: which slot? qu\n" +
            "  The slot must be a whole number.\n" + "  attempt 0, linear: which slot? quits\n" +
            "  The slot must be a whole number.\n" + "  attempt 0, linear: which slot? ?q\n" +
            "  The slot must be a whole number.\n" +
            "  attempt 0, linear: which slot? 2\n  right: slot 2\n" +
            "  attempt 0, linear: (12 % 5 + 0) % 5 = 2: taken by 7\n" + kMenu + "\n" +
            "  your slots so far: 1 of 2 right\n" +
            "    key 7, attempt 0: 3, not 2 (one slot off)\n    one slot off: 1\n",
        1, ended("an option for key 2 of 2", "hashprobe-trace")}});
}

// The page of practice stops there too, with its status, and says so
// where the run ended, with the score so far.
TEST(Practice, StopsItsPageWhenAsked) {
  MemoryConsole memory;
  memory.input = "5 2 7 1 3 12 1 q";
  ASSERT_EQ(runLesson(memory.console(), {nullptr, 0, 0, nullptr, true, Paper::Letter}), 0);
  EXPECT_EQ(memory.err, "");
  const std::string& page = memory.out;
  const std::size_t end = page.find("<section id=\"ended\">");
  ASSERT_NE(end, std::string::npos) << page;
  EXPECT_NE(page.find("No attempt was made: you stopped the run first."), std::string::npos)
      << page;
  EXPECT_NE(page.find("You stopped the run at key 2 of 2.", end), std::string::npos) << page;
  EXPECT_NE(page.find("so far", end), std::string::npos) << page;
}

// Practice of exercise `number` (0: the input's table), given `method` for
// every option or not, on `answers`.
Outcome practiseExercise(std::int32_t number, const std::string& answers, const Probing* method) {
  GivenAnswers given = number > 0 ? makeExercise(number) : GivenAnswers{};
  given.methodGiven = method != nullptr;
  given.method = method != nullptr ? *method : Probing::Linear;
  MemoryConsole memory;
  memory.input = answers;
  const int status = runPractice(memory.console(), &given, number);
  return {memory.out, memory.err, status};
}

// Each reason as practice gives it, where the attempt before may have used
// the other method, and how the tally counts it.
TEST(Practice, GivesTheReasonOfTheAttemptsAsTheyWereProbed) {
  const Probing linear = Probing::Linear;
  struct Reason {
    const char* name;
    std::int32_t exercise;
    const Probing* method;
    std::string answers;
    const char* verdict;
    const char* tally;
  };
  // Exercise 3: keys 72, 7, 61, 70 and 88 into 9 slots; 70 is stored in
  // slot 2 by a quadratic attempt 2, and so 88 at its attempt 3, linear,
  // in slot 1. Exercise 37: keys 63, 88, 39, 15 and 25 into 8 slots.
  const std::string fourKeysOfThree = "1 0 1 7 1 7 1 8 1 7 1 8 2 2 ";
  const std::string eightyEight = fourKeysOfThree + "1 7 1 8 2 2 1 ";
  const Reason reasons[] = {
      {"counted on from a linear slot before, one slot off", 37, &linear, "7 0 7 0 1 7 0 1 2 1 2 4",
       "  not slot 4: one slot off; attempt 2 probes (1 + 2) % 8\n", "    one slot off: 1\n"},
      {"where attempt 2 would have gone by the method of attempt 3", 3, nullptr,
       eightyEight + "0 q", "  not slot 0: one slot off; attempt 3 probes (7 + 3) % 9\n",
       "    one slot off: 1\n"},
      {"where attempt 2 went, by the other method", 3, nullptr, eightyEight + "2 q",
       "  not slot 2: that is where attempt 2 goes; step 3 from the home slot\n",
       "    the slot of the attempt before: 1\n"},
      {"the key itself", 3, nullptr, "1 72 1 q",
       "  not slot 72: the slot is the key's remainder, 72 % 9 = 0, not the key\n",
       "    the key for its slot: 1\n"},
      {"the quotient, after attempt 0, with its step", 3, nullptr, fourKeysOfThree + "1 7 1 1 1 q",
       "  not slot 1: the home slot is 88 % 9 = 7, not 88 / 9 = 9;\n"
       "    attempt 1 probes (7 + 1) % 9 = 8\n",
       "    the quotient for the home slot: 1\n"},
      // Key 100 of 11: home slot 1, quotient 9, and 9 + 2 wraps to slot 0.
      {"the quotient, past the last slot with its step", 0, nullptr,
       "11 3 1 1 1 2 1 2 100 1 1 1 2 1 0",
       "  not slot 0: the home slot is 100 % 11 = 1, not 100 / 11 = 9;\n"
       "    attempt 2 probes (1 + 2) % 11 = 3\n",
       "    key 100, attempt 2: 0, not 3 (the quotient for the home slot)\n"
       "    the quotient for the home slot: 1\n"},
  };
  for (const Reason& reason : reasons) {
    const Outcome run = practiseExercise(reason.exercise, reason.answers, reason.method);
    EXPECT_EQ(run.status, 0) << reason.name << run.err;
    EXPECT_TRUE(contains(run.out, reason.verdict)) << reason.name << "\n" << run.out;
    EXPECT_TRUE(contains(run.out, reason.tally)) << reason.name << "\n" << run.out;
  }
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
                {Mistake::KeyItself, 99999},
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

}  // namespace

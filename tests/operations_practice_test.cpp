// hashprobe-trace --practice --operations: the questions before every probe
// on the worked example of the README (13 slots, linear: insert 48 70 44
// 20; delete 70; search 44; insert 57; search 31), each kind of answer
// right and wrong, its words and its tally, the rules at "?", refusals,
// and the early ends.

#include "trace/operations_practice.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/hashtable.h"
#include "core/operations_exercise.h"
#include "memory_console.h"

namespace {

OperationsExercise workedExample() {
  return {13,
          8,
          {{Verb::Insert, 48},
           {Verb::Insert, 70},
           {Verb::Insert, 44},
           {Verb::Insert, 20},
           {Verb::Delete, 70},
           {Verb::Search, 44},
           {Verb::Insert, 57},
           {Verb::Search, 31}}};
}

// Every answer right: for each probe its slot and its choice, and after an
// s the slot stored in. Positions named below are indexes into it.
const std::vector<std::string> kRight = {
    "9", "s", "9",                                // insert 48: 0-2
    "5", "s", "5",                                // insert 70: 3-5
    "5", "g", "6", "s", "6",                      // insert 44: 6-10
    "7", "s", "7",                                // insert 20: 11-13
    "5", "f",                                     // delete 70: 14-15
    "5", "g", "6", "f",                           // search 44: 16-19
    "5", "g", "6", "g", "7", "g", "8", "s", "5",  // insert 57: 20-28
    "5", "g", "6", "g", "7", "g", "8", "n"};      // search 31: 29-36

struct Ran {
  int status;
  std::string out;
  std::string err;
};

Ran practise(const std::vector<std::string>& answers) {
  std::string input;
  for (const std::string& answer : answers) input += answer + "\n";
  MemoryConsole memory;
  memory.input = input;
  const Console console = memory.console();
  static const OperationsExercise example = workedExample();
  const int status = runGivenOperationsPractice(console, Probing::Linear, 12, example);
  return {status, memory.out, memory.err};
}

std::vector<std::string> with(std::size_t at, const std::string& answer) {
  std::vector<std::string> answers = kRight;
  answers[at] = answer;
  return answers;
}

void expectWithinWidth(const std::string& out) {
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    EXPECT_LE(end - start, 79U) << out.substr(start, end - start);
    start = end + 1;
  }
}

TEST(OperationsPractice, RightAnswersScoreEverySlotAndChoiceAndEndAsTheRulesSay) {
  const Ran ran = practise(kRight);
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(ran.out.find("  not "), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("  slots: 16 of 16 right; choices: 21 of 21 right\n"), std::string::npos)
      << ran.out;
  EXPECT_NE(ran.out.find("  table  0:--   1:--   2:--   3:--   4:--   5:57   6:44   7:20   "
                         "8:--   9:48\n        10:--  11:--  12:--\n\n"),
            std::string::npos);
  // Each probe's line of the trace comes after its questions.
  EXPECT_NE(ran.out.find("  stored in which slot? 5\n  right: slot 5\n"
                         "  attempt 3, linear: (57 % 13 + 3) % 13 = 8: empty;\n"
                         "    57 goes into the tombstone at slot 5\n"),
            std::string::npos)
      << ran.out;
  expectWithinWidth(ran.out);
}

// One answer wrong of each kind costs that answer alone, says its reason
// and is tallied by its kind.
TEST(OperationsPractice, EachWrongAnswerIsMarkedWithItsReasonAndTallied) {
  struct Case {
    std::size_t at;
    const char* answer;
    const char* verdict;
    const char* score;
    const char* tally;
  } const cases[] = {
      {17, "n", "  not n: a search goes on past a tombstone\n",
       "slots: 16 of 16 right; choices: 20 of 21 right", "    stopped at a tombstone: 1\n"},
      {21, "s", "  not s: the search for 57 is not over: 57 might be further on\n",
       "slots: 16 of 16 right; choices: 20 of 21 right",
       "    stored before the search was over: 1\n"},
      {28, "8", "  not slot 8: 57 goes into the first tombstone the search passed, slot 5\n",
       "slots: 16 of 16 right; choices: 20 of 21 right",
       "    stored past the first tombstone: 1\n"},
      {32, "n", "  not n: a slot holding another key is passed, not the end\n",
       "slots: 16 of 16 right; choices: 20 of 21 right", "    stopped at another key: 1\n"},
      {15, "g", "  not g: slot 5 holds 70: found\n",
       "slots: 16 of 16 right; choices: 20 of 21 right", "    other choices wrong: 1\n"},
      {19, "n", "  not n: slot 6 holds 44: found\n",
       "slots: 16 of 16 right; choices: 20 of 21 right", "    other choices wrong: 1\n"},
      {36, "g", "  not g: slot 8 is empty: the search is over, not found\n",
       "slots: 16 of 16 right; choices: 20 of 21 right", "    other choices wrong: 1\n"},
      {7, "f", "  not f: slot 5 holds 70, not 44: the search goes on\n",
       "slots: 16 of 16 right; choices: 20 of 21 right", "    other choices wrong: 1\n"},
      {6, "7", "  not slot 7", "slots: 15 of 16 right; choices: 21 of 21 right",
       "    other slots: 1\n"},
      {0, "3", "  not slot 3", "slots: 15 of 16 right; choices: 21 of 21 right",
       "    the quotient for the home slot: 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verdict);
    const Ran ran = practise(with(c.at, c.answer));
    EXPECT_EQ(ran.status, 0);
    EXPECT_NE(ran.out.find(c.verdict), std::string::npos) << ran.out;
    EXPECT_NE(ran.out.find(std::string("  ") + c.score + "\n" + c.tally), std::string::npos)
        << ran.out;
    // The run goes on as the rules say: the table is the rules' whatever the answers.
    EXPECT_NE(ran.out.find("5:57   6:44   7:20   8:--   9:48\n"), std::string::npos);
    expectWithinWidth(ran.out);
  }
}

}  // namespace

// "?" at a question shows its rule and asks again; a word that is no answer
// is refused and asked again; neither is marked.
TEST(OperationsPractice, RulesAndRefusalsAskAgain) {
  struct Case {
    std::size_t at;  // the answer put before kRight's answer there
    const char* answer;
    const char* said;
  } const cases[] = {
      {17, "?",
       "  slot 5 is a tombstone: the search goes on, and an insert keeps the first one\n"
       "  what now? go on, found, or not found (g, f, n) g\n"},
      {15, "?",
       "  slot 5 holds 70: the search has found it, and a delete makes its slot a\n"
       "    tombstone\n"},
      {35, "?", "  home slot 31 % 13 = 5; attempt 3, linear: (5 + 3) % 13\n"},
      {28, "?", "  57 goes into the first tombstone the search passed, or, if it passed none,\n"},
      {17, "s", "  The answer must be g, f or n.\n"},
      {7, "n", "  The answer must be g, f, s or c.\n"},
      {6, "x", "  The slot must be a whole number.\n"},
      {6, "-1", "  The slots are 0 to 12.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    std::vector<std::string> answers = kRight;
    answers.insert(answers.begin() + static_cast<std::ptrdiff_t>(c.at), c.answer);
    const Ran ran = practise(answers);
    EXPECT_EQ(ran.status, 0);
    EXPECT_NE(ran.out.find(c.said), std::string::npos) << ran.out;
    const bool help = std::string(c.answer) == "?";
    EXPECT_EQ(ran.out.find("rule asked for: 1\n") != std::string::npos, help);
    EXPECT_NE(ran.out.find("  slots: 16 of 16 right; choices: 21 of 21 right\n"),
              std::string::npos);
  }
}

// q stops the run with its score so far, and status 0; an input that ends
// at a question ends it with the score so far, and status 1.
TEST(OperationsPractice, AnEarlyEndHasTheScoreSoFar) {
  std::vector<std::string> stopped(kRight.begin(), kRight.begin() + 8);
  stopped.emplace_back("q");
  const Ran stop = practise(stopped);
  EXPECT_EQ(stop.status, 0);
  EXPECT_EQ(stop.err, "");
  EXPECT_NE(stop.out.find("which slot? q\n  so far, slots: 3 of 3 right; choices: 5 of 5 right\n"),
            std::string::npos)
      << stop.out;
  const struct {
    std::size_t answers;
    const char* due;
    const char* score;
  } ends[] = {
      {8, "the slot of a probe", "3 of 3 right; choices: 5 of 5 right"},
      {9, "a choice at a probe", "4 of 4 right; choices: 5 of 5 right"},
      {2, "the slot to store in", "1 of 1 right; choices: 1 of 1 right"},
  };
  for (const auto& end : ends) {
    const Ran ran =
        practise({kRight.begin(), kRight.begin() + static_cast<std::ptrdiff_t>(end.answers)});
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err,
              std::string("hashprobe-trace: the input ended before ") + end.due + " was given.\n");
    EXPECT_NE(ran.out.find(std::string(" \n  so far, slots: ") + end.score + "\n"),
              std::string::npos)
        << ran.out;
  }
}

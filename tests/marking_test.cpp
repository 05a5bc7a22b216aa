// hashprobe-mark's marking, in-process: every answer key marked full, a
// slot changed costing exactly that slot, and one method for a whole run
// doing what options all given in the input do.

#include "mark/marking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/exercise.h"
#include "core/explain.h"
#include "core/hashtable.h"
#include "core/operations.h"
#include "core/probing.h"
#include "mark/report.h"
#include "memory_console.h"
#include "sheet/format.h"
#include "sheet/operations_sheet.h"
#include "sheet/worksheet.h"
#include "trace/practice.h"
#include "trace/trace.h"

namespace {

std::string sheetOf(std::int32_t exercise, Probing method, bool filledIn) {
  return writtenThrough([&](Output& output) { writeSheet(output, exercise, 0, method, filledIn); });
}

SheetMark marked(const std::string& sheet,
                 const MarkingGiven& given = {0, false, Probing::Linear, false, 0}) {
  MemoryConsole memory;
  memory.input = sheet;
  SheetMark mark{};
  markSheet(memory.console(), given, mark);
  return mark;
}

// The items to be had: each attempt's slot, and a left-out key's none.
std::int32_t itemsOf(std::int32_t exercise, Probing method) {
  const GivenAnswers set = exerciseSet(exercise, 0, method);
  tsize = set.size;
  Solution answer{};
  solve(answer, set.keys, set.count, method);
  std::int32_t items = 0;
  for (std::int32_t i = 0; i < set.count; ++i) {
    items += answer.attempts[i] + (answer.leftOut[i] ? 1 : 0);
  }
  return items;
}

TEST(Marking, GivesEveryAnswerKeyFullMarks) {
  EXPECT_EQ(itemsOf(17, Probing::Quadratic), 23);  // 22 slots and key 6's none
  for (std::int32_t exercise = 1; exercise <= 2000; ++exercise) {
    for (const Probing method : {Probing::Linear, Probing::Quadratic}) {
      const SheetMark mark = marked(sheetOf(exercise, method, true));
      ASSERT_EQ(mark.status, SheetMark::Status::Marked) << exercise;
      EXPECT_EQ(mark.exercise, exercise);
      EXPECT_EQ(mark.method, method);
      EXPECT_EQ(mark.slots, itemsOf(exercise, method)) << exercise;
      EXPECT_EQ(mark.slotsRight, mark.slots) << exercise;
      EXPECT_EQ(mark.keysRight, mark.keys) << exercise;
      EXPECT_TRUE(mark.tableGiven);
      EXPECT_EQ(mark.tableRight, mark.tableSlots) << exercise;
      EXPECT_EQ(mark.mistakes, 0) << exercise << ": " << mark.said[0].text();
    }
  }
}

// Every operations exercise's answer key has full marks, its items each
// slot that its operations' searches probe and each last word but an
// insert's stored in the last slot probed and a delete's found, counted
// here from the rules' own probes.
TEST(Marking, GivesEveryOperationsAnswerKeyFullMarks) {
  for (std::int32_t exercise = 1; exercise <= 2000; ++exercise) {
    for (const Probing method : {Probing::Linear, Probing::Quadratic}) {
      const OperationsTask task = operationsExerciseTask(exercise, method);
      const std::string key =
          writtenThrough([&](Output& output) { writeOperationsSheet(output, task, true); });
      const SheetMark mark = marked(key);
      ASSERT_EQ(mark.status, SheetMark::Status::Marked) << exercise;
      EXPECT_TRUE(mark.operations);
      EXPECT_EQ(mark.exercise, exercise);
      EXPECT_EQ(mark.method, method);
      std::int32_t slots[kTableCapacity];
      std::fill_n(slots, task.exercise.size, kEmptySlot);
      tsize = task.exercise.size;
      std::int32_t items = 0;
      for (std::int32_t i = 0; i < task.exercise.count; ++i) {
        struct Probed {
          std::int32_t count = 0;
          std::int32_t last = -1;
        } probed;
        const OperationEnd end = workOperation(
            task.exercise.operations[i], method, slots,
            [](void* context, const Probe& probe) {
              auto* seen = static_cast<Probed*>(context);
              ++seen->count;
              seen->last = probe.slot;
            },
            &probed);
        const bool nothingMore =
            end.outcome == Outcome::StoredInEmpty || end.outcome == Outcome::Deleted ||
            (end.outcome == Outcome::StoredInTombstone && end.slot == probed.last);
        items += probed.count + (nothingMore ? 0 : 1);
      }
      EXPECT_EQ(mark.slots, items) << exercise;
      EXPECT_EQ(mark.slotsRight, mark.slots) << exercise;
      EXPECT_EQ(mark.keys, task.exercise.count);
      EXPECT_EQ(mark.keysRight, mark.keys) << exercise;
      EXPECT_EQ(mark.tableRight, mark.tableSlots) << exercise;
      EXPECT_EQ(mark.mistakes, 0) << exercise << ": " << mark.said[0].text();
    }
  }
}

// Every variant's answer key has full marks, against the variant it names
// or the one given, and as many marks to be had as its exercise: one of
// another variant is not marked against the one given.
TEST(Marking, GivesEveryVariantsAnswerKeyFullMarks) {
  for (std::int32_t exercise = 1; exercise <= 300; ++exercise) {
    for (const Probing method : {Probing::Linear, Probing::Quadratic}) {
      for (const std::int32_t variant : {1, 5, kLastVariant}) {
        SCOPED_TRACE(testing::Message() << exercise << " variant " << variant);
        const std::string key = writtenThrough(
            [&](Output& output) { writeSheet(output, exercise, variant, method, true); });
        for (const MarkingGiven& given : {MarkingGiven{0, false, Probing::Linear, false, 0},
                                          MarkingGiven{exercise, false, Probing::Linear, false, 0},
                                          MarkingGiven{exercise, true, method, false, 0},
                                          MarkingGiven{exercise, true, method, true, variant}}) {
          const SheetMark mark = marked(key, given);
          ASSERT_EQ(mark.status, SheetMark::Status::Marked);
          EXPECT_EQ(mark.variant, variant);
          EXPECT_EQ(mark.slots, itemsOf(exercise, method));
          EXPECT_EQ(mark.slotsRight, mark.slots);
          EXPECT_EQ(mark.tableRight, mark.tableSlots);
          EXPECT_EQ(mark.mistakes, 0) << mark.said[0].text();
        }
        const SheetMark other = marked(key, {exercise, true, method, true, variant - 1});
        EXPECT_EQ(other.status, SheetMark::Status::OtherVariant);
        EXPECT_EQ(statusOf(other).text(), "for exercise " + std::to_string(exercise) + " variant " +
                                              std::to_string(variant) + ", not variant " +
                                              std::to_string(variant - 1));
      }
    }
  }
}

// The marker sets the table size that it marks with, whatever size the
// program held before: another exercise's, the largest, the smallest.
TEST(Marking, SetsTheTableSizeItMarksWith) {
  for (std::int32_t exercise = 1; exercise <= 100; ++exercise) {
    const Probing method = exercise % 2 == 0 ? Probing::Linear : Probing::Quadratic;
    const std::string key = sheetOf(exercise, method, true);
    for (const std::int32_t before : {makeExercise(exercise + 1).size, kTableCapacity, 1}) {
      tsize = before;
      const SheetMark mark = marked(key);
      ASSERT_EQ(mark.status, SheetMark::Status::Marked) << exercise;
      EXPECT_EQ(mark.tableSlots, makeExercise(exercise).size) << exercise;
      EXPECT_EQ(mark.slotsRight, mark.slots) << exercise << ", after " << before;
      EXPECT_EQ(mark.tableRight, mark.tableSlots) << exercise << ", after " << before;
      EXPECT_EQ(mark.mistakes, 0) << exercise << ", after " << before << ": "
                                  << mark.said[0].text();
    }
  }
}

// Each slot of a key's line in turn, made one more (modulo the size): the
// sheet loses that slot and that key, and says one thing.
TEST(Marking, TakesOnlyTheSlotThatIsWrong) {
  const std::regex keyLine("^([0-9]+):((?: [0-9]+)+)(?: none)?$");
  for (std::int32_t exercise = 1; exercise <= 300; ++exercise) {
    const Probing method = exercise % 2 == 0 ? Probing::Linear : Probing::Quadratic;
    const std::string key = sheetOf(exercise, method, true);
    const SheetMark full = marked(key);
    std::size_t start = 0;
    for (std::size_t end = key.find('\n'); end != std::string::npos;
         start = end + 1, end = key.find('\n', start)) {
      const std::string line = key.substr(start, end - start);
      std::smatch match;
      if (!std::regex_match(line, match, keyLine)) continue;
      // Each slot of the line, by where it stands in it.
      for (std::size_t at = line.find(' '); at != std::string::npos; at = line.find(' ', at + 1)) {
        const std::size_t wordEnd = std::min(line.find(' ', at + 1), line.size());
        const std::string word = line.substr(at + 1, wordEnd - at - 1);
        if (word == "none") continue;
        const std::string changed = std::to_string((std::stoi(word) + 1) % full.tableSlots);
        const std::string sheet = key.substr(0, start) + line.substr(0, at + 1) + changed +
                                  line.substr(wordEnd) + key.substr(end);
        const SheetMark mark = marked(sheet);
        ASSERT_EQ(mark.status, SheetMark::Status::Marked);
        EXPECT_EQ(mark.slotsRight, full.slots - 1) << sheet;
        EXPECT_EQ(mark.keysRight, full.keys - 1) << sheet;
        EXPECT_EQ(mark.tableRight, full.tableSlots) << sheet;
        EXPECT_EQ(mark.mistakes, 1) << sheet;
      }
    }
  }
}

// A slot's slip, named and counted as practice names it, the slots before
// it being the answer's.
TEST(Marking, NamesEachSlipAsPracticeDoes) {
  struct Slipped {
    const char* name;
    std::int32_t exercise;
    Probing method;
    const char* right;  // a line of the answer key
    const char* wrong;  // the line instead
    const char* said;
    Slip slip;
  };
  // Exercise 37: 8 slots, key 25 in slot 3 at its attempt 2. Exercise 3: 9
  // slots, key 72 in slot 0, 61 in 8, and 88, by linear probing, in 2.
  const Slipped slips[] = {
      {"counted on by one from the slot before, linear", 37, Probing::Linear, "25: 1 2 3",
       "25: 1 2 4", "key 25, attempt 2: 4, not 3: one slot off; attempt 2 probes (1 + 2) % 8",
       Mistake::OneOff},
      {"the key itself", 3, Probing::Linear, "72: 0", "72: 72",
       "key 72, attempt 0: 72, not 0: the slot is the key's remainder, 72 % 9 = 0, not the key",
       Mistake::KeyItself},
      {"the quotient, with the step", 3, Probing::Linear, "88: 7 8 0 1 2", "88: 7 1 0 1 2",
       "key 88, attempt 1: 1, not 8: the home slot is 88 % 9 = 7, not 88 / 9 = 9; attempt 1 "
       "probes (7 + 1) % 9 = 8",
       Mistake::Quotient},
      {"the quotient's slot where the attempt before was", 3, Probing::Linear, "61: 7 8", "61: 7 7",
       "key 61, attempt 1: 7, not 8: that is where attempt 0 goes; step 1 from the home slot",
       Mistake::AttemptBefore},
      {"the slot before, quadratic", 3, Probing::Quadratic, "88: 7 8 2 7 5", "88: 7 8 2 2 5",
       "key 88, attempt 3: 2, not 7: that is where attempt 2 goes; step 3*3 from the home slot",
       Mistake::AttemptBefore},
  };
  for (const Slipped& s : slips) {
    std::string sheet = sheetOf(s.exercise, s.method, true);
    const std::size_t at = sheet.find(std::string("\n") + s.right + "\n");
    ASSERT_NE(at, std::string::npos) << s.name << "\n" << sheet;
    sheet.replace(at + 1, std::string(s.right).size(), s.wrong);
    const SheetMark mark = marked(sheet);
    ASSERT_EQ(mark.mistakes, 1) << s.name;
    EXPECT_EQ(mark.said[0].text(), s.said) << s.name;
    for (int kind = 0; kind < kSlipKinds; ++kind) {
      EXPECT_EQ(mark.made[kind], kind == s.slip.index()) << s.name << ", slip " << kind;
    }
  }
}

// The class's kinds of slip: one for each of practice's mistakes, in
// their order and named as practice names them, but for a table of any
// size; then the sheet's own, each kind at a place and with a name of its
// own.
TEST(Marking, TalliesPracticesMistakesThenTheSheetsOwnSlips) {
  tsize = 13;
  for (int kind = 1; kind < kMistakeKinds; ++kind) {
    const auto mistake = static_cast<Mistake>(kind);
    const Slip slip(mistake);
    EXPECT_EQ(slip.index(), kind - 1);
    ASSERT_TRUE(Slip::at(slip.index()).ofSlot());
    EXPECT_EQ(Slip::at(slip.index()).mistake(), mistake);
    if (mistake != Mistake::PastTheLastSlot) {
      EXPECT_EQ(slipName(slip).text(), mistakeName(mistake).text());
    }
  }
  EXPECT_EQ(slipName(Mistake::PastTheLastSlot).text(), "past the last slot, not taken % the size");
  EXPECT_EQ(Slip(SheetSlip::NotASlot).index(), kMistakeKinds - 1);
  EXPECT_EQ(Slip::at(kSlipKinds - 1).sheetSlip(), SheetSlip::ExerciseLine);
  std::set<std::string> names;
  for (int kind = 0; kind < kSlipKinds; ++kind) {
    EXPECT_EQ(Slip::at(kind).index(), kind);
    names.emplace(slipName(Slip::at(kind)).text());
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kSlipKinds));
}

// A sheet marks alike wherever its exercise's line stands: first, or last
// after a blank line in its place, so that no other line's number moves;
// among lines of keys in any order, repeats, keys that the exercise does
// not have and more mistakes than are said.
TEST(Marking, MarksAlikeWhereverTheExerciseIsNamed) {
  std::mt19937 random(17);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same sheets each time
  const auto below = [&random](std::uint32_t bound) { return std::to_string(random() % bound); };
  for (std::int32_t run = 0; run < 200; ++run) {
    const std::int32_t exercise = 1 + run % 50;
    const Probing method = run % 2 == 0 ? Probing::Linear : Probing::Quadratic;
    std::vector<std::string> lines;
    std::istringstream key(sheetOf(exercise, method, true));
    for (std::string line; std::getline(key, line);) {
      if (line.rfind('#', 0) != 0 && line.rfind("exercise", 0) != 0) lines.push_back(line);
    }
    for (auto extra = random() % 200; extra > 0; --extra) {
      std::string line = below(120) + ":";
      for (auto slots = random() % 5; slots > 0; --slots) line += " " + below(15);
      lines.push_back(random() % 20 == 0 ? "table: 1 2" : line);
    }
    std::shuffle(lines.begin(), lines.end(), random);
    std::string body;
    for (const std::string& line : lines) body += line + "\n";
    const std::string named =
        "exercise " + std::to_string(exercise) + " " + std::string(methodName(method)) + "\n";
    const SheetMark first = marked(named + body);
    const SheetMark last = marked("\n" + body + named);
    ASSERT_EQ(first.status, SheetMark::Status::Marked);
    ASSERT_EQ(last.status, SheetMark::Status::Marked);
    EXPECT_EQ(last.slotsRight, first.slotsRight) << body;
    EXPECT_EQ(last.keysRight, first.keysRight) << body;
    EXPECT_EQ(last.tableRight, first.tableRight) << body;
    EXPECT_EQ(last.mistakes, first.mistakes) << body;
    EXPECT_TRUE(std::equal(first.made, first.made + kSlipKinds, last.made)) << body;
    for (std::int64_t i = 0; i < std::min(first.mistakes, std::int64_t{kMistakesKept}); ++i) {
      EXPECT_EQ(last.said[i].text(), first.said[i].text()) << body;
    }
  }
}

/*** One method for a whole run ***/

// The trace's own lines that a run given its options leaves out: the
// task, which names the method, and the hint with its advice, since there
// is nothing to answer.
std::string withoutTaskAndHints(const std::string& out) {
  static const std::regex kLeftOut(
      "^Exercise [0-9]+: [^\n]*\n(?:[^\n]+\n)*\n"
      "|  slot [0-9]+ was tried before: [^\n]*\n  can reach slots [^\n]*\n(?:    [^\n]*\n)*"
      "|  (?:none of them is empty: )?answer [12] at attempt [^\n]*\n"
      "|  \\(attempts? [^\n]*\\)\n");
  return std::regex_replace(out, kLeftOut, "");
}

// Exercise N given one method, against its options all given in the input,
// for every exercise whose keys that method places: the trace, and practice
// with every slot right.
TEST(Method, RunsAsTheSameOptionsGivenInTheInputDo) {
  for (std::int32_t number = 1; number <= 200; ++number) {
    for (const Probing method : {Probing::Linear, Probing::Quadratic}) {
      GivenAnswers given = makeExercise(number);
      tsize = given.size;
      Solution answer{};
      solve(answer, given.keys, given.count, method);
      bool anyLeftOut = false;
      std::string options;
      std::string optionsAndSlots;
      for (std::int32_t i = 0; i < given.count; ++i) {
        anyLeftOut = anyLeftOut || answer.leftOut[i];
        for (std::int32_t a = 0; a < answer.attempts[i]; ++a) {
          const std::string option = method == Probing::Linear ? "1 " : "2 ";
          options += option;
          optionsAndSlots += option + std::to_string(answer.slots[i][a]) + " ";
        }
      }
      if (anyLeftOut) continue;
      std::string slots;
      for (std::int32_t i = 0; i < given.count; ++i) {
        for (std::int32_t a = 0; a < answer.attempts[i]; ++a) {
          slots += std::to_string(answer.slots[i][a]) + " ";
        }
      }
      const GivenAnswers table = given;
      given.methodGiven = true;
      given.method = method;
      const auto run = [](const std::string& input, auto program) {
        MemoryConsole memory;
        memory.input = input;
        const int status = program(memory.console());
        EXPECT_EQ(status, 0) << memory.err;
        return memory.out;
      };
      EXPECT_EQ(withoutTaskAndHints(
                    run("", [&](const Console& c) { return runTrace(c, &given, number); })),
                withoutTaskAndHints(
                    run(options, [&](const Console& c) { return runTrace(c, &table, number); })))
          << number;
      EXPECT_EQ(
          withoutTaskAndHints(
              run(slots, [&](const Console& c) { return runPractice(c, &given, number); })),
          withoutTaskAndHints(run(
              optionsAndSlots, [&](const Console& c) { return runPractice(c, &table, number); })))
          << number;
    }
  }
}

}  // namespace

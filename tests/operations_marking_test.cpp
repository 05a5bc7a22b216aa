// hashprobe-mark's marking of operations sheets, in-process: each slip of
// an operation's line, or of the sheet, costing what it should, said with
// its reason and counted as its kind; and a sheet of one kind not marked
// against an exercise of the other.

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>

#include "core/hashtable.h"
#include "mark/marking.h"
#include "memory_console.h"
#include "sheet/operations_sheet.h"
#include "sheet/worksheet.h"

namespace {

std::string operationsKey(std::int32_t exercise, Probing method) {
  return writtenThrough([&](Output& output) {
    writeOperationsSheet(output, operationsExerciseTask(exercise, method), true);
  });
}

SheetMark marked(const std::string& sheet, const MarkingGiven& given = {}) {
  MemoryConsole memory;
  memory.input = sheet;
  SheetMark mark{};
  markSheet(memory.console(), given, mark);
  return mark;
}

// A slip: in the answer key of an exercise, by linear probing, the line
// that `line` finds becomes `by` (or, without one, is written twice, or
// with `by` after it when it is empty); then the items it costs, the table's
// slots it costs, the line said and the kind of slip.
struct SheetSlipCase {
  const char* what;
  std::int64_t exercise;  // wide, that the case packs without padding
  const char* line;
  const char* by;
  std::int32_t slotsLost;
  std::int32_t tableLost;
  const char* said;  // empty: nothing is said
  Slip kind;
};

// The answer keys these start from: operations exercise 12 by linear
// probing, 10 slots, and exercise 3, 7 slots, whose table keeps a tombstone.
//   insert 81: 1 2 3            insert 31: 1 2 3 4 5 into 1
//   search 81: 1 2 3 found      search 1: 1 2 3 4 5 not found
//   table: - - - 80 60 x 83     (exercise 3)
const SheetSlipCase kSlips[] = {
    {"a delete that empties the slot", 3, "table: - - - 80 60 x 83", "table: - - - 80 60 - 83", 0,
     1, "table: slot 5 is a tombstone, x, not -", SheetSlip::TableWrong},
    {"an insert stored further on than the first tombstone", 12, "insert 31: 1 2 3 4 5 into 1",
     "insert 31: 1 2 3 4 5", 1, 0,
     "insert 31: stored in slot 5, not 1: 31 goes into the first tombstone the search passed, "
     "slot 1",
     SheetSlip::PastTombstone},
    {"an insert stored at a tombstone before the search is over", 12, "insert 31: 1 2 3 4 5 into 1",
     "insert 31: 1", 5, 0,
     "insert 31: stored at slot 1: the search for 31 is not over: 31 might be further on",
     SheetSlip::StoreTooSoon},
    {"already where the key is not there", 12, "insert 31: 1 2 3 4 5 into 1",
     "insert 31: 1 2 3 4 5 already", 1, 0,
     R"(insert 31: "already", not "into 1": 31 is not in the table)", SheetSlip::LastWordWrong},
    {"not found at a tombstone", 12, "search 81: 1 2 3 found", "search 81: 1 not found", 3, 0,
     "search 81: not found at slot 1: a search goes on past a tombstone",
     SheetSlip::StopAtTombstone},
    {"not found at another key", 12, "search 1: 1 2 3 4 5 not found", "search 1: 1 2 not found", 4,
     0, "search 1: not found at slot 2: a slot holding another key is passed, not the end",
     SheetSlip::StopAtAnotherKey},
    {"a search cut short", 12, "search 1: 1 2 3 4 5 not found", "search 1: 1 2 3", 3, 0,
     "search 1: attempts 3 and 4 are missing", SheetSlip::MissingAttempt},
    {"not found missing", 12, "search 1: 1 2 3 4 5 not found", "search 1: 1 2 3 4 5", 1, 0,
     R"(search 1: "not found" is missing after slot 5)", SheetSlip::LastWordWrong},
    {"found where it is not", 12, "search 1: 1 2 3 4 5 not found", "search 1: 1 2 3 4 5 found", 1,
     0, R"(search 1: "found", not "not found": 1 is not in the table)", SheetSlip::LastWordWrong},
    {"a delete found, said found", 12, "delete 1: 1", "delete 1: 1 found", 0, 0, "",
     SheetSlip::LastWordWrong},
    {"the slots of the wrong method", 12, "insert 81: 1 2 3", "insert 81: 1 2 5", 1, 0,
     "insert 81, attempt 2: 5, not 3", Mistake::OtherMethod},
    {"a word after the last", 12, "delete 1: 1", "delete 1: 1 2", 0, 0,
     "after delete 1's last slot, 1 more word: 2", SheetSlip::MoreWords},
    {"a missing operation line", 12, "insert 87: 7", "", 1, 0, "insert 87: no line",
     SheetSlip::MissingOperation},
    {"an operation line twice", 12, "insert 87: 7", nullptr, 0, 0,
     "line 20: insert 87 again, not marked", SheetSlip::RepeatedOperation},
    {"an operation that is not the exercise's", 12, "insert 87: 7",
     "insert 87: 7\ndelete 55: 5 not found", 0, 0,
     "line 20: operations exercise 12 has no delete 55", SheetSlip::UnknownOperation},
    {"a key's line", 12, "insert 87: 7", "insert 87: 7\n87: 7", 0, 0,
     "line 20: a key's line, on a sheet of operations", SheetSlip::UnreadableLine},
};

TEST(OperationsMarking, MarksEachSlipWithItsReasonAndCost) {
  for (const SheetSlipCase& slip : kSlips) {
    const std::string key =
        operationsKey(static_cast<std::int32_t>(slip.exercise), Probing::Linear);
    const SheetMark full = marked(key);
    ASSERT_EQ(full.slotsRight, full.slots);
    const std::string line = std::string(slip.line) + "\n";
    const std::string::size_type at = key.find(line);
    ASSERT_NE(at, std::string::npos) << slip.what;
    std::string sheet = key;
    const std::string by =
        slip.by == nullptr ? line + line : (*slip.by != '\0' ? std::string(slip.by) + "\n" : "");
    sheet.replace(at, line.size(), by);
    const SheetMark mark = marked(sheet);
    ASSERT_EQ(mark.status, SheetMark::Status::Marked) << slip.what;
    EXPECT_EQ(mark.slots, full.slots) << slip.what;
    EXPECT_EQ(mark.slotsRight, full.slots - slip.slotsLost) << slip.what;
    EXPECT_EQ(mark.tableRight, full.tableSlots - slip.tableLost) << slip.what;
    if (*slip.said == '\0') {
      EXPECT_EQ(mark.mistakes, 0) << slip.what << ": " << mark.said[0].text();
      EXPECT_EQ(mark.keysRight, mark.keys) << slip.what;
      continue;
    }
    ASSERT_EQ(mark.mistakes, 1) << slip.what << ": " << mark.said[1].text();
    EXPECT_EQ(mark.said[0].text().substr(0, std::string_view(slip.said).size()), slip.said)
        << slip.what;
    EXPECT_TRUE(mark.made[slip.kind.index()]) << slip.what;
  }
}

// A sheet headed "exercise 12 linear operations" is not marked against
// insert-only exercise 12, nor an insert-only sheet against operations
// exercise 12; each is marked with the kind it names given.
TEST(OperationsMarking, MarksASheetOnlyAgainstAnExerciseOfItsKind) {
  const std::string operations = operationsKey(12, Probing::Linear);
  const std::string keys =
      writtenThrough([](Output& output) { writeSheet(output, 12, 0, Probing::Linear, true); });
  MarkingGiven insertOnly{12, true, Probing::Linear, false, 0};
  MarkingGiven ofOperations = insertOnly;
  ofOperations.operations = true;
  const struct {
    const std::string& sheet;
    const MarkingGiven& given;
    SheetMark::Status status;
    const char* said;
  } kCases[] = {
      {operations, insertOnly, SheetMark::Status::OtherKind,
       "for operations exercise 12, not exercise 12"},
      {keys, ofOperations, SheetMark::Status::OtherKind,
       "for exercise 12, not operations exercise 12"},
      {operations, ofOperations, SheetMark::Status::Marked, ""},
      {keys, insertOnly, SheetMark::Status::Marked, ""},
  };
  for (const auto& row : kCases) {
    const SheetMark mark = marked(row.sheet, row.given);
    EXPECT_EQ(mark.status, row.status) << row.said;
    if (mark.status != SheetMark::Status::Marked) {
      EXPECT_EQ(statusOf(mark).text(), row.said);
    } else {
      EXPECT_EQ(mark.slotsRight, mark.slots);
      EXPECT_EQ(mark.operations, row.given.operations);
    }
  }
}

// The lines of operations before the exercise's line are marked once it
// comes, as a key's are.
TEST(OperationsMarking, MarksTheLinesBeforeTheExercisesLine) {
  std::string key = operationsKey(12, Probing::Linear);
  const std::string line = "exercise 12 linear operations\n";
  key.erase(key.find(line), line.size());
  key += line;
  const SheetMark mark = marked(key);
  ASSERT_EQ(mark.status, SheetMark::Status::Marked);
  EXPECT_EQ(mark.slotsRight, mark.slots);
  EXPECT_EQ(mark.keysRight, mark.keys);
  EXPECT_EQ(mark.mistakes, 0) << mark.said[0].text();
}

}  // namespace

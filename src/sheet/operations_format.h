// hashprobe: the sheet of an operations task (core/operations.h), inserts,
// deletes and searches by one method, in the format that hashprobe-trace
// writes and hashprobe-mark reads, beside the insert-only sheet's
// (sheet/format.h), whose notes, student's line and reading it shares.
//
// Its exercise's line names the method, then "operations":
//
//   exercise 12 linear operations
//   student: Ada Lovelace
//   insert 20: 7
//   insert 57: 5 6 7 8 into 5
//   delete 70: 5
//   search 31: 5 6 7 8 not found
//   table: - - x 57 ...
//
// A line for each operation, in any order: its verb and key, a colon, the
// slots that its search probes, in order, then what came of it. An insert
// stored in the last slot probed says nothing more (also when that slot is
// the first tombstone passed); one stored in an earlier tombstone says
// "into" and its slot; an insert of a key found says "already", one that
// cannot be placed "none"; a search says "found" or "not found"; a delete
// found says nothing more ("found" is right too), one not found "not
// found". The table after the last operation follows "table:", with "x" for
// a tombstone. An operation that the task holds more than once has a line
// for each time, in order.
//
// The answer is worked by the rules of core/operations.h: each operation
// against the table as the operations before it leave it.

#ifndef HASHPROBE_SHEET_OPERATIONS_FORMAT_H
#define HASHPROBE_SHEET_OPERATIONS_FORMAT_H

#include <cstdint>
#include <string_view>

#include "core/hashtable.h"
#include "core/operations.h"
#include "core/operations_exercise.h"
#include "core/sentence.h"
#include "sheet/reader.h"

/*** Its words ***/

constexpr std::string_view kSheetInto = "into";
constexpr std::string_view kSheetAlready = "already";
constexpr std::string_view kSheetFound = "found";
constexpr std::string_view kSheetNot = "not";  // of "not found"
constexpr std::string_view kSheetTombstone = "x";

/*** The task ***/

// What an operations sheet is set: its number, the method, and the table's
// size and the operations in order, as an exercise holds them. A numbered
// exercise is one such task; so may be a teacher's own (sheet/task.h).
struct OperationsTask {
  std::int32_t number;  // 0: a teacher's own task
  Probing method;
  OperationsExercise exercise;
};

// Operations exercise `number`, set with `method`.
OperationsTask operationsExerciseTask(std::int32_t number, Probing method);

// What its sheet is of, as its first note and its page say it: "operations
// exercise 12", or "your teacher's task".
Sentence operationsTaskName(const OperationsTask& task);

// "exercise 12 linear operations".
Sentence operationsExerciseLine(std::int32_t number, Probing method);

/*** Its answer ***/

// What came of an operation, as its line's last words say it.
enum class LastWord {
  Nothing,   // stored in the last slot probed; or a delete found ("found" is right too)
  Into,      // "into S": stored in an earlier tombstone, `slot`
  Already,   // "already": an insert of a key found
  None,      // "none": an insert that cannot be placed
  Found,     // "found": a search that found its key
  NotFound,  // "not found": a search, or a delete, that did not
};

struct OperationAnswer {
  std::int32_t probeCount;  // probes[0, probeCount)
  Probe probes[kTableCapacity];
  LastWord last;
  std::int32_t slot;  // of Into
};

struct OperationsAnswer {
  OperationAnswer operations[kMostExerciseOperations];
  std::int32_t table[kTableCapacity];  // after the last operation
};

// Works the task's operations in order. Sets tsize to its size.
void solveOperations(const OperationsTask& task, OperationsAnswer& answer);

// How many items an operation's line has to be had: each slot, and a last
// word but Nothing.
std::int32_t itemsOf(const OperationAnswer& answer);

// The last words as a line writes them: "into 5", "already", "not found";
// nothing for Nothing.
Sentence lastWords(const OperationAnswer& answer);

/*** What a line is ***/

// Whether `line` is an operation's, "VERB KEY: ...": sets its verb and key.
bool isOperationLine(const SheetLine& line, Verb* verb, std::int32_t* key);

#endif

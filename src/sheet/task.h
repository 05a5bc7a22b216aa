// hashprobe: a teacher's own task (a textbook's problem, a past exam) in
// place of a numbered exercise, read from a file and written whole on its
// sheet's first line after the notes, from which hashprobe-mark reads it
// back.
//
// The file holds the table size, 1 to kTableCapacity, then the task. Of
// inserts alone, the task is its keys, in order, "insert" allowed before
// them: at most one key for each slot, and none twice, since a sheet has
// one line for each key. Of operations (--operations), it is operation
// words ("insert", "delete", "search", or "i", "d", "s", in any case),
// each of which applies to the keys after it until the next, as the
// operations mode reads them (trace/operations_run.h). A key is 0 to
// 2147483647. The file is read as a sheet is (sheet/reader.h): notes after
// #, byte-order marks, UTF-16, any line ends, commas between words. A task
// that cannot be used is refused whole, at the first line that says so: a
// word that is no key and no operation, no size or a size out of range, no
// key, a key twice or more keys than slots, a delete or search in a task
// of inserts alone, more operations than kMostExerciseOperations, or a
// task whose line on its sheet, set with the method given, would be wider
// than kWidth columns, the width of a line that a person reads on the
// sheet. Where no method is given, the line is measured with linear, the
// shorter name: a sheet set with quadratic probing is then refused where
// it is written, as a task too long for it.
//
// Its line on the sheet, of inserts alone: "task 13 linear: 48 70 44 20",
// the size, the method, a colon and the keys, its words in any case; of
// operations, the verb before its keys, a semicolon between two verbs:
// "task 13 linear: insert 48 70 44 20; delete 70; search 44". A sheet's
// line is read back as the task it names, of operations when a verb
// follows its colon: so a task of inserts alone given with --operations,
// "task 13 linear: insert 48 70", is never one of inserts alone, whose line
// holds keys alone.

#ifndef HASHPROBE_SHEET_TASK_H
#define HASHPROBE_SHEET_TASK_H

#include <cstdint>
#include <string_view>

#include "core/console.h"
#include "core/dialogue.h"
#include "core/operations.h"
#include "core/operations_exercise.h"
#include "core/sentence.h"
#include "sheet/operations_format.h"
#include "sheet/reader.h"

constexpr std::string_view kSheetTask = "task";
// The line's form, as a sheet whose line cannot be read is told.
constexpr std::string_view kTaskLineForm = "task SIZE METHOD: KEY...";

// A task of inserts alone has a key for each slot at most; one of
// operations, as many operations as an operations exercise at most
// (core/operations_exercise.h), so that its practice is that of one. Its
// keys fit the given answers (taskSet), which hold kTableCapacity.
constexpr std::int32_t kMostTaskOperations = kTableCapacity;
static_assert(kMostExerciseOperations <= kMostTaskOperations, "an operations task fits a task");

struct Task {
  bool ofOperations;   // inserts, deletes and searches; false: inserts alone
  std::int32_t size;   // 1 to kTableCapacity
  std::int32_t count;  // operations[0, count), at least 1, all inserts when not ofOperations
  Operation operations[kMostTaskOperations];
};

bool operator==(const Task& one, const Task& other);
inline bool operator!=(const Task& one, const Task& other) { return !(one == other); }

// Why a file's task cannot be used: what was wrong, at its line `line`
// (0: of the file as a whole).
struct TaskRefusal {
  std::int64_t line;
  Sentence what;
};

// Reads the task of the file that `input` reads, its line measured as set
// with `method`: true, or false with why not.
bool readTask(const Console& input, bool ofOperations, Probing method, Task& task,
              TaskRefusal& refusal);

// Reads the task of the file named `file`, as readTask does: true, or
// false after the one line on standard error that says why it cannot be
// used, "PROGRAM: task.txt, line 3: ...", or that it cannot be opened; the
// command then ends with the status of a misuse, 2.
bool readTaskFile(std::string_view program, const char* file, bool ofOperations, Probing method,
                  Task& task);

// Its line on the sheet, set with `method`.
Sentence taskLine(const Task& task, Probing method);

// The task that `line`, which begins with "task", names, and its method:
// false when it names none.
bool readTaskLine(const SheetLine& line, Task& task, Probing* method);

// The task of inserts alone as given answers: its table size and keys, set
// with `method`, as exerciseSet gives an exercise's (sheet/format.h).
GivenAnswers taskSet(const Task& task, Probing method);

// The task of operations as an operations sheet is set it, numbered 0, set
// with `method`.
OperationsTask operationsTaskOf(const Task& task, Probing method);

// The line that names an operations sheet's task: the exercise's
// (sheet/operations_format.h), or, numbered 0, the task's.
Sentence operationsSheetLine(const OperationsTask& task);

// "Task: insert the keys 48, 70 in this order into a table of 13 slots, by
// linear probing.", or "..., choosing linear or quadratic probing at every
// attempt." when no method is given, for a task's given answers.
class TaskSentence {
 public:
  explicit TaskSentence(const GivenAnswers& given);
  [[nodiscard]] std::string_view text() const { return {text_, size_}; }

 private:
  // text_[0, size_): its room holds a task of kTableCapacity keys of the
  // most digits, which no line of a task holds.
  char text_[160 + kTableCapacity * (kLongestNumber + 2)] = {};
  std::size_t size_ = 0;
};

#endif

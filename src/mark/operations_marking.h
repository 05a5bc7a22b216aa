// hashprobe-mark: an operations sheet's lines (sheet/operations_format.h)
// marked against the task's answer, each mistake said with its reason.
//
// Each operation is marked against the table as the right answer leaves it
// at its turn, so that one slip costs only its own items: each slot its
// search probes, compared one by one with the answer's, wrong by the
// reasons that practice gives a slot; then what came of it, one item more
// (but for an insert stored in the last slot probed, or a delete found),
// wrong by the slips of practice of operations (core/operations_slips.h)
// where one applies. An operation's line is right when it is the answer's
// to the last word. The table is the insert-only sheet's, "x" for a
// tombstone.
//
// An operation that the task holds more than once has a line for each
// time: the n-th line for it is marked against its n-th time.

#ifndef HASHPROBE_MARK_OPERATIONS_MARKING_H
#define HASHPROBE_MARK_OPERATIONS_MARKING_H

#include <cstddef>
#include <cstdint>

#include "core/operations.h"
#include "mark/sheet_mark.h"
#include "sheet/format.h"
#include "sheet/operations_format.h"
#include "sheet/reader.h"

// The lines of operations that come before the task is known, kept to be
// marked when it is; those past them are said to be unmarked.
constexpr std::size_t kEarlyOperationLines = 2 * std::size_t{kMostExerciseOperations};

struct OperationsToMark {
  SheetMark* mark;
  bool started;  // the task is known, and marked against
  OperationsTask task;
  OperationsAnswer answer;
  bool seen[kMostExerciseOperations];  // the operation's line has come
  struct Early {
    Verb verb;
    std::int32_t key;
    SlotWords words;
  };
  Early early[kEarlyOperationLines];
  std::size_t earlyCount;  // early[0, earlyCount)
};

// Made afresh for a sheet whose task is not yet known.
void resetOperations(OperationsToMark& marking, SheetMark& mark);

// Marks against `task` from now on, and the lines kept till then.
void startOperations(OperationsToMark& marking, const OperationsTask& task);

// An operation's line, `verb` and `key`: marked, or kept till the task is
// known.
void takeOperationLine(OperationsToMark& marking, const SheetLine& line, Verb verb,
                       std::int32_t key);

// The lines kept, said to be no lines of the sheet that the exercise's
// line names, which is not an operations sheet.
void refuseOperationLines(OperationsToMark& marking);

// The table after the last operation.
void markOperationsTable(OperationsToMark& marking, const SlotWords& words);

// Once the sheet is read: the operations without a line, and the marks to
// be had.
void endOperations(OperationsToMark& marking);

#endif

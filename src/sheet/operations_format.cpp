// hashprobe: the operations sheet's format (see sheet/operations_format.h).

#include "sheet/operations_format.h"

#include <algorithm>

#include "core/explain.h"
#include "core/reader.h"
#include "sheet/format.h"

/*** The task ***/

OperationsTask operationsExerciseTask(std::int32_t number, Probing method) {
  return {number, method, makeOperationsExercise(number)};
}

Sentence operationsTaskName(const OperationsTask& task) {
  if (task.number == 0) return Sentence() << "your teacher's task";
  return Sentence() << "operations exercise " << task.number;
}

Sentence operationsExerciseLine(std::int32_t number, Probing method) {
  return Sentence() << kSheetExercise << " " << number << " " << methodName(method) << " "
                    << kSheetOperationsWord;
}

/*** Its answer ***/

namespace {

// workOperation's callback: appends each probe to the answer that `context` points to. probeCount
// must start at 0, and an operation may hand over at most kTableCapacity probes, the room there
// is.
void keepProbe(void* context, const Probe& probe) {
  OperationAnswer& answer = *static_cast<OperationAnswer*>(context);
  answer.probes[answer.probeCount++] = probe;
}

LastWord lastWordOf(const OperationEnd& end, const OperationAnswer& answer) {
  switch (end.outcome) {
    case Outcome::Found:
      return LastWord::Found;
    case Outcome::NotFound:
    case Outcome::NotInTable:
      return LastWord::NotFound;
    case Outcome::StoredInTombstone:
      // Compares the slot stored in with the last one probed. In "insert 57: 5 6 7 8 into 5" the
      // search ends at 8 but the key goes to 5, so the line needs "into"; had it ended at 5, the
      // slots alone would say it. At least one probe must have been kept.
      return end.slot == answer.probes[answer.probeCount - 1].slot ? LastWord::Nothing
                                                                   : LastWord::Into;
    case Outcome::AlreadyThere:
      return LastWord::Already;
    case Outcome::CannotBePlaced:
      return LastWord::None;
    default:  // stored in the empty slot, or deleted
      return LastWord::Nothing;
  }
}

}  // namespace

void solveOperations(const OperationsTask& task, OperationsAnswer& answer) {
  const OperationsExercise& exercise = task.exercise;
  tsize = exercise.size;
  // Emptied once, before the loop only: each operation works on the table as the one before left
  // it. Slots from exercise.size on are not written.
  std::fill_n(answer.table, exercise.size, kEmptySlot);
  for (std::int32_t i = 0; i < exercise.count; ++i) {
    OperationAnswer& done = answer.operations[i];
    done.probeCount = 0;
    const OperationEnd end =
        workOperation(exercise.operations[i], task.method, answer.table, keepProbe, &done);
    // Has to follow workOperation, since it reads the probes that keepProbe gathered during that
    // call.
    done.last = lastWordOf(end, done);
    // Kept whatever the outcome, though lastWords writes it only for Into.
    done.slot = end.slot;
  }
}

std::int32_t itemsOf(const OperationAnswer& answer) {
  // The last words count as one item however many they are: "5 6 7 8 into 5" has 4 + 1 = 5 items.
  return answer.probeCount + (answer.last == LastWord::Nothing ? 0 : 1);
}

Sentence lastWords(const OperationAnswer& answer) {
  Sentence words;
  switch (answer.last) {
    case LastWord::Into:
      return words << kSheetInto << " " << answer.slot;
    case LastWord::Already:
      return words << kSheetAlready;
    case LastWord::None:
      return words << kSheetNone;
    case LastWord::Found:
      return words << kSheetFound;
    case LastWord::NotFound:
      return words << kSheetNot << " " << kSheetFound;
    default:
      return words;
  }
}

/*** What a line is ***/

bool isOperationLine(const SheetLine& line, Verb* verb, std::int32_t* key) {
  // "insert 20: 7" splits into "insert", "20", ":" and "7", so the colon is word 2 and the slots
  // begin at word 3. The count is tested first so that words 0 to 2 exist. *verb may be set even
  // when the key then proves to be no number.
  if (line.wordCount < 3 || line.word(2) != ":" || !verbOfWord(line.word(0), verb)) return false;
  const Word number = wordOfText(line.word(1));
  if (number.kind != WordKind::Number) return false;
  *key = number.value;
  return true;
}

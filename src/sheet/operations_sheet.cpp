// hashprobe-trace: the operations sheet as text (see
// sheet/operations_sheet.h).

#include "sheet/operations_sheet.h"

#include <cstdint>

#include "core/explain.h"
#include "core/hashtable.h"
#include "core/layout.h"
#include "core/operations_exercise.h"
#include "core/reader.h"
#include "sheet/format.h"
#include "sheet/task.h"

// Writes an operations task as a text worksheet or as its answer key. The task is solved either
// way, and the same code prints both, so headings, order and line starts stay alike; filledIn only
// decides whether the answers follow the colons. The notes come first, each line behind a #, then
// the task's own line, the student line, one line per operation and the table.
const std::string_view kOperationsToWrite =
    "write the slots that its search probes, in order, then what "
    "came of it: for an insert stored in a tombstone before the last slot probed, into and that "
    "slot; for an insert of a key already there, already; for one that cannot be placed, none; "
    "for a search, found or not found; for a delete of a key not there, not found.";
const std::string_view kOperationsTableToWrite =
    "write the table after the last operation, slot 0 first: the key in each slot, x for a "
    "tombstone, or - for an empty one.";

void writeOperationsSheet(Output& output, const OperationsTask& task, bool filledIn) {
  // Static, so one answer serves every call and is solved afresh each time; two calls must not
  // overlap.
  static OperationsAnswer answer;
  solveOperations(task, answer);
  const OperationsExercise& exercise = task.exercise;
  TextLine line(output);
  line << "# hashprobe worksheet: " << operationsTaskName(task) << ", " << methodName(task.method)
       << " probing\n#\n";
  char taskText[kLongestOperationsTask];
  const char* const taskEnd = formatOperationsTask(taskText, task.number, exercise, task.method);
  putWrapped(output, "# ", {{taskText, static_cast<std::size_t>(taskEnd - taskText)}}, "# ");
  Sentence rule;
  // With size 11, key 48 has home 48 % 11 = 4, so attempt 2 probes slot 6 under linear probing, (4
  // + 2) % 11, and slot 8 under the other rule, (4 + 4) % 11.
  rule << "The home slot of key K is K % " << exercise.size << "; attempt i probes (home + "
       << (task.method == Probing::Linear ? "i" : "i*i") << ") % " << exercise.size << ".";
  line << "# " << rule << "\n#\n";
  const std::string_view noteStart(&kNoteStart, 1);
  putWrapped(
      output, "# ",
      {kOperationsToWrite, " After \"", kSheetTable, "\", ", kOperationsTableToWrite, " After \"",
       kSheetStudent, "\", write your name, or the ID your teacher uses. A word that begins with ",
       noteStart, " starts a note, which is not marked."},
      "# ");
  line << operationsSheetLine(task) << "\n"
       << kSheetStudent << (filledIn ? " answer key" : "") << "\n";
  for (std::int32_t i = 0; i < exercise.count; ++i) {
    const Operation& operation = exercise.operations[i];
    const OperationAnswer& done = answer.operations[i];
    line << verbName(operation.verb) << " " << operation.key << ":";
    // Testing filledIn in the loop's condition leaves a blank sheet's line ending at its colon.
    for (std::int32_t p = 0; filledIn && p < done.probeCount; ++p) {
      line << " " << done.probes[p].slot;
    }
    if (filledIn && done.last != LastWord::Nothing) line << " " << lastWords(done);
    line << "\n";
  }
  line << kSheetTable;
  for (std::int32_t slot = 0; filledIn && slot < exercise.size; ++slot) {
    const std::int32_t held = answer.table[slot];
    line << " ";
    // Empty and tombstone are marker values held in the table itself, so both are told apart
    // before a value is printed as a key.
    if (held == kEmptySlot) {
      line << kSheetEmpty;
    } else if (held == kTombstone) {
      line << kSheetTombstone;
    } else {
      line << held;
    }
  }
  line << "\n";
}

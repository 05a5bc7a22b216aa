// hashprobe-trace --worksheet, --answer-key (see page/sheet_command.h).

#include "page/sheet_command.h"

#include "core/command_line.h"
#include "core/console.h"
#include "core/output.h"
#include "core/run_end.h"
#include "page/operations_sheet_page.h"
#include "page/sheet_page.h"
#include "sheet/operations_sheet.h"
#include "sheet/task.h"
#include "sheet/worksheet.h"

namespace {

// Picks one of six writers. A null `task` means the command's own exercise. Both kinds of
// operations sheet are first brought to one OperationsTask, so page and text need no further case
// for where it came from.
int writeSheetOf(const TraceCommand& command, const Task* task) {
  const Console console = openStandardConsole();
  Output output(console);
  const bool filledIn = command.sheet == TraceCommand::Sheet::AnswerKey;
  if (command.operations) {
    const OperationsTask exercise = task != nullptr
                                        ? operationsTaskOf(*task, command.method)
                                        : operationsExerciseTask(command.exercise, command.method);
    if (command.page) {
      writeOperationsSheetPage(output, exercise, filledIn, command.paper);
    } else {
      writeOperationsSheet(output, exercise, filledIn);
    }
  } else if (task != nullptr && command.page) {
    writeTaskSheetPage(output, *task, command.method, filledIn, command.paper);
  } else if (task != nullptr) {
    writeTaskSheet(output, *task, command.method, filledIn);
  } else if (command.page) {
    writeSheetPage(output, command.exercise, command.variant, command.method, filledIn,
                   command.paper);
  } else {
    writeSheet(output, command.exercise, command.variant, command.method, filledIn);
  }
  // What is still buffered must go out before the report, or a failure in the last write would be
  // missed in the exit status.
  flushOutput(output);
  return reportIfUnwritten(console, kTraceName, output);
}

}  // namespace

int runSheetCommand(const TraceCommand& command) {
  static Task task;
  // The task is read before the output is begun, so an unusable one returns 2 with the output file
  // not yet touched. Without a task file the reader is not called at all.
  if (command.task != nullptr &&
      !readTaskFile(kTraceName, command.task, command.operations, command.method, task)) {
    return 2;
  }
  if (!beginWritingTo(kTraceName, command.output)) return 1;
  // The sheet is written while the arguments are evaluated, thus after beginWritingTo and before
  // endWritingTo runs, which then receives its exit status.
  return endWritingTo(kTraceName, command.output,
                      writeSheetOf(command, command.task != nullptr ? &task : nullptr));
}

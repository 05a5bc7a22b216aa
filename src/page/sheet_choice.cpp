// hashprobe-trace: the sheet asked for (see page/sheet_choice.h).

#include "page/sheet_choice.h"

#include "page/operations_sheet_page.h"
#include "page/sheet_page.h"
#include "sheet/operations_sheet.h"
#include "sheet/worksheet.h"

// Turns the command into one call of four writers: first operations or inserts, then page or text.
// Any sheet other than the answer key is written blank. The paper matters to pages alone, and the
// variant to insert exercises alone.
void writeSheetOf(Output& output, const TraceCommand& command) {
  const bool filledIn = command.sheet == TraceCommand::Sheet::AnswerKey;
  if (command.operations) {
    const OperationsTask task = operationsExerciseTask(command.exercise, command.method);
    if (command.page) {
      writeOperationsSheetPage(output, task, filledIn, command.paper);
    } else {
      writeOperationsSheet(output, task, filledIn);
    }
  } else if (command.page) {
    writeSheetPage(output, command.exercise, command.variant, command.method, filledIn,
                   command.paper);
  } else {
    writeSheet(output, command.exercise, command.variant, command.method, filledIn);
  }
}

// hashprobe-mark: the program's entry point. Every sheet given gets its
// report or its row, whatever the others are; one that is not marked gets
// one line on standard error too, and the status 1.

#include <string_view>

#include "core/command_line.h"
#include "core/console.h"
#include "core/output.h"
#include "core/run_end.h"
#include "mark/command.h"
#include "mark/mark_outputs.h"
#include "mark/named_sheet.h"
#include "mark/report.h"
#include "mark/roster_marking.h"
#include "mark/sheet_mark.h"

int main(int argc, char** argv) {
  const Arguments arguments = programArguments(argc, argv, true);
  MarkCommand command = readMarkCommand(arguments);
  if (command.action != CommandAction::Run) {
    return answerWithoutRun(kMarkCommandLine, command.action, command.misuse, command.argument);
  }
  static Assignments assignments;
  static RosterIndex roster;
  MarkingGiven given{};
  if (!readClassFiles(command, &assignments, &roster, &given)) return 2;
  command.grading.roster = given.roster;
  const MarkOutput& writer = markOutputOf(command.form);
  if (!beginWritingTo(kMarkName, command.output)) return 1;
  if (writer.binary) setOutputBinary();
  const Console console = openStandardConsole();
  Output output(console);
  writer.begin(output, command.grading);
  Output* const report = command.form == MarkForm::Report ? &output : nullptr;
  if (command.roster != nullptr) sayWhoIsMissing(arguments, roster, report);
  static SheetMark mark;  // off the stack, one sheet at a time
  static ClassTally tally;
  int status = 0;
  forEachSheet(arguments, [&](const Argument& sheet) {
    markNamed(sheet, given, mark);
    if (!writer.sheet(output, sheet.word, mark, command.grading)) status = 1;
    tallySheet(tally, sheet.word, mark);
    if (mark.status != SheetMark::Status::Marked) {
      status = 1;
      sayNotMarked(output, sheet.word, mark);
    }
    paceOutput(output);
  });
  writer.end(output, tally);
  flushOutput(output);
  if (reportIfUnwritten(console, kMarkName, output) != 0) status = 1;
  return endWritingTo(kMarkName, command.output, status);
}

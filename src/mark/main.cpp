// hashprobe-mark: the program's entry point. Every sheet given gets its
// report or its row, whatever the others are; one that is not marked gets
// one line on standard error too, and the status 1.

#include <string_view>

#include "core/command_line.h"
#include "core/console.h"
#include "core/output.h"
#include "core/run_end.h"
#include "mark/command.h"
#include "mark/csv.h"
#include "mark/grade_forms.h"
#include "mark/named_sheet.h"
#include "mark/report.h"
#include "mark/roster_marking.h"
#include "mark/sheet_mark.h"

namespace {

// The output, the report or a gradebook's form: what it writes before the first
// sheet, for each sheet, and after the last; `binary`: its line ends are
// its own, "\r\n" everywhere, and standard output leaves them as they are.
struct MarkOutput {
  bool binary;
  void (*begin)(Output& output, const Grading& grading);
  bool (*sheet)(Output& output, std::string_view file, const SheetMark& mark,
                const Grading& grading);
  void (*end)(Output& output, const ClassTally& tally);
};
void nothingFirst(Output& /*output*/, const Grading& /*grading*/) {}
void nothingAtEnd(Output& /*output*/, const ClassTally& /*tally*/) {}
// In MarkForm's order. A sheet's writer returns false for a sheet that it
// could give no row, which makes the status 1.
constexpr MarkOutput kOutputs[] = {
    {false, nothingFirst, reportSheet, reportClass},
    {true, writeCsvHeader, writeCsvRow, nothingAtEnd},
    {true, writeMoodleHeader, writeMoodleRow, nothingAtEnd},
    {true, writeBlackboardHeader, writeBlackboardRow, nothingAtEnd},
    {true, nothingFirst, writeGradescope, nothingAtEnd},
};

}  // namespace

int main(int argc, char** argv) {
  const Arguments arguments = programArguments(argc, argv, true);
  const MarkCommand command = readMarkCommand(arguments);
  if (command.action != CommandAction::Run) {
    return answerWithoutRun(kMarkCommandLine, command.action, command.misuse, command.argument);
  }
  static Assignments assignments;
  static RosterIndex roster;
  MarkingGiven given{};
  if (!readClassFiles(command, &assignments, &roster, &given)) return 2;
  const MarkOutput& writer = kOutputs[static_cast<int>(command.form)];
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

// hashprobe-mark: the program's entry point. Every sheet given gets its
// report or its row, whatever the others are; one that is not marked gets
// one line on standard error too, and the status 1.

#include <cstddef>
#include <string_view>

#include "core/command_line.h"
#include "core/console.h"
#include "core/dialogue.h"
#include "core/output.h"
#include "core/shown.h"
#include "mark/command.h"
#include "mark/csv.h"
#include "mark/marking.h"
#include "mark/report.h"

namespace {

constexpr std::size_t kWrittenEach = 4096;

// Marks the sheet that `sheet` names into `mark`.
void markNamed(const Argument& sheet, const MarkingGiven& given, SheetMark& mark) {
  InputFile file;
  int error = 0;
  const bool opened =
      sheet.kind == Argument::Kind::StandardInput ||
      (sheet.kind == Argument::Kind::Operand && openInputFile(sheet.word, &file, &error));
  if (!opened) {
    mark = SheetMark{};
    mark.status = SheetMark::Status::CannotOpen;
    mark.error = sheet.kind == Argument::Kind::NoMatch ? kNoFileMatches : error;
    return;
  }
  const Console console = openStandardConsole(&file);
  markSheet(console, given, mark);
  closeInputFile(file);
}

// The one line on standard error for a sheet that is not marked, after
// the report so far, so that a terminal shows them in their order.
void sayNotMarked(Output& output, const char* name, const SheetMark& mark) {
  flushOutput(output);
  char shown[kMostShownPerByte * 200 + kCutMarker.size()];
  const std::string_view shownName(
      shown, static_cast<std::size_t>(formatShownCut(shown, name, 200) - shown));
  if (mark.status == SheetMark::Status::CannotOpen && mark.error == kNoFileMatches) {
    writeErrorLine(kMarkName, {"no file matches ", shownName, "."});
  } else if (mark.status == SheetMark::Status::CannotOpen) {
    writeCannotOpen(kMarkName, name, mark.error);
  } else {
    writeErrorLine(kMarkName, {shownName, " is not marked: ", statusOf(mark).text(), "."});
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Arguments arguments = programArguments(argc, argv, true);
  const MarkCommand command = readMarkCommand(arguments);
  switch (command.action) {
    case MarkCommand::Action::Help:
      return writeUsage(kMarkCommandLine);
    case MarkCommand::Action::Version:
      return writeVersion(kMarkCommandLine);
    case MarkCommand::Action::Misused:
      writeMisuse(kMarkCommandLine, command.misuse, command.argument);
      return 2;
    case MarkCommand::Action::Run:
      break;
  }
  if (!beginWritingTo(kMarkName, command.output)) return 1;
  if (command.csv) setOutputBinary();
  const Console console = openStandardConsole();
  Output output(console);
  if (command.csv) writeCsvHeader(output, command.byteOrderMark);
  static SheetMark mark;  // off the stack, one sheet at a time
  static ClassTally tally;
  int status = 0;
  forEachSheet(arguments, [&](const Argument& sheet) {
    const char* const name = sheet.word;
    markNamed(sheet, command.given, mark);
    if (command.csv) {
      writeCsvRow(output, name, mark);
    } else {
      reportSheet(output, name, mark);
    }
    tallySheet(tally, mark);
    if (mark.status != SheetMark::Status::Marked) {
      status = 1;
      sayNotMarked(output, name, mark);
    }
    // Written a page or so at a time, the output touches no more memory for
    // a thousand sheets than for ten.
    if (output.used >= kWrittenEach) flushOutput(output);
  });
  if (!command.csv) reportClass(output, tally);
  flushOutput(output);
  if (reportIfUnwritten(console, kMarkName, output) != 0) status = 1;
  return endWritingTo(kMarkName, command.output, status);
}

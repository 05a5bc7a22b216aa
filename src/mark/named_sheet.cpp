// hashprobe-mark: a sheet as the command line names it (see mark/named_sheet.h).

#include "mark/named_sheet.h"

#include <cstddef>
#include <string_view>

#include "core/console.h"
#include "core/shown.h"

// Opens the sheet that an argument names, marks it and closes it again; a sheet that cannot be
// opened gets a status instead, which sayNotMarked later turns into its line on standard error.
void markNamed(const Argument& sheet, const MarkingGiven& given, SheetMark& mark) {
  InputFile file;
  int error = 0;
  const bool opened =
      sheet.kind == Argument::Kind::StandardInput ||
      (sheet.kind == Argument::Kind::Operand && openInputFile(sheet.word, &file, &error));
  if (!opened) {
    // markSheet, which clears the facts of the sheet before, is not reached here, so the whole
    // mark is reset.
    mark = SheetMark{};
    mark.status = SheetMark::Status::CannotOpen;
    // kNoFileMatches takes the place of a system error code; sayNotMarked tests for it before it
    // treats the value as one.
    mark.error = sheet.kind == Argument::Kind::NoMatch ? kNoFileMatches : error;
    return;
  }
  const Console console = openStandardConsole(&file);
  markSheet(console, given, mark);
  closeInputFile(file);
}

void sayNotMarked(Output& output, const char* name, const SheetMark& mark) {
  flushOutput(output);
  const ShownName shown(name);
  const std::string_view shownName = shown.text();
  if (mark.status == SheetMark::Status::CannotOpen && mark.error == kNoFileMatches) {
    writeErrorLine(kMarkName, {"no file matches ", shownName, "."});
  } else if (mark.status == SheetMark::Status::CannotOpen) {
    writeCannotOpen(kMarkName, name, mark.error);
  } else {
    writeErrorLine(kMarkName, {shownName, " is not marked: ", statusOf(mark).text(), "."});
  }
}

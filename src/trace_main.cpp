// hashprobe-trace: the program's entry point and its command line.

#include <cstdio>

#include "command_line.h"
#include "console.h"
#include "dialogue.h"
#include "exercise.h"
#include "lesson.h"
#include "practice.h"
#include "trace.h"

namespace {

// --help and --version: 0, or 1 with the line that says why.
int writeOut(const char* text) {
  if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  writeStandardError("hashprobe-trace: the output could not be written.\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const TraceCommand command = readTraceCommand(programArguments(argc, argv));
  switch (command.action) {
    case TraceCommand::Action::Help:
      return writeOut(kTraceUsage);
    case TraceCommand::Action::Version:
      return writeOut(kTraceVersion);
    case TraceCommand::Action::Misused:
      writeMisuse(command.misuse, command.argument);
      return 2;
    case TraceCommand::Action::Run:
      break;
  }
  int error = 0;
  if (command.file != nullptr && !openInputFile(command.file, &error)) {
    writeCannotOpen(command.file, error);
    return 1;
  }
  const Console console = openStandardConsole();
  GivenAnswers exercise{};
  if (command.exercise > 0) exercise = makeExercise(command.exercise);
  const GivenAnswers* given = command.exercise > 0 ? &exercise : nullptr;
  if (command.page) {
    // A page is made from answers already written down: it does not wait
    // for a person to type them.
    if (console.inputIsTerminal) {
      writeMisuse("--html writes a page from answers in a file or a pipe, not typed at a terminal",
                  "");
      return 2;
    }
    return runLesson(console, {command.file, command.exercise, given, command.practice});
  }
  clearScreen();
  return command.practice ? runPractice(console, given) : runTrace(console, given);
}

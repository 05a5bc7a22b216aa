// hashprobe-trace: the program's entry point.

#include "console.h"
#include "dialogue.h"
#include "exercise.h"
#include "lesson.h"
#include "practice.h"
#include "trace.h"
#include "trace_command.h"

// Reads the command line, then answers help, version and misuse before any input is opened. A run
// opens its input, makes the exercise if one is asked for, and passes both to the page, the
// practice or the plain trace, whose result becomes the exit status. Misuse exits with 2, a file
// that cannot be opened with 1.
int main(int argc, char** argv) {
  const TraceCommand command = readTraceCommand(programArguments(argc, argv));
  switch (command.action) {
    case TraceCommand::Action::Help:
      return writeUsage(kTraceCommandLine);
    case TraceCommand::Action::Version:
      return writeVersion(kTraceCommandLine);
    case TraceCommand::Action::Misused:
      writeMisuse(kTraceCommandLine, command.misuse, command.argument);
      return 2;
    case TraceCommand::Action::Run:
      break;
  }
  InputFile input;
  int error = 0;
  if (command.file != nullptr && !openInputFile(command.file, &input, &error)) {
    writeCannotOpen(kTraceName, command.file, error);
    return 1;
  }
  const Console console = openStandardConsole(&input);
  GivenAnswers exercise{};
  if (command.exercise > 0) exercise = makeExercise(command.exercise);
  // Points to this function's own exercise, which outlives the run; null leaves the answers to the
  // input.
  const GivenAnswers* given = command.exercise > 0 ? &exercise : nullptr;
  if (command.page) {
    // A page is made from answers already written down: it does not wait
    // for a person to type them.
    if (console.inputIsTerminal) {
      writeMisuse(kTraceCommandLine,
                  "--html writes a page from answers in a file or a pipe, not typed at a terminal",
                  "");
      return 2;
    }
    return runLesson(console, {command.file, command.exercise, given, command.practice});
  }
  clearScreen();
  return command.practice ? runPractice(console, given) : runTrace(console, given);
}

// hashprobe-trace: the program's entry point and its command line.

#include <cstdio>
#include <cstring>

#include "command_line.h"
#include "console.h"
#include "dialogue.h"
#include "exercise.h"
#include "lesson.h"
#include "practice.h"
#include "trace.h"

int main(int argc, char** argv) {
  const TraceCommand command = readTraceCommand(argc, argv);
  switch (command.action) {
    case TraceCommand::Action::Help:
      return std::fputs(kTraceUsage, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
    case TraceCommand::Action::Version:
      return std::fputs(kTraceVersion, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
    case TraceCommand::Action::Misused:
      writeMisuse(command.misuse, command.argument);
      return 2;
    case TraceCommand::Action::Run:
      break;
  }
  int error = 0;
  if (command.file != nullptr && !openInputFile(command.file, &error)) {
    char line[512];
    static_cast<void>(std::snprintf(line, sizeof line,
                                    "hashprobe-trace: cannot open %.300s: %.150s.\n", command.file,
                                    std::strerror(error)));
    writeStandardError(line);
    return 1;
  }
  const Console console = openStandardConsole();
  const GivenAnswers exercise = makeExercise(command.exercise > 0 ? command.exercise : 1);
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

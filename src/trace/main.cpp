// hashprobe-trace: the program's entry point.

#include "core/command_line.h"
#include "core/console.h"
#include "core/dialogue.h"
#include "core/output.h"
#include "core/run_end.h"
#include "page/class_page.h"
#include "page/lesson.h"
#include "page/operations_page.h"
#include "page/sheet_command.h"
#include "sheet/task.h"
#include "trace/class_set.h"
#include "trace/command.h"
#include "trace/command_given.h"
#include "trace/operations_practice.h"
#include "trace/practice.h"
#include "trace/trace.h"

// Carries one command from its arguments to its exit status. Commands that need no run, class sets
// and sheets return first. For the rest, the task, the input file and the given answers are made
// ready before beginWritingTo is called, so a failure among them returns with no output begun.
// Misuse ends with 2, a file that cannot be opened with 1, and a run's own status passes through
// endWritingTo.
int main(int argc, char** argv) {
  const TraceCommand command = readTraceCommand(programArguments(argc, argv));
  if (command.action != CommandAction::Run) {
    return answerWithoutRun(kTraceCommandLine, command.action, command.misuse, command.argument);
  }
  // Tested before the sheet, because a class set comes with --worksheet or --answer-key too and
  // the next line would take it.
  if (command.classSet.roster != nullptr) return runClassSet(command, writeClassPage);
  if (command.sheet != TraceCommand::Sheet::None) return runSheetCommand(command);
  const Task* task = nullptr;
  if (!readGivenTask(command, &task)) return 2;
  InputFile input;
  int error = 0;
  if (command.file != nullptr && !openInputFile(command.file, &input, &error)) {
    writeCannotOpen(kTraceName, command.file, error);
    return 1;
  }
  const Console console = openStandardConsole(&input);
  // `answers` may point into this struct, so it has to live until the run is over.
  GivenAnswers given{};
  const GivenAnswers* answers = givenAnswers(command, task, given);
  // A page is made from answers written down (a worked solution reads none).
  if (command.page && console.inputIsTerminal && !isWorkedSolution(command)) {
    writeMisuse(kTraceCommandLine, "--html reads answers from files or pipes, not a terminal", "");
    return 2;
  }
  if (!beginWritingTo(kTraceName, command.output)) return 1;
  int status = 0;
  if (command.page) {
    status = command.operations
                 ? runOperationsPage(console, command)
                 : runLesson(console, {command.file, command.exercise, command.variant, answers,
                                       command.practice, command.paper});
  } else {
    if (command.output == nullptr) clearScreen();  // output sent to a file has no screen
    // Operations come before practice here because runOperationsMode looks at command.practice
    // itself.
    status = command.operations ? runOperationsMode(console, command, task)
             : command.practice
                 ? runPractice(console, answers, command.exercise, command.variant, task != nullptr)
                 : runTrace(console, answers, command.exercise, command.variant);
  }
  return endWritingTo(kTraceName, command.output, status);
}

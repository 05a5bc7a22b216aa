// hashprobe-trace: what the command gives (see trace/command_given.h).

#include "trace/command_given.h"

#include "core/console.h"
#include "core/exercise.h"

// Turns the command into what a run starts with: readGivenTask fills a function-local static Task
// and hands out its address, and givenAnswers lays exercise, task and method over each other in
// the caller's struct.
bool readGivenTask(const TraceCommand& command, const Task** task) {
  static Task read;
  if (command.task == nullptr) return true;
  if (!readTaskFile(kTraceName, command.task, command.operations,
                    command.methodGiven ? command.method : Probing::Linear, read)) {
    return false;
  }
  *task = &read;
  return true;
}

const GivenAnswers* givenAnswers(const TraceCommand& command, const Task* task,
                                 GivenAnswers& given) {
  if (command.exercise > 0) given = makeVariant(command.exercise, command.variant).exercise;
  // A task replaces the exercise's answers whole, so the method is put in after it.
  if (task != nullptr) given = taskSet(*task, command.method);
  given.methodGiven = command.methodGiven;
  given.method = command.method;
  return command.exercise > 0 || task != nullptr || command.methodGiven ? &given : nullptr;
}

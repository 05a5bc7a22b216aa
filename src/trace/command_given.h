// hashprobe-trace: what its command gives a run before any answer is read:
// the teacher's own task of --task FILE, and the answers given, an
// exercise's or a task's table and a method for every option.

#ifndef HASHPROBE_TRACE_COMMAND_GIVEN_H
#define HASHPROBE_TRACE_COMMAND_GIVEN_H

#include "core/dialogue.h"
#include "sheet/task.h"
#include "trace/command.h"

// --task FILE's task, read before the answers are opened: false once it is
// said that it cannot be used; *task stays null without one.
bool readGivenTask(const TraceCommand& command, const Task** task);

// What the command gives of the answers, in `given`: an exercise's or a
// task's table, and a method for every option; null when it gives none.
const GivenAnswers* givenAnswers(const TraceCommand& command, const Task* task,
                                 GivenAnswers& given);

#endif

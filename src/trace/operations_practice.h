// hashprobe-trace --practice --operations --exercise N --method M: the
// operations trace (trace/operations_trace.h) with questions, asked before
// every probe of every search, on the run's observer (beforeProbe):
//
//   which slot?   "  attempt I, linear: which slot? ", marked as practice
//                 marks a slot (core/probing.h's Mistakes);
//   what now?     what the probe means: for a search or a delete "what
//                 now? go on, found, or not found (g, f, n)", for an insert
//                 "what now? go on, already there, stop and store, or
//                 cannot be placed (g, f, s, c)", put on two lines, being
//                 wider than a line; and after a right s, "stored in which
//                 slot?".
//
// Each answer is marked right, or wrong with its reason, and the run goes on
// as the rules say; only then comes the probe's line of the trace. "?" at a
// question shows its rule and asks again; "q" stops the run. The score,
// "slots: R of N right; choices: R of N right", where the slot an insert is
// stored in counts as a choice, and the slips made, each kind with its
// count, end the run, and an early end too.
//
// The answers are read from the console, a terminal or a file; the
// exercise, or a teacher's own task (--task FILE), gives the size and the
// operations.

#ifndef HASHPROBE_TRACE_OPERATIONS_PRACTICE_H
#define HASHPROBE_TRACE_OPERATIONS_PRACTICE_H

#include <cstdint>

#include "core/console.h"
#include "core/hashtable.h"
#include "core/operations_exercise.h"
#include "sheet/task.h"
#include "trace/command.h"

// Runs --operations as `command` asks, practised with --practice, else
// traced; `task` is --task FILE's, or null. Returns the exit status.
int runOperationsMode(const Console& console, const TraceCommand& command, const Task* task);

// Runs the practice of `given`, stated as operations exercise `exercise`
// (0: as a teacher's own task), by `method`. Returns the exit status.
int runGivenOperationsPractice(const Console& console, Probing method, std::int32_t exercise,
                               const OperationsExercise& given);

#endif

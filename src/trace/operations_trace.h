// hashprobe-trace --operations --method M: the trace of a run of inserts,
// deletes and searches with tombstones (trace/operations_run.h), a writer
// of its record that writes as the run goes:
//
//   before the first prompt  an exercise's task;
//   after each word          its echo, from a file (at a terminal, only a
//                            word typed ahead), as the trace echoes answers;
//   after every probe        its arithmetic and what the slot held, and
//                            whether the search goes on or how it ends;
//   after every operation    what became of its key, when the probe's line
//                            has not said it, and the table's picture, where
//                            "xx" is a tombstone, said once;
//   at the end               the operations, the probes of their searches
//                            by verb and by outcome, the keys and the
//                            tombstones left in the table.
//
// Every line fits kWidth columns: a probe's line too long for one goes on
// to the next where a clause ends.

#ifndef HASHPROBE_TRACE_OPERATIONS_TRACE_H
#define HASHPROBE_TRACE_OPERATIONS_TRACE_H

#include <cstdint>

#include "core/console.h"
#include "core/hashtable.h"
#include "core/operations.h"
#include "core/operations_exercise.h"
#include "core/sentence.h"
#include "trace/operations_run.h"

// What the probe found, and whether the search goes on or how it ended,
// added to its line: "tombstone, the search goes on; the first tombstone,
// kept for the insert". The page says each probe in these words too.
void addProbeEnding(Sentence& line, const Operation& operation, const Probe& probe);

// Runs the operations read from the console by `method`, or, with an
// `exercise` (0: none), operations exercise N's, stated first; nothing is
// read then. Returns the exit status.
int runOperationsTrace(const Console& console, Probing method, std::int32_t exercise);

// The trace's observer for such a run, its state made anew, stating
// `given` (may be null) as operations exercise `exercise` first: practice
// (trace/operations_practice.h) writes the trace's lines through it.
OperationsObserver operationsTraceObserver(const Console& console, Probing method,
                                           std::int32_t exercise, const OperationsExercise* given);

#endif

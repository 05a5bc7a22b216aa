// hashprobe-trace --practice: the trace, asking before every attempt which
// slot it will probe, and saying whether the answer was right, and if not,
// what went wrong.

#ifndef HASHPROBE_TRACE_PRACTICE_H
#define HASHPROBE_TRACE_PRACTICE_H

#include <cstdint>

#include "core/console.h"
#include "core/dialogue.h"

// Runs the trace (see trace/trace.h) with one question more per attempt: after
// its option, "  attempt I, linear: which slot? ", then the verdict on the
// answer before the attempt's own line (see trace/slot_question.h); and after the
// summary's load factor, how many of the slots were right and which mistakes
// were made. `given` (may be null) gives the table size, the count and the
// keys, or the options, or both; an `exercise` (0: none), with its
// `variant`, is stated first, or, with `ownTask`, the teacher's own task
// that gives the table. Returns the dialogue's exit status.
int runPractice(const Console& console, const GivenAnswers* given = nullptr,
                std::int32_t exercise = 0, std::int32_t variant = 0, bool ownTask = false);

#endif

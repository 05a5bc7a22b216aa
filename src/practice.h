// hashprobe-trace --practice: the trace, asking before every attempt which
// slot it will probe, and saying whether the answer was right, and if not,
// what went wrong.

#ifndef HASHPROBE_PRACTICE_H
#define HASHPROBE_PRACTICE_H

#include "console.h"
#include "dialogue.h"
#include "output.h"
#include "reader.h"
#include "record.h"

// Runs the trace (see trace.h) with one question more per attempt: after
// its option, "  attempt I, linear: which slot? ", then the verdict on the
// answer before the attempt's own line; and after the summary's load factor,
// how many of the slots were right and which mistakes were made. `given`
// (may be null) gives the table size, the count and the keys. Returns the
// dialogue's exit status.
int runPractice(const Console& console, const GivenAnswers* given = nullptr);

// Asks for the slot of the attempt about to be made, until the answer is a
// whole number from 0 to 2147483647, refusing every other word with a line;
// notes the guess in the record and writes the verdict. Null, or what was
// due when the input ended first.
const char* askForSlot(Output& output, RunRecord& record, Reader& reader, const Attempt& attempt);

#endif

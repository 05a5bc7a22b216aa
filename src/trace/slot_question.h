// hashprobe-trace: the question that practice asks before every attempt,
// which slot it will probe, and the verdict on the answer. Practice asks it
// on the console; the page of practice asks it too, with its text going
// nowhere, and shows the verdicts from the record.

#ifndef HASHPROBE_TRACE_SLOT_QUESTION_H
#define HASHPROBE_TRACE_SLOT_QUESTION_H

#include "core/answers.h"
#include "core/dialogue.h"
#include "core/output.h"
#include "core/reader.h"
#include "trace/record.h"

// "?" or "help", in any case, asks for the rule; every question of practice
// takes it so.
bool asksForHelp(const AnswerStart& answer);

// "q" or "quit", in any case, stops the run.
bool asksToStop(const AnswerStart& answer);

// Asks for the slot of the attempt about to be made, "  attempt I, linear:
// which slot? ", until the answer is a whole number from 0 to 2147483647:
// "?" or "help" is answered with the attempt's rule, a number below 0 or
// past 32 bits with the slots there are, and any other word with a line
// that refuses it; "q" or "quit" stops the run. Notes the guess in the
// record and writes the verdict. The first question of a run comes after a
// line that says help is there, and how to stop. Null; what was due when
// the input ended first; or kStopAsked.
const char* askForSlot(Output& output, RunRecord& record, Reader& reader, const Attempt& attempt);

#endif

// hashprobe-trace: one run of the dialogue for an output, wired in one
// place.
//
// Every output of hashprobe-trace is a Writer of the record (see Recording
// in trace/record.h), run in one of two ways:
//   - runLive: it writes as the run goes, through the dialogue's own
//     output, so that its lines fall in place between the prompts (the
//     trace, practice);
//   - runThenWrite: the dialogue runs with its own text going nowhere and
//     its answers read from the console; once the run is over, `write`
//     writes the output from the record alone to the console (the page).
//     The line that ends a run early is held until then: an output that
//     cannot be written is the one thing said then.
// Either returns the dialogue's exit status, and the record lives off the
// stack, as the buffers do, one run at a time.

#ifndef HASHPROBE_TRACE_RUNNER_H
#define HASHPROBE_TRACE_RUNNER_H

#include <cstddef>

#include "core/console.h"
#include "core/dialogue.h"
#include "core/output.h"
#include "trace/record.h"

// A run's record, and its writer, made afresh. Static storage starts out
// zeroed, and a program makes one run, so only a run after another in the
// same process (as the tests make) clears the record again: clearing it
// would add more than half to a classroom's run (with no environment,
// callgrind counts 134,046 instructions for the trace of
// examples/circling.txt so, 210,414 with the record cleared; 266,083 and
// 409,558 for its page).
template <typename Writer>
Recording<Writer>& freshRecording(const Writer& writer, const GivenAnswers* given) {
  static Recording<Writer> recording;
  static bool used = false;
  if (used) recording = Recording<Writer>{};
  used = true;
  recording.writer = writer;
  recording.record.optionsGiven = given != nullptr && given->methodGiven;
  return recording;
}

template <typename Writer>
int runLive(const Console& console, const Writer& writer, const GivenAnswers* given) {
  Recording<Writer>& recording = freshRecording(writer, given);
  const Observer observer = recording.observer();
  return runDialogue(console, &observer, given, kTraceName);
}

// The console that a run written afterwards talks to: the real console's
// input, no output, and the line reported held.
struct QuietConsole {
  const Console* real = nullptr;
  char held[kLongestReport] = {};
  bool holding = false;
};
Console quietConsoleOver(QuietConsole& quiet, const Console& real);

// After the output was written to `output`: the held line, or the line that
// says the output could not be written. Returns the exit status, which is
// the dialogue's `status` unless the output failed.
int reportAfterWriting(const QuietConsole& quiet, const Output& output, int status);

template <typename Writer, typename Write>
int runThenWrite(const Console& console, const Writer& writer, const GivenAnswers* given,
                 Write write) {
  Recording<Writer>& recording = freshRecording(writer, given);
  static QuietConsole quiet;
  const Console dialogueConsole = quietConsoleOver(quiet, console);
  const Observer observer = recording.observer();
  const int status = runDialogue(dialogueConsole, &observer, given, kTraceName);
  Output output(console);
  write(output, recording.record);
  flushOutput(output);
  return reportAfterWriting(quiet, output, status);
}

#endif

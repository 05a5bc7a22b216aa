// hashprobe-trace: the dialogue of hashprobe, showing every probe.

#ifndef HASHPROBE_TRACE_H
#define HASHPROBE_TRACE_H

#include <cstdint>

#include "console.h"
#include "dialogue.h"
#include "explain.h"
#include "output.h"
#include "reader.h"
#include "record.h"

// Runs hashprobe's dialogue, byte for byte, with whole lines of its own added:
// after every attempt its arithmetic and outcome, after every key stored a
// picture of the table, and after the listing a summary of what a search for
// each key would find. When the input is no terminal, every answer taken is
// echoed after its prompt, and answers left over at the end are counted.
// `given` (may be null) gives the table size, the count and the keys.
// Returns the dialogue's exit status.
int runTrace(const Console& console, const GivenAnswers* given = nullptr);

// The trace as a writer of the record (see Recording), for an output that
// adds to it.
struct TraceWriter {
  static constexpr bool kAsks = false;

  bool inputIsTerminal = false;  // only answers typed ahead are echoed, and nothing is left over
  // Of the key being placed: the number of its latest attempt, in decimal,
  // and the parts of its attempt lines.
  Piece attemptNumber = {};
  AttemptLineParts parts = {};

  void answer(Output& output, const RunRecord& record, const AnswerPiece& piece) const;
  void attempted(Output& output, const RunRecord& record, const Attempt& attempt, bool hintDue);
  void stored(Output& output, const RunRecord& record, const std::int32_t* slots);
  // The summary, then the answers left over.
  void listed(Output& output, RunRecord& record, Reader& reader) const;
  // The two parts of `listed`, each from its start: for each key its
  // attempts and searches, the totals and the load factor; then, from a
  // file, the answers left over.
  static void summarize(Output& output, const RunRecord& record);
  void readLeftoversOf(Output& output, RunRecord& record, Reader& reader) const;
};

#endif

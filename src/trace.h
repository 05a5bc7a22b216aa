// hashprobe-trace: the dialogue of hashprobe, showing every probe.

#ifndef HASHPROBE_TRACE_H
#define HASHPROBE_TRACE_H

#include <cstdint>

#include "console.h"
#include "dialogue.h"
#include "explain.h"
#include "hashtable.h"
#include "layout.h"
#include "output.h"
#include "probing.h"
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

// The hint, for an attempt that returned to a slot tried before, and the
// advice, which the hint ends with and which may be said again.
void sayHint(Output& output, const Hint& hint);
void sayAdvice(Output& output, const Advice& advice);

// The attempt line is put together where it goes, at the end of the output;
// its pieces are copied in whole blocks, so room is asked for all of them.
inline void writeAttemptLine(Output& output, AttemptLines& lines, const Attempt& attempt,
                             std::int64_t number) {
  char* const start = outputSpace(output, AttemptLines::kRoom + 3);
  start[0] = ' ';
  start[1] = ' ';
  char* const end = lines.format(start + 2, number, attempt.probing, attempt.slot);
  *end = '\n';
  commitOutput(output, static_cast<std::size_t>(end + 1 - start));
}

// The trace as a writer of the record (see Recording), for an output that
// adds to it. What comes at every answer and every attempt is inline.
struct TraceWriter {
  static constexpr bool kAsks = false;

  bool inputIsTerminal = false;  // only answers typed ahead are echoed, and nothing is left over
  AttemptLines lines;            // of the key being placed
  EchoCarry carry;               // of the answer being echoed

  void answer(Output& output, const RunRecord& record, const AnswerPiece& piece) {
    if (record.listed || (inputIsTerminal && !piece.typedAhead)) return;
    if (piece.complete && piece.plain && carry.length == 0) {
      echoPlainAnswer(output, piece.text);
    } else {
      echoPiece(output, carry, piece.text, piece.complete);
    }
  }

  void attempted(Output& output, const RunRecord& /*record*/, const KeyRecord& key,
                 const Attempt& attempt, Told told) {
    if (key.attempts == 1) lines.startKey(attempt.key, attempt.slots);
    writeAttemptLine(output, lines, attempt, key.attempts - 1);
    if (told == Told::Hint) sayHint(output, key.hint);
    if (told == Told::Advice) sayAdvice(output, key.advice);
  }

  static void stored(Output& output, const RunRecord& record, const std::int32_t* slots);
  // The summary, then the answers left over.
  void listed(Output& output, RunRecord& record, Reader& reader) const;
  // The two parts of `listed`, each from its start: for each key its
  // attempts and searches, the totals and the load factor; then, from a
  // file, the answers left over.
  static void summarize(Output& output, const RunRecord& record);
  void readLeftoversOf(Output& output, RunRecord& record, Reader& reader) const;
};

#endif

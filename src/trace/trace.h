// hashprobe-trace: the dialogue of hashprobe, showing every probe.

#ifndef HASHPROBE_TRACE_TRACE_H
#define HASHPROBE_TRACE_TRACE_H

#include <cstdint>

#include "core/console.h"
#include "core/dialogue.h"
#include "core/output.h"
#include "core/probing.h"
#include "core/reader.h"
#include "trace/attempt_lines.h"
#include "trace/echo.h"
#include "trace/record.h"

// Runs hashprobe's dialogue, byte for byte, with whole lines of its own added:
// after every attempt its arithmetic and outcome, after every key stored a
// picture of the table, and after the listing a summary of what a search for
// each key would find. When the input is no terminal, every answer taken is
// echoed after its prompt, and answers left over at the end are counted.
// `given` (may be null) gives the table size, the count and the keys.
// Returns the dialogue's exit status.
// With an `exercise` (0: none), and its `variant`, it is stated first, and
// with every answer given, nothing is read.
int runTrace(const Console& console, const GivenAnswers* given = nullptr, std::int32_t exercise = 0,
             std::int32_t variant = 0);

// The trace as a writer of the record (see Recording), for an output that
// adds to it.
struct TraceWriter {
  static constexpr bool kAsks = false;

  bool inputIsTerminal = false;  // only answers typed ahead are echoed, and nothing is left over
  bool inputRead = true;         // false: every answer is given, and nothing is left over
  bool tallied = false;          // the summary ends with the tally of the slots answered
  // The exercise that gives the answers, stated before the first prompt, or
  // 0: none, and its variant; and what it gives.
  std::int32_t exercise = 0;
  std::int32_t variant = 0;
  const GivenAnswers* given = nullptr;
  bool ownTask = false;  // a teacher's own task gives them (sheet/task.h), stated as one
  AttemptLines lines;    // of the key being placed
  EchoCarry carry;       // of the answer being echoed

  void begun(Output& output) const;
  void answer(Output& output, const RunRecord& record, const AnswerPiece& piece);
  void attempted(Output& output, const RunRecord& record, const KeyRecord& key,
                 const Attempt& attempt, Told told);
  static void stored(Output& output, const RunRecord& record, const std::int32_t* slots);
  static void leftOut(Output& output, const RunRecord& record, const KeyRecord& key);
  // The summary, then the answers left over.
  void listed(Output& output, RunRecord& record, Reader& reader) const;
  void ended(Output& output, const RunRecord& record) const;
};

#endif

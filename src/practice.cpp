// hashprobe-trace --practice (see practice.h).
//
// Practice is the trace with questions: its writer is the trace's, and asks
// for the slot of each attempt at the point the dialogue leaves for it,
// after the option is read and before the attempt is made. Answers typed at
// a terminal are on the screen where they were typed; from a file they are
// echoed after their prompts as the trace echoes every answer, so that a
// student's answer file, replayed, reads as a marked transcript.

#include "practice.h"

#include <cstdint>
#include <string_view>

#include "explain.h"
#include "layout.h"
#include "probing.h"
#include "shown.h"
#include "trace.h"

namespace {

constexpr std::string_view kSlotRefusal = "The slot must be a whole number.\n";

// "  your slots: 5 of 6 right", then a line for each kind of mistake made.
void summarizeGuesses(Output& output, const RunRecord& record) {
  const Guesses& guesses = record.guesses;
  TextLine line(output);
  line << "  your slots: " << guesses.right << " of " << attemptsInAll(record) << " right\n";
  for (int kind = 1; kind < kMistakeKinds; ++kind) {
    if (guesses.made[kind] == 0) continue;
    line << "    " << mistakeName(static_cast<Mistake>(kind)) << ": " << guesses.made[kind] << "\n";
  }
}

struct PracticeWriter {
  static constexpr bool kAsks = true;

  TraceWriter trace;

  void answer(Output& output, const RunRecord& record, const AnswerPiece& piece) {
    trace.answer(output, record, piece);
  }
  static const char* beforeAttempt(Output& output, RunRecord& record, Reader& reader,
                                   const Attempt& attempt) {
    return askForSlot(output, record, reader, attempt);
  }
  void attempted(Output& output, const RunRecord& record, const KeyRecord& placed,
                 const Attempt& attempt, Told told) {
    trace.attempted(output, record, placed, attempt, told);
  }
  static void stored(Output& output, const RunRecord& record, const std::int32_t* slots) {
    TraceWriter::stored(output, record, slots);
  }
  void listed(Output& output, RunRecord& record, Reader& reader) const {
    TraceWriter::summarize(output, record);
    summarizeGuesses(output, record);
    trace.readLeftoversOf(output, record, reader);
  }
};

}  // namespace

const char* askForSlot(Output& output, RunRecord& record, Reader& reader, const Attempt& attempt) {
  const std::int64_t number = record.keys[record.stored].attempts;
  const bool linear = attempt.probing == Probing::Linear;
  for (;;) {
    TextLine(output) << "  attempt " << number << (linear ? ", linear" : ", quadratic")
                     << ": which slot? ";
    const Word word = readWord(reader);
    if (word.kind == WordKind::End) return "a slot for key";
    if (word.kind == WordKind::Number && word.value >= 0) {
      recordGuess(record, attempt, word.value);
      break;
    }
    put(output, "  ");
    put(output, kSlotRefusal);
    recordRefused(record, kSlotRefusal);
  }
  TextLine(output) << "  "
                   << verdictSentence(attempt.key, number, attempt.probing,
                                      previousSlot(record.keys[record.stored], number),
                                      record.guesses.pending, record.guesses.pendingMistake)
                   << "\n";
  return nullptr;
}

int runPractice(const Console& console, const GivenAnswers* given) {
  static Recording<PracticeWriter> recording;  // off the stack, like the buffers, one run at a time
  recording = Recording<PracticeWriter>{};
  recording.writer.trace.inputIsTerminal = console.inputIsTerminal;
  const Observer observer = recording.observer();
  return runDialogue(console, &observer, given);
}

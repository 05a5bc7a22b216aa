// hashprobe-trace: the slot question (see slot_question.h).

#include "slot_question.h"

#include <cstdint>
#include <string_view>

#include "explain.h"
#include "layout.h"
#include "probing.h"

namespace {

constexpr std::string_view kSlotRefusal = "The slot must be a whole number.\n";

}  // namespace

const char* askForSlot(Output& output, RunRecord& record, Reader& reader, const Attempt& attempt) {
  const KeyRecord& key = record.keys[record.stored];
  const std::int64_t number = key.attempts;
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
    TextLine(output) << "  " << kSlotRefusal;
    recordRefusedSlot(record, kSlotRefusal);
  }
  const Guesses& guesses = record.guesses;
  TextLine(output) << "  "
                   << verdictSentence(attempt.key, number, attempt.probing,
                                      previousSlot(key, number), guesses.pending,
                                      guesses.pendingMistake)
                   << "\n";
  return nullptr;
}

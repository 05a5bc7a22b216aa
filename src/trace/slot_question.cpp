// hashprobe-trace: the slot question (see trace/slot_question.h).

#include "trace/slot_question.h"

#include <cstdint>
#include <string_view>

#include "core/answers.h"
#include "core/explain.h"
#include "core/hashtable.h"
#include "core/layout.h"
#include "core/probing.h"

namespace {

constexpr std::string_view kSlotRefusal = "The slot must be a whole number.\n";

// The answer is `word` (in lower case), in any case: the whole answer is
// kept when it is as short as the words looked for.
bool isInAnyCase(const AnswerStart& answer, std::string_view word) {
  return answer.length == word.size() && isKeyword({answer.bytes, answer.length}, word);
}

}  // namespace

bool asksForHelp(const AnswerStart& answer) {
  return (answer.length == 1 && answer.bytes[0] == '?') || isInAnyCase(answer, "help");
}

bool asksToStop(const AnswerStart& answer) {
  return isInAnyCase(answer, "q") || isInAnyCase(answer, "quit");
}

const char* askForSlot(Output& output, RunRecord& record, Reader& reader, const Attempt& attempt) {
  const KeyRecord& key = record.keys[record.finished];
  const std::int64_t number = key.attempts;
  const bool linear = attempt.probing == Probing::Linear;
  Guesses& guesses = record.guesses;
  // Set once a run, before any answer is read, so that even a run stopped at its first question
  // counts as practice when it ends.
  if (!guesses.invited) {
    put(output, "  Type ? at a slot question to see the rule, or q to stop and see your score.\n");
    guesses.invited = true;
  }
  for (;;) {
    TextLine(output) << "  attempt " << number << (linear ? ", linear" : ", quadratic")
                     << ": which slot? ";
    const Word word = readWord(reader);
    if (word.kind == WordKind::End) return "a slot for key";
    // A number past the table is still taken as a guess: with 11 slots, 12 is recorded and judged,
    // not refused.
    if (word.kind == WordKind::Number && word.value >= 0) {
      recordGuess(record, attempt, word.value);
      break;
    }
    const AnswerStart& answer = record.latestAnswer.start;
    // Asking for the rule is neither a guess nor a refusal: it is counted apart, and the same
    // attempt is asked again.
    if (word.kind == WordKind::NotNumber && asksForHelp(answer)) {
      TextLine(output) << "  " << ruleSentence(attempt.key, number, attempt.probing) << "\n";
      ++guesses.helped;
      continue;
    }
    if (word.kind == WordKind::NotNumber && asksToStop(answer)) return kStopAsked;
    Sentence refusal;
    // Here a number is below 0, and one that only has a number's form did not fit. With 11 slots,
    // -3 is told that the slots are 0 to 10.
    if (word.kind == WordKind::Number || hasNumberForm(record.latestAnswer)) {
      refusal << "The slots are 0 to " << tsize - 1 << ".\n";
    } else {
      refusal << kSlotRefusal;
    }
    TextLine(output) << "  " << refusal;
    // The record gets the text without the indent, under the attempt still due, and the loop asks
    // again.
    recordRefusedSlot(record, refusal.text());
  }
  // Reached only through the break, after recordGuess has set the pending guess and its mistake.
  // The attempt is not counted yet, so `number` still names it and previousSlot gives the slot
  // probed before it.
  putBrokenAtClauses(
      output, "  ",
      {verdictSentence(attempt.key, number, attempt.probing, previousSlot(key, number),
                       guesses.pending, guesses.pendingMistake)
           .text()},
      "    ");
  return nullptr;
}

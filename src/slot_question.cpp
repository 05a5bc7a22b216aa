// hashprobe-trace: the slot question (see slot_question.h).

#include "slot_question.h"

#include <cstdint>
#include <string_view>

#include "answers.h"
#include "explain.h"
#include "hashtable.h"
#include "layout.h"
#include "probing.h"

namespace {

// Asks for the slot of one attempt until a number from 0 up is given, then writes the verdict on
// it. Help and refusals loop back to the same prompt. Only the end of input leaves early,
// returning a text that names what was being asked for, where success returns nullptr.
constexpr std::string_view kSlotRefusal = "The slot must be a whole number.\n";

// "?" or "help", in any case, asks for the rule.
bool asksForHelp(const AnswerStart& answer) {
  // length counts the whole answer, though bytes holds just its start, so this test also keeps the
  // view below inside the array.
  if (answer.length > 4) return false;
  const std::string_view text(answer.bytes, answer.length);
  if (text == "?") return true;
  if (text.size() != 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    // Setting bit 0x20 turns H (0x48) into h (0x68) and leaves h as it is.
    if ((text[i] | 0x20) != "help"[i]) return false;
  }
  return true;
}

}  // namespace

const char* askForSlot(Output& output, RunRecord& record, Reader& reader, const Attempt& attempt) {
  const KeyRecord& key = record.keys[record.finished];
  const std::int64_t number = key.attempts;
  const bool linear = attempt.probing == Probing::Linear;
  Guesses& guesses = record.guesses;
  if (!guesses.invited) {
    put(output, "  Type ? at a slot question to see the rule for that attempt.\n");
    guesses.invited = true;
  }
  for (;;) {
    TextLine(output) << "  attempt " << number << (linear ? ", linear" : ", quadratic")
                     << ": which slot? ";
    const Word word = readWord(reader);
    if (word.kind == WordKind::End) return "a slot for key";
    if (word.kind == WordKind::Number && word.value >= 0) {
      recordGuess(record, attempt, word.value);
      break;
    }
    // The text comes from record.latestAnswer, which must therefore hold the answer just read by
    // the time readWord returns.
    if (word.kind == WordKind::NotNumber && asksForHelp(record.latestAnswer.start)) {
      TextLine(output) << "  " << ruleSentence(attempt.key, number, attempt.probing) << "\n";
      ++guesses.helped;
      continue;
    }
    Sentence refusal;
    // A negative number comes here: with tsize 7 the refusal says 0 to 6.
    if (word.kind == WordKind::Number) {
      refusal << "The slots are 0 to " << tsize - 1 << ".\n";
    } else {
      refusal << kSlotRefusal;
    }
    TextLine(output) << "  " << refusal;
    recordRefusedSlot(record, refusal.text());
  }
  TextLine(output) << "  "
                   << verdictSentence(attempt.key, number, attempt.probing,
                                      previousSlot(key, number), guesses.pending,
                                      guesses.pendingMistake)
                   << "\n";
  return nullptr;
}

// hashprobe-trace --practice --operations (see trace/operations_practice.h).
//
// Practice wraps the trace's observer: every event is the trace's, and
// before each probe it asks its questions, working out on a copy of the
// search what the probe will find, so that the table is changed only by
// the run, as the rules say, whatever the answers.

#include "trace/operations_practice.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/answers.h"
#include "core/dialogue.h"
#include "core/explain.h"
#include "core/layout.h"
#include "core/operations.h"
#include "core/probing.h"
#include "core/reader.h"
#include "core/sentence.h"
#include "trace/operations_choice.h"
#include "trace/operations_run.h"
#include "trace/operations_trace.h"
#include "trace/slot_question.h"

namespace {

/*** The practice ***/

struct OperationsPractice {
  // The observer that writes the trace. Its events must be called with trace.context, not with
  // this struct, which is the context of the practice's own observer.
  OperationsObserver trace;
  // Also tells `ended` whether a question was ever reached, and so whether there is a score to
  // show.
  bool invited = false;  // the line that says help is there has been put
  std::int64_t slotsRight = 0;
  std::int64_t slotsAnswered = 0;
  std::int64_t choicesRight = 0;
  std::int64_t choicesAnswered = 0;
  // A right slot is counted in slotsRight and not here, so slotsRight and these entries together
  // add up to slotsAnswered. The choices and their slips keep the same balance.
  std::int64_t mistakes[kMistakeKinds] = {};  // mistakes[m]: the slots wrong by m
  std::int64_t slips[kChoiceSlips] = {};      // slips[s]: the choices wrong by s
  std::int64_t helped = 0;                    // how often a rule was asked for
};

// The cast is unchecked: the context has to be the OperationsPractice that
// runGivenOperationsPractice puts in the observer.
OperationsPractice& of(void* context) { return *static_cast<OperationsPractice*>(context); }

// An answer read: a whole number; a word; help asked for; a stop; or none,
// the input having ended.
enum class Said { Number, Word, Help, Stop, End };

// Sorts one answer by its kind and then by its text. *number is set to the value for Number and to
// -1 for Word, and is left alone for Help, Stop and End.
Said readAnswer(Reader& reader, const OperationsRecord& record, std::int32_t* number) {
  const Word word = readWord(reader);
  if (word.kind == WordKind::End) return Said::End;
  if (word.kind == WordKind::Number && word.value >= 0) {
    *number = word.value;
    return Said::Number;
  }
  // The text of the answer is taken from the record, not from the word, so this must come after
  // readWord.
  const AnswerStart& typed = record.latestAnswer.start;
  // Only an answer that is no number can ask for help or a stop; a negative number goes on to be a
  // Word, which the caller refuses.
  if (word.kind == WordKind::NotNumber) {
    if (asksForHelp(typed)) return Said::Help;
    if (asksToStop(typed)) return Said::Stop;
  }
  *number = -1;
  return Said::Word;
}

void putVerdict(Output& output, const Sentence& verdict) {
  putBrokenAtClauses(output, "  ", {verdict.text()}, "    ");
}

// Reads a slot, 0 or more, after `prompt`, showing `rule` at "?". Null, or
// what was due when the input ended, or kStopAsked.
template <typename Rule>
const char* askSlot(OperationsPractice& practice, Output& output, Reader& reader,
                    const OperationsRecord& record, const Sentence& prompt, const char* awaited,
                    const Rule& rule, std::int32_t* slot) {
  // Asks again until a number is read, the input ends or a stop is asked for. No upper bound is
  // tested here, so a slot beyond the table goes back to the caller and is marked like another
  // wrong guess.
  for (;;) {
    put(output, prompt.text());
    switch (readAnswer(reader, record, slot)) {
      case Said::Number:
        return nullptr;
      case Said::End:
        return awaited;
      case Said::Stop:
        return kStopAsked;
      case Said::Help:
        putWrapped(output, "  ", {rule().text()}, "    ");
        // Help is counted apart from the answers: the question is put again and the score of right
        // answers does not change.
        ++practice.helped;
        continue;
      default:
        break;
    }
    // A refused answer with the form of a number, such as -3, is told the range; other text is
    // told that a number is wanted.
    const bool numberForm = hasNumberForm(record.latestAnswer);
    TextLine(output) << (numberForm ? Sentence() << "  The slots are 0 to " << tsize - 1 << ".\n"
                                    : Sentence() << "  The slot must be a whole number.\n");
  }
}

// The choice read, one of those the operation has.
const char* askChoice(OperationsPractice& practice, Output& output, Reader& reader,
                      const OperationsRecord& record, const Probe& probe, Choice* choice) {
  const Operation& operation = record.current.operation;
  const bool insert = operation.verb == Verb::Insert;
  // The place of a letter here is the index into the choice arrays below, so both must keep one
  // order: s is at 2 in "gfsc", and kInsertChoices[2] is Store.
  const std::string_view letters = insert ? "gfsc" : "gfn";
  for (;;) {
    put(output, insert ? "  what now? go on, already there, stop and store,\n"
                         "    or cannot be placed (g, f, s, c) "
                       : "  what now? go on, found, or not found (g, f, n) ");
    std::int32_t number = 0;
    const Said said = readAnswer(reader, record, &number);
    // What is returned names the answer that was due, as askSlot does with `awaited`.
    if (said == Said::End) return "a choice at a probe";
    if (said == Said::Stop) return kStopAsked;
    if (said == Said::Help) {
      putWrapped(output, "  ", {choiceRule(probe, operation.verb, operation.key).text()}, "    ");
      ++practice.helped;
      continue;
    }
    const AnswerStart& typed = record.latestAnswer.start;
    // Only a single byte can be a choice. Setting bit 0x20 makes a capital letter small, as G,
    // 0x47, becomes g, 0x67, so either case is taken.
    const std::size_t at = said == Said::Word && typed.length == 1
                               ? letters.find(static_cast<char>(typed.bytes[0] | 0x20))
                               : std::string_view::npos;
    if (at != std::string_view::npos) {
      static constexpr Choice kSearchChoices[] = {Choice::GoOn, Choice::Found, Choice::NotFound};
      static constexpr Choice kInsertChoices[] = {Choice::GoOn, Choice::Found, Choice::Store,
                                                  Choice::CannotBePlaced};
      *choice = insert ? kInsertChoices[at] : kSearchChoices[at];
      return nullptr;
    }
    // A letter of the other kind of operation ends here too: n is refused for an insert, s and c
    // for a search or a delete.
    put(output,
        insert ? "  The answer must be g, f, s or c.\n" : "  The answer must be g, f or n.\n");
  }
}

// The slot of the probe about to be made, marked.
const char* askProbeSlot(OperationsPractice& practice, Output& output, Reader& reader,
                         const OperationsRecord& record, const ProbeSearch& search) {
  // The probe asked about is not in the record yet, so the last entry of probes is the one before
  // it. At the first attempt there is none, and previous is -1.
  const OperationRecord& current = record.current;
  const std::int32_t key = current.operation.key;
  const std::int64_t number = search.attempt;
  const std::int32_t previous =
      current.probeCount > 0 ? current.probes[current.probeCount - 1].slot : -1;
  const Sentence prompt = Sentence()
                          << "  attempt " << number
                          << (search.method == Probing::Linear ? ", linear" : ", quadratic")
                          << ": which slot? ";
  std::int32_t guess = 0;
  // The rule is passed as a function, so its sentence is built only if ? is typed.
  const char* awaited = askSlot(
      practice, output, reader, record, prompt, "the slot of a probe",
      [&] { return ruleSentence(key, number, search.method); }, &guess);
  if (awaited != nullptr) return awaited;
  // Counted only once an answer is in, so a question cut off by a stop or the end of input does
  // not lower the score.
  const Mistake mistake = judgeGuess(key, number, search.method, previous, guess);
  ++practice.slotsAnswered;
  if (mistake == Mistake::None) {
    ++practice.slotsRight;
  } else {
    ++practice.mistakes[static_cast<int>(mistake)];
  }
  putVerdict(output, verdictSentence(key, number, search.method, previous, guess, mistake));
  return nullptr;
}

// Counts an answer about a choice or about the slot to store in. A right s followed by the right
// slot therefore adds two to choicesRight.
void mark(OperationsPractice& practice, ChoiceSlip slip) {
  ++practice.choicesAnswered;
  if (slip == ChoiceSlip::None) {
    ++practice.choicesRight;
  } else {
    ++practice.slips[static_cast<int>(slip)];
  }
}

// The slot an insert is stored in, after a right s.
const char* askStoredSlot(OperationsPractice& practice, Output& output, Reader& reader,
                          const OperationsRecord& record, const Probe& probe) {
  const std::int32_t key = record.current.operation.key;
  // The caller asks this only after a right s, which is what storedSlot needs to give a slot that
  // can take the key.
  const std::int32_t right = storedSlot(probe);
  const auto rule = [&] {
    Sentence text;
    text << key << " goes into the first tombstone the search passed, or, if it passed none, "
         << "into the empty slot where the search stopped";
    return text;
  };
  std::int32_t slot = 0;
  const char* awaited =
      askSlot(practice, output, reader, record, Sentence() << "  stored in which slot? ",
              "the slot to store in", rule, &slot);
  if (awaited != nullptr) return awaited;
  ChoiceSlip slip = ChoiceSlip::None;
  Sentence verdict;
  if (slot == right) {
    verdict << "right: slot " << right;
  } else {
    // If a tombstone was passed, it is the right slot, so another answer counts as PastTombstone:
    // with the first tombstone at 2 and the empty slot at 5, both 5 and 4 do. Without one, the
    // empty slot was missed, which is Other.
    slip = probe.firstTombstone >= 0 ? ChoiceSlip::PastTombstone : ChoiceSlip::Other;
    verdict << "not slot " << slot;
    if (slip == ChoiceSlip::PastTombstone) {
      verdict << slipReason(slip, key, right);
    } else {
      verdict << ": " << key << " goes into the empty slot where the search stopped, slot "
              << right;
    }
  }
  mark(practice, slip);
  putVerdict(output, verdict);
  return nullptr;
}

// Puts the questions of one probe in order: its slot, what it means and, after a right s, where
// the key is stored. A question that returns text instead of null ends the sequence at once, and
// that text is passed back to the run.
const char* beforeProbe(void* context, Output& output, Reader& reader, OperationsRecord& record,
                        const ProbeSearch& search) {
  OperationsPractice& practice = of(context);
  if (!practice.invited) {
    put(output, "  Type ? at a question to see its rule, or q to stop and see your score.\n");
    practice.invited = true;
  }
  // Comes before the choice, because the choice's rule and verdict name the probe's slot and would
  // give this answer away.
  const char* awaited = askProbeSlot(practice, output, reader, record, search);
  if (awaited != nullptr) return awaited;
  // probeNext moves the search on, so it is given a copy; the run's own search stays where it is
  // and makes the probe itself afterwards.
  ProbeSearch ahead = search;
  const Probe probe = probeNext(ahead, record.table);
  const Operation& operation = record.current.operation;
  const bool insert = operation.verb == Verb::Insert;
  Choice choice = Choice::GoOn;
  awaited = askChoice(practice, output, reader, record, probe, &choice);
  if (awaited != nullptr) return awaited;
  // The answer is only marked. A wrong choice does not change what the run does next.
  const ChoiceSlip slip = judgeChoice(probe, choice, insert);
  mark(practice, slip);
  Sentence verdict;
  if (slip == ChoiceSlip::None) {
    verdict << "right: " << choiceName(choice, insert);
  } else {
    verdict << "not " << kLetters[static_cast<int>(choice)]
            << choiceReason(probe, operation.key, insert, slip);
  }
  putVerdict(output, verdict);
  // A wrong choice gets no question about storing, and neither does an insert whose key is there
  // already or cannot be placed.
  if (slip == ChoiceSlip::None && choice == Choice::Store) {
    return askStoredSlot(practice, output, reader, record, probe);
  }
  return nullptr;
}

/*** The score ***/

// "  slots: 5 of 6 right; choices: 7 of 8 right" ("so far" after an early
// end), then each kind of mistake and slip made, and the rules asked for.
void score(const OperationsPractice& practice, Output& output, bool soFar) {
  // Both the full score and the one after an early end are written here; soFar changes only the
  // opening words.
  TextLine line(output);
  line << (soFar ? "  so far, slots: " : "  slots: ") << practice.slotsRight << " of "
       << practice.slotsAnswered << " right; choices: " << practice.choicesRight << " of "
       << practice.choicesAnswered << " right\n";
  // Kind 0 is left out of both loops: the counters hold only wrong answers, and right ones are in
  // the first line. Kinds that were not met are skipped.
  for (int kind = 1; kind < kMistakeKinds; ++kind) {
    if (practice.mistakes[kind] == 0) continue;
    line << "    " << mistakeName(static_cast<Mistake>(kind)) << ": " << practice.mistakes[kind]
         << "\n";
  }
  for (int kind = 1; kind < kChoiceSlips; ++kind) {
    if (practice.slips[kind] == 0) continue;
    line << "    " << choiceSlipName(static_cast<ChoiceSlip>(kind)) << ": " << practice.slips[kind]
         << "\n";
  }
  if (practice.helped > 0) line << "    rule asked for: " << practice.helped << "\n";
}

/*** The trace's events, passed on ***/

void begun(void* context, Output& output) {
  // This and the events below hand their arguments on unchanged, with the trace's context in place
  // of the practice's.
  const OperationsObserver& trace = of(context).trace;
  trace.begun(trace.context, output);
}

void answer(void* context, Output& output, const AnswerPiece& piece) {
  const OperationsObserver& trace = of(context).trace;
  trace.answer(trace.context, output, piece);
}

void probed(void* context, Output& output, const OperationsRecord& record, const Probe& probe) {
  const OperationsObserver& trace = of(context).trace;
  trace.probed(trace.context, output, record, probe);
}

void done(void* context, Output& output, OperationsRecord& record) {
  const OperationsObserver& trace = of(context).trace;
  trace.done(trace.context, output, record);
}

void finished(void* context, Output& output, OperationsRecord& record) {
  const OperationsObserver& trace = of(context).trace;
  // The trace finishes first, so that the score stands after the last of its output.
  trace.finished(trace.context, output, record);
  score(of(context), output, false);
}

// An early end, a failed read or a stop asked for, has its score so far.
void ended(void* context, Output& output, const OperationsRecord& record) {
  const OperationsPractice& practice = of(context);
  const EndReason reason = record.end.reason;
  const bool inputFailed = reason == EndReason::InputEnded || reason == EndReason::InputUnreadable;
  // Without an invitation no probe was reached and no question put, so a score would be 0 of 0. An
  // end for another reason gets no score either.
  if (!practice.invited || !(inputFailed || reason == EndReason::Stopped)) return;
  // After the question that was waiting; the answer that stopped the run ended its line.
  if (inputFailed) put(output, "\n");
  score(practice, output, true);
}

}  // namespace

int runGivenOperationsPractice(const Console& console, Probing method, std::int32_t exercise,
                               const OperationsExercise& given) {
  static OperationsPractice practice;
  // The struct is static and keeps the counts of an earlier call, so it is cleared first. The
  // trace observer must be set after this, or clearing would wipe it out.
  practice = OperationsPractice{};
  practice.trace = operationsTraceObserver(console, method, exercise, &given);
  // The values follow the order of OperationsObserver's members, and the null ones are events that
  // practice does not take. The context is the practice, which `of` relies on.
  const OperationsObserver observer{&practice,   begun,  answer, nullptr,  nullptr,
                                    beforeProbe, probed, done,   finished, ended};
  static OperationsRecord record;
  record = OperationsRecord{};
  // Refers to the operations of `given`, so the caller must keep them until the run returns.
  const GivenOperations operations{given.size, given.operations, given.count};
  return runOperations(console, method, observer, record, &operations);
}

// Without --practice the plain trace runs and `task` is not looked at. With it, a task's
// operations are used if there is one, and the numbered exercise's otherwise.
int runOperationsMode(const Console& console, const TraceCommand& command, const Task* task) {
  if (!command.practice) return runOperationsTrace(console, command.method, command.exercise);
  static OperationsExercise given;
  if (task != nullptr) {
    given = OperationsExercise{task->size, task->count, {}};
    // Copies only the task's first `count` operations; the rest stay as the empty braces set them.
    // The count must not be larger than given.operations has room for.
    std::copy(task->operations, task->operations + task->count, given.operations);
  } else {
    given = makeOperationsExercise(command.exercise);
  }
  return runGivenOperationsPractice(console, command.method, command.exercise, given);
}

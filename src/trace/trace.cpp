// hashprobe-trace: the dialogue of hashprobe, showing every probe.
//
// The dialogue is hashprobe's own; this unit only watches it and adds whole
// lines, each beginning with two blanks, through the dialogue's own output,
// so they fall in place between its prompts:
//
//   before the first prompt an exercise's task;
//   after every attempt     its arithmetic and outcome, and, the first time a
//                           key's quadratic attempts come back to a slot that
//                           the key tried before, which slots they can ever
//                           reach and which attempt reaches an empty one;
//   after every key stored  a picture of the whole table, and which key comes
//                           next (after a key left out, which it was);
//   after the listing       for each key its attempts, its invalid options
//                           and what a later search would find, then (in
//                           practice at a terminal, the last answer's
//                           verdict again and the table's picture) the
//                           totals, the keys left out, the load factor, in
//                           practice the tally, and the answers left over.
//
// Each answer is echoed after the prompt that asked for it, so that a
// prepared answer file reads like the session typed. At a terminal only an
// answer typed ahead (several on one line) is echoed: the terminal shows the
// others where they were typed. Echoes show control characters as \xHH.
//
// Everything it says is written from the record of the run (trace/record.h), in
// the words that every output shares (core/explain.h), laid out for the console
// (core/layout.h). Practice (trace/practice.h) is this trace, asking for every slot.
//
// In a classroom's runs (tables of at most 20 slots, keys of at most five
// digits, attempt numbers of at most two) every line fits kWidth columns;
// longer numbers may make a line longer, but no number is broken.

#include "trace/trace.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/answers.h"
#include "core/dialogue.h"
#include "core/explain.h"
#include "core/hashtable.h"
#include "core/layout.h"
#include "core/output.h"
#include "core/probing.h"
#include "core/reader.h"
#include "sheet/task.h"
#include "trace/echo.h"
#include "trace/record.h"
#include "trace/runner.h"

namespace {

/*** Attempts ***/

// A whole line of the trace's own, which needs no column kept.
void putLine(Output& output, std::string_view opening, const Sentence& sentence,
             std::string_view closing) {
  put(output, opening);
  put(output, sentence.text());
  put(output, closing);
}

// What to answer next: one line, and one more for what the attempts before
// that one find.
void sayAdvice(Output& output, const Advice& advice) {
  putLine(output, "  ", adviceSentence(advice), "\n");
  const Sentence aside = adviceAside(advice);
  if (!aside.text().empty()) putLine(output, "  (", aside, ")\n");
}

// Which slots quadratic probing can reach, and what to answer next.
void sayHint(Output& output, const Hint& hint) {
  TextLine line(output);
  line << "  " << hintOpening(hint) << "\n  can reach slots ";
  ListOnLine reached(line, ", ", "    ");
  for (std::int32_t slot = 0; slot < tsize; ++slot) {
    if (holds(hint.reach, slot)) reached.add(std::int64_t{slot});
  }
  line << "\n";
  sayAdvice(output, hint.advice);
}

/*** The summary ***/

void describeKey(Output& output, const KeyRecord& key, const std::int32_t* slots) {
  TextLine line(output);
  line << "  key " << key.key;
  if (key.leftOut) {
    line << " left out: ";
  } else {
    line << " in slot " << key.slot << ": ";
  }
  line << plural(key.attempts, "attempt", "attempts")
       << (key.attempts == 1 ? "\n    slot tried: " : "\n    slots tried: ");
  ListOnLine tried(line, ", ", "      ");
  const std::int64_t shown = std::min(key.attempts, kKeptAtEachEnd);
  for (std::int64_t i = 0; i < shown; ++i) tried.add(std::int64_t{key.first[i].slot});
  if (key.attempts > shown) line << " " << andMore(key.attempts - shown);
  line << "\n";
  const AnswerList& invalid = key.invalidOptions;
  if (invalid.count > 0) {
    line << (invalid.count == 1 ? "    invalid option, taken as linear: "
                                : "    invalid options, taken as linear: ");
    const std::int64_t listed = ListOnLine(line, ", ", "      ").addListed(invalid);
    if (invalid.count > listed) line << " " << andMore(invalid.count - listed);
    line << "\n";
  }
  if (key.leftOut) return;  // no search finds it
  line << "    " << searchSentence(Probing::Linear, searchStop(key.key, Probing::Linear, slots))
       << "\n    "
       << searchSentence(Probing::Quadratic, searchStop(key.key, Probing::Quadratic, slots))
       << "\n";
}

// In practice: "  your slots: 5 of 6 right" (or "so far", when the run
// ended early), then where the first wrong ones were, as many as `room`
// lines leave room for, and a line for each kind of mistake made, and for
// help asked.
void tallyGuesses(Output& output, const RunRecord& record, bool soFar,
                  std::int64_t room = std::numeric_limits<std::int64_t>::max()) {
  const Guesses& guesses = record.guesses;
  std::int64_t kinds = 0;
  for (int kind = 1; kind < kMistakeKinds; ++kind) kinds += guesses.made[kind] > 0 ? 1 : 0;
  const std::int64_t roomForWrong = room - 1 - kinds - (guesses.helped > 0 ? 1 : 0);
  std::int64_t shown = std::min(guesses.wrong, kWrongKept);
  // Those not shown take a line of their own.
  if (shown < guesses.wrong || shown > roomForWrong) {
    shown = std::clamp(roomForWrong - 1, std::int64_t{0}, shown);
  }
  TextLine line(output);
  line << (soFar ? "  your slots so far: " : "  your slots: ") << guesses.right << " of "
       << guessesMade(guesses) << " right\n";
  for (std::int64_t i = 0; i < shown; ++i) {
    const WrongGuess& wrong = guesses.firstWrong[i];
    line << "    "
         << wrongGuessSentence(wrong.key, wrong.number, wrong.guess, wrong.slot, wrong.mistake)
         << "\n";
  }
  if (guesses.wrong > shown) line << "    " << andMore(guesses.wrong - shown) << "\n";
  for (int kind = 1; kind < kMistakeKinds; ++kind) {
    if (guesses.made[kind] == 0) continue;
    line << "    " << mistakeName(static_cast<Mistake>(kind)) << ": " << guesses.made[kind] << "\n";
  }
  if (guesses.helped > 0) line << "    rule asked for: " << guesses.helped << "\n";
}

// The lines of a console of 25 that the run's end may take: the shell's
// prompt takes the last once the run is over.
constexpr std::int64_t kScreenLines = 24;

// At a terminal, practice ends on a screen that holds what a student must
// read (kScreenLines, after the summary of each key): first the verdict on
// the last answer, said again, and the finished table. Returns the lines
// they take.
std::int64_t sayLastAnswer(Output& output, const RunRecord& record) {
  put(output, "\n");
  std::size_t lines = 1;
  if (record.finished > 0) {
    const KeyRecord& key = record.keys[record.finished - 1];
    const std::int64_t number = key.attempts - 1;
    const KeptAttempt& last = keptAttempt(key, number);
    const Sentence answered = Sentence() << "last slot answered, key " << key.key << ", attempt "
                                         << number << ": ";
    lines += putBrokenAtClauses(
        output, "  ",
        {answered.text(), verdictSentence(key.key, number, last.probing, previousSlot(key, number),
                                          last.guess, last.mistake)
                              .text()},
        "    ");
  }
  lines += drawTablePicture(output, record.table);
  return static_cast<std::int64_t>(lines);
}

void describeLeftovers(Output& output, const RunRecord& record) {
  const AnswerList& leftovers = record.leftovers;
  TextLine line(output);
  if (leftovers.count > 0) {
    line << "  " << leftoversSentence(leftovers.count, record.leftoversError != 0) << ":\n    ";
    ListOnLine(line, " ", "    ").addListed(leftovers);
    line << "\n";
  }
  if (record.leftoversError != 0) line << "  " << unreadSentence(record.leftoversError) << "\n";
}

// Which key comes next, as keys after the first have no prompt of their own
// in the dialogue.
void sayNext(Output& output, const RunRecord& record) {
  if (record.finished < record.keyCount) {
    TextLine(output) << "  next: key " << record.finished + 1 << " of " << record.keyCount << "\n";
  }
}

}  // namespace

/*** The trace ***/

// The task, an exercise's or a teacher's own, and a line apart from the
// first prompt.
void TraceWriter::begun(Output& output) const {
  if (given == nullptr || (exercise == 0 && !ownTask)) return;
  if (ownTask) {
    putWrapped(output, "", {TaskSentence(*given).text()}, "");
  } else {
    putWrapped(output, "", {taskSentence(exercise, variant, *given).text()}, "");
  }
  put(output, "\n");
}

void TraceWriter::answer(Output& output, const RunRecord& record, const AnswerPiece& piece) {
  if (record.listed || (inputIsTerminal && !piece.typedAhead)) return;
  echoPiece(output, carry, piece.text, piece.complete);
}

void TraceWriter::attempted(Output& output, const RunRecord& /*record*/, const KeyRecord& key,
                            const Attempt& attempt, Told told) {
  if (key.attempts == 1) lines.startKey(attempt.key, attempt.slots);
  putLine(output, "  ", lines.line(key.attempts - 1, attempt.probing, attempt.slot), "\n");
  if (told == Told::Hint) sayHint(output, key.hint);
  if (told == Told::Advice) sayAdvice(output, key.advice);
}

void TraceWriter::stored(Output& output, const RunRecord& record, const std::int32_t* slots) {
  drawTablePicture(output, slots);
  sayNext(output, record);
}

void TraceWriter::leftOut(Output& output, const RunRecord& record, const KeyRecord& key) {
  putWrapped(output, "  ", {leftOutSentence(key.key).text()}, "    ");
  sayNext(output, record);
}

// A prepared file with an answer too many, or too few, for some key still
// lists a table; what is left over shows the slip. The summary so far is on
// the screen before the rest of the input is read. At a terminal nothing is
// waited for.
void TraceWriter::listed(Output& output, RunRecord& record, Reader& reader) const {
  put(output, "\n\n");
  for (std::int32_t i = 0; i < record.finished; ++i) {
    describeKey(output, record.keys[i], record.table);
  }
  const bool onLastScreen = tallied && inputIsTerminal;
  const std::int64_t above = onLastScreen ? sayLastAnswer(output, record) : 0;
  TextLine line(output);
  line << "  " << totalsSentence(attemptsInAll(record), attemptsTaken(record)) << "\n";
  if (record.finished > record.stored) {
    line << "  " << leftOutCountSentence(record.finished - record.stored) << "\n";
  }
  line << "  load factor" << loadFactorAfterName(record.stored) << "\n";
  if (onLastScreen) {
    tallyGuesses(output, record, false,
                 kScreenLines - above - static_cast<std::int64_t>(line.lines()));
  } else if (tallied) {
    tallyGuesses(output, record, false);
  }
  if (!inputIsTerminal && inputRead) {
    readLeftovers(record, reader);
    describeLeftovers(output, record);
  }
  if (exercise > 0 && !tallied && !record.optionsGiven && looksLikePracticeAnswers(record)) {
    line << "  " << practiceFileSentence() << "\n";
  }
}

// An early end, a failed read, or a stop asked for still has its score so
// far.
void TraceWriter::ended(Output& output, const RunRecord& record) const {
  const EndReason reason = record.end.reason;
  const bool inputFailed = reason == EndReason::InputEnded || reason == EndReason::InputUnreadable;
  if (!tallied || !record.guesses.invited || !(inputFailed || reason == EndReason::Stopped)) {
    return;
  }
  // After the prompt that was waiting; the answer that stopped the run ended its line.
  if (inputFailed) put(output, "\n");
  tallyGuesses(output, record, true);
}

int runTrace(const Console& console, const GivenAnswers* given, std::int32_t exercise,
             std::int32_t variant) {
  TraceWriter writer{};
  writer.inputIsTerminal = console.inputIsTerminal;
  writer.inputRead = given == nullptr || !given->tableGiven || !given->methodGiven;
  writer.exercise = exercise;
  writer.variant = variant;
  writer.given = given;
  return runLive(console, writer, given);
}

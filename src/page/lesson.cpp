// hashprobe-trace --html: the lesson page (see page/lesson.h).
//
// The page is written from the record of the run (trace/record.h) once the
// dialogue is over, in one pass, top to bottom: here its head and the keys,
// in page/lesson_table.cpp what follows the listing. It is a skeleton that
// programs can read as well as people:
//   - each attempt shown is one element with data-attempt (its full number),
//     data-method ("linear" or "quadratic"), data-slot and data-outcome
//     ("taken" or "empty"), in the order of the attempts, and nothing else
//     has data-attempt; after those, its id is "key-K-attempt-N", for the
//     Kth key's attempt N, which the lists of wrong slots link to;
//   - the keys' sections come first, then the sections "final", "summary",
//     "linear-only" and "quadratic-only", none inside another, then
//     "leftovers" when answers were left over; a run whose input ended early
//     has only the keys' sections so far and "ended";
//   - in "final", "linear-only" and "quadratic-only" each slot of the table
//     is one element with data-slot and data-value (the key, or -1).
// Everything is written through putHtml (page/html.h), so no answer and no file
// name can add markup, and the page stays valid UTF-8.

#include "page/lesson.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/answers.h"
#include "core/dialogue.h"
#include "core/explain.h"
#include "core/hashtable.h"
#include "core/output.h"
#include "core/probing.h"
#include "core/reader.h"
#include "page/boxes.h"
#include "page/html.h"
#include "page/lesson_head.h"
#include "page/lesson_table.h"
#include "trace/attempt_lines.h"
#include "trace/record.h"
#include "trace/runner.h"
#include "trace/slot_question.h"

namespace {

/*** The keys ***/

// In practice, the slot answered and the verdict on it, in words, and a
// wrong one by its border and its weight as well as its colour, so that it
// stands out in black and white: "Right: slot 2." or "Wrong: not slot 6: 2
// + 2*2 is past the last slot; take it % 5."
void writeGuess(Output& output, const KeyRecord& key, std::int64_t number,
                const KeptAttempt& attempt) {
  const Sentence verdict = verdictSentence(
      key.key, number, attempt.probing, previousSlot(key, number), attempt.guess, attempt.mistake);
  if (attempt.mistake == Mistake::None) {
    putHtml(output, "<p class=\"verdict right\">{}.</p>\n", {capitalized(verdict).text()});
  } else {
    putHtml(output, "<p class=\"verdict wrong\"><strong>Wrong:</strong> {}.</p>\n",
            {verdict.text()});
  }
}

// The attempt, and in practice the answers refused for its slot, then the
// one taken, as they were typed.
void writeAttempt(Output& output, const RunRecord& record, std::int32_t index,
                  const AttemptLines& lines, std::int64_t number) {
  const KeyRecord& key = record.keys[index];
  const KeptAttempt& attempt = keptAttempt(key, number);
  const bool empty = key.before[attempt.slot] == kEmptySlot;
  const bool linear = attempt.probing == Probing::Linear;
  putHtml(output,
          "<li class=\"attempt\" data-attempt=\"{}\" data-method=\"{}\" data-slot=\"{}\" "
          "data-outcome=\"{}\"",
          {number, Markup{linear ? "linear" : "quadratic"}, attempt.slot,
           Markup{empty ? "empty" : "taken"}});
  if (record.guesses.asked) {
    putHtml(output, R"( data-guess="{}" data-verdict="{}")",
            {attempt.guess, Markup{attempt.mistake == Mistake::None ? "right" : "wrong"}});
  }
  putHtml(output, " id=\"key-{}-attempt-{}\">\n", {index + 1, number});
  putRefusals(output, key.refusals, number, attempt.slotsRefused);
  if (record.guesses.asked) writeGuess(output, key, number, attempt);
  putHtml(output, "<p>");
  if (attempt.invalidOption) {
    putHtml(output, "<span class=\"invalid\">Answer ");
    putAnswer(output, attempt.option);
    putHtml(output, ": invalid option, taken as linear.</span> ");
  }
  putHtml(output, "<code class=\"arithmetic\">{}</code></p>\n",
          {lines.line(number, attempt.probing, attempt.slot).text()});
  Marks marks;
  marks.probed = attempt.slot;
  marks.probedEmpty = empty;
  if (record.guesses.asked && attempt.guess < tsize) {
    marks.guessed = static_cast<std::int32_t>(attempt.guess);
  }
  drawTable(output, key.before, marks);
  putHtml(output, "</li>\n");
}

// The advice, as a sentence of the page: "Answer 2 at attempt 5 to reach
// the empty slot 3." with what the attempts before it find.
void putAdvice(Output& output, const Advice& advice, bool opensSentence) {
  const Sentence said = adviceSentence(advice);
  putHtml(output, "{}", {opensSentence ? capitalized(said).text() : said.text()});
  const Sentence aside = adviceAside(advice);
  if (!aside.text().empty()) putHtml(output, " ({})", {aside.text()});
  putHtml(output, ".");
}

// The hint, after the attempt it was due after; `shown` is whether that
// attempt is shown, which the hint then need not name.
void writeHint(Output& output, const KeyRecord& key, bool shown) {
  const Hint& hint = key.hint;
  putHtml(output, "<li class=\"hint\" data-hint-attempt=\"{}\">\n<p>", {key.hintAttempt});
  if (!shown) putHtml(output, "After attempt {}, not shown here: ", {key.hintAttempt});
  putHtml(output, "{} can reach slots ",
          {shown ? capitalized(hintOpening(hint)).text() : hintOpening(hint).text()});
  bool first = true;
  for (std::int32_t slot = 0; slot < tsize; ++slot) {
    if (!holds(hint.reach, slot)) continue;
    putHtml(output, "{}{}", {Markup{first ? "" : ", "}, slot});
    first = false;
  }
  putHtml(output, "; ");
  putAdvice(output, hint.advice, false);
  putHtml(output, "</p>\n");
  Marks marks;
  marks.reach = hint.reach;
  drawTable(output, key.before, marks);
  putHtml(output, "</li>\n");
}

// The advice said again after attempt `number`, answered the other way.
void writeAdviceAgain(Output& output, const KeyRecord& key, std::int64_t number) {
  putHtml(output, "<li class=\"advice\" data-hint-attempt=\"{}\">\n<p>", {number});
  putAdvice(output, keptAttempt(key, number).advice, true);
  putHtml(output, "</p>\n</li>\n");
}

// What the attempts not shown were: how many of each method, every one of
// which found its slot taken, since only a key's last attempt finds an
// empty one, and in practice how many answers were refused for their
// slots. There are some only when the first and the latest ten shown are
// all kept, and apart. Its id is "key-K-not-shown", for the Kth key.
void writeHidden(Output& output, const KeyRecord& key, std::int32_t index, std::int64_t from,
                 std::int64_t to) {
  std::int64_t quadratic = key.quadraticAttempts;
  std::int64_t refused = key.slotsRefused - key.slotsRefusedAhead;
  for (const KeptAttempt* shown : {key.first, key.latest}) {
    for (std::int64_t i = 0; i < kKeptAtEachEnd; ++i) {
      quadratic -= shown[i].probing == Probing::Quadratic ? 1 : 0;
      refused -= shown[i].slotsRefused;
    }
  }
  const std::int64_t linear = to - from + 1 - quadratic;
  putHtml(output,
          "<li class=\"between\" data-hidden-from=\"{}\" data-hidden-to=\"{}\" "
          "id=\"key-{}-not-shown\">&#x2026; {} more attempts, not shown here: attempts {} to {}, ",
          {from, to, index + 1, to - from + 1, from, to});
  if (quadratic > 0) putHtml(output, "{} quadratic", {quadratic});
  if (quadratic > 0 && linear > 0) putHtml(output, " and ");
  if (linear > 0) putHtml(output, "{} linear", {linear});
  putHtml(output, ", each of which found its slot taken");
  if (refused > 0) {
    putHtml(output, "; {} refused for their slots",
            {plural(refused, "answer was", "answers were").text()});
  }
  putHtml(output, " &#x2026;</li>\n");
}

// The attempts of a key, or its first and last kKeptAtEachEnd when it has
// more than twice as many. The hint follows the attempt it was due after,
// or, when that attempt is not shown, stands in the place of those not
// shown; the advice said again follows the attempt it was said after.
void writeAttempts(Output& output, const RunRecord& record, std::int32_t index) {
  const KeyRecord& key = record.keys[index];
  AttemptLines lines;
  lines.startKey(key.key, key.before);
  const bool elided = key.attempts > 2 * kKeptAtEachEnd;
  const std::int64_t lastStart = elided ? key.attempts - kKeptAtEachEnd : kKeptAtEachEnd;
  const auto writeShown = [&](std::int64_t number) {
    writeAttempt(output, record, index, lines, number);
    if (key.hintAttempt == number) writeHint(output, key, true);
    if (keptAttempt(key, number).advised) writeAdviceAgain(output, key, number);
  };
  for (std::int64_t n = 0; n < std::min(key.attempts, kKeptAtEachEnd); ++n) writeShown(n);
  if (elided) {
    writeHidden(output, key, index, kKeptAtEachEnd, lastStart - 1);
    if (key.hintAttempt >= kKeptAtEachEnd && key.hintAttempt < lastStart) {
      writeHint(output, key, false);
    }
  }
  for (std::int64_t n = std::max(kKeptAtEachEnd, lastStart); n < key.attempts; ++n) writeShown(n);
}

// In practice, the answers refused for the slot of the attempt that the run
// ended before.
void writeRefusedAhead(Output& output, const KeyRecord& key) {
  if (key.slotsRefusedAhead == 0) return;
  putHtml(output, "<p>At attempt {}, which was not made:</p>\n", {key.attempts});
  putRefusals(output, key.refusals, key.attempts, key.slotsRefusedAhead);
}

void writeKey(Output& output, const RunRecord& record, std::int32_t index) {
  const KeyRecord& key = record.keys[index];
  putHtml(output, "<section class=\"key\" id=\"key-{}\">\n<h2>", {index + 1});
  if (key.given) {
    putHtml(output, "Key {}", {key.key});
  } else {
    putHtml(output, "The key");
  }
  putHtml(output, " <small>(key {} of {})</small></h2>\n", {index + 1, record.keyCount});
  putRefusals(output, key.refusals, kBeforeAttempts, key.refusals.count - key.slotsRefused);
  if (key.attempts == 0) {
    if (key.given) {
      putHtml(output, record.end.reason == EndReason::Stopped
                          ? "<p>No attempt was made: you stopped the run first.</p>\n"
                          : "<p>No attempt was made: the input ended first.</p>\n");
    }
    writeRefusedAhead(output, key);
    putHtml(output, "</section>\n");
    return;
  }
  putHtml(output, "<p>Home slot: {} % {} = {}.</p>\n<ol class=\"attempts\">\n",
          {key.key, tsize, hasht(key.key)});
  writeAttempts(output, record, index);
  putHtml(output, "</ol>\n");
  writeRefusedAhead(output, key);
  if (index < record.finished && key.leftOut) {
    putHtml(output, "<p class=\"left-out\">Left out: {}.</p>\n", {leftOutSentence(key.key).text()});
  } else if (index < record.finished) {
    if (key.attempts == 1) {
      putHtml(output, "<p>Stored in slot {} at its first attempt.</p>\n", {key.slot});
    } else {
      putHtml(output, "<p>Stored in slot {} after {} attempts.</p>\n", {key.slot, key.attempts});
    }
  }
  putHtml(output, "</section>\n");
}

// Where the run ended, and in practice the score so far.
void writeEnd(Output& output, const RunRecord& record) {
  char line[kLongestRunEnd];
  const char* const end = record.ended ? formatRunEnd(line, record.end) : line;
  if (end != line) line[0] = capitalOf(line[0]);
  putHtml(output, "<section id=\"ended\">\n<h2>The run ended early</h2>\n<p>{}</p>\n",
          {std::string_view(line, static_cast<std::size_t>(end - line))});
  if (record.guesses.invited) writeTally(output, record, true);
  putHtml(output, "</section>\n");
}

void writePage(Output& output, const RunRecord& record, const PageOf& page) {
  writeHead(output, record, page);
  for (std::int32_t i = 0; i < record.begun; ++i) writeKey(output, record, i);
  if (record.listed) {
    writeFinishedTable(output, record, page.given != nullptr && page.given->tableGiven);
  } else {
    writeEnd(output, record);
  }
  putHtml(output, "</main>\n</body>\n</html>\n");
}

/*** The run ***/

// The page is written once the run is over: it writes nothing as it goes,
// and reads what is left over once the table is complete. In practice it
// asks for the slot of every attempt as the trace does; what it asks goes
// nowhere with the dialogue's own text.
template <bool kAsking>
struct PageWriter {
  static constexpr bool kAsks = kAsking;
  static void begun(Output& /*output*/) {}
  static void answer(Output& /*output*/, const RunRecord& /*record*/,
                     const AnswerPiece& /*piece*/) {}
  static const char* beforeAttempt(Output& output, RunRecord& record, Reader& reader,
                                   const Attempt& attempt) {
    return askForSlot(output, record, reader, attempt);
  }
  static void attempted(Output& /*output*/, const RunRecord& /*record*/,
                        const KeyRecord& /*placed*/, const Attempt& /*attempt*/, Told /*told*/) {}
  static void stored(Output& /*output*/, const RunRecord& /*record*/,
                     const std::int32_t* /*slots*/) {}
  static void leftOut(Output& /*output*/, const RunRecord& /*record*/, const KeyRecord& /*key*/) {}
  static void ended(Output& /*output*/, const RunRecord& /*record*/) {}
  static void listed(Output& /*output*/, RunRecord& record, Reader& reader) {
    readLeftovers(record, reader);
  }
};

// Writes the page of the run, once it is over.
struct PageOfRun {
  const PageOf* page;
  void operator()(Output& output, const RunRecord& record) const {
    writePage(output, record, *page);
  }
};

}  // namespace

int runLesson(const Console& console, const PageOf& page) {
  const PageOfRun write{&page};
  return page.practice ? runThenWrite(console, PageWriter<true>{}, page.given, write)
                       : runThenWrite(console, PageWriter<false>{}, page.given, write);
}

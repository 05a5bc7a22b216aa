// hashprobe-trace --html: the page's sections after the listing (see
// page/lesson_table.h).

#include "page/lesson_table.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/answers.h"
#include "core/explain.h"
#include "core/hashtable.h"
#include "core/probing.h"
#include "page/boxes.h"
#include "page/html.h"

namespace {

/*** The finished table ***/

void writeSummary(Output& output, const RunRecord& record, bool exerciseGiven) {
  putHtml(output, "<section id=\"final\">\n<h2>The table</h2>\n");
  Marks skeleton;
  skeleton.skeleton = true;
  drawTable(output, record.table, skeleton);
  putHtml(output,
          "</section>\n<section id=\"summary\">\n<h2>Searching the finished table</h2>\n"
          "<p class=\"legend\">Where a later search for each key stops when it probes only "
          "linearly (L) or only quadratically (Q) from its home slot.</p>\n");
  for (std::int32_t i = 0; i < record.finished; ++i) {
    const KeyRecord& key = record.keys[i];
    // A key left out has no slot to name in the heading below, so it gets no entry here and is
    // counted only in the totals further down.
    if (key.leftOut) continue;  // no search finds it
    // Both searches run on the finished table, not on the table as it stood when the key was
    // placed, and each keeps to one method from the home slot. A key whose attempts mixed the two
    // methods may therefore be missed by either search.
    const SearchStop linear = searchStop(key.key, Probing::Linear, record.table);
    const SearchStop quadratic = searchStop(key.key, Probing::Quadratic, record.table);
    putHtml(output,
            "<div class=\"search\">\n<h3>Key {}, in slot {}</h3>\n<p><code>{}</code></p>\n"
            "<p><code>{}</code></p>\n",
            {key.key, key.slot, searchSentence(Probing::Linear, linear).text(),
             searchSentence(Probing::Quadratic, quadratic).text()});
    // Fresh marks for each key, so that the stops of one key's searches don't show on the next
    // key's drawing.
    Marks marks;
    marks.linearStop = linear.slot;
    marks.quadraticStop = quadratic.slot;
    drawTable(output, record.table, marks);
    putHtml(output, "</div>\n");
  }
  putHtml(output, "<h3>All the keys</h3>\n<p>{}.</p>\n",
          {totalsSentence(attemptsInAll(record), attemptsTaken(record)).text()});
  // Keys left out count in finished but not in stored, so the difference is their number: 7
  // finished and 6 stored give 1 left out.
  if (record.finished > record.stored) {
    putHtml(output, "<p>{}.</p>\n",
            {capitalized(leftOutCountSentence(record.finished - record.stored)).text()});
  }
  // Only stored keys fill slots, so keys left out don't raise the load factor. The format has no
  // space before its placeholder: the inserted text must bring its own separator.
  putHtml(output, "<p>Load factor{}.</p>\n", {loadFactorAfterName(record.stored).text()});
  // The hint is for a run on an exercise's table that neither asked for slots nor was given
  // options, yet whose answers look like those of a practice run. All four conditions must hold.
  if (exerciseGiven && !record.guesses.asked && !record.optionsGiven &&
      looksLikePracticeAnswers(record)) {
    putHtml(output, "<p class=\"hint-practice\">{}.</p>\n",
            {capitalized(practiceFileSentence()).text()});
  }
  if (record.guesses.asked) writeTally(output, record, false);
  putHtml(output, "</section>\n");
}

// The line above a table's list of keys, and the list's start when it has any.
void putAttemptsInAll(Output& output, std::int64_t attempts, std::int32_t keys) {
  putHtml(output, "<p>{} in all", {plural(attempts, "attempt", "attempts").text()});
  // The list is opened only when there are keys. Callers must close it under the same condition,
  // or the page's elements no longer nest.
  putHtml(output, keys > 0 ? ":</p>\n<ul>\n" : ".</p>\n");
}

// One key of a table's list: "7: slot 2, after 1 attempt".
void putPlacement(Output& output, std::int32_t key, std::int32_t slot, std::int64_t attempts) {
  putHtml(output, "<li>{}: slot {}, after {}</li>\n",
          {key, slot, plural(attempts, "attempt", "attempts").text()});
}

// One key that quadratic probing left out, in your table's list and in the
// one of quadratic probing alone, in the same words and counted alike: "6:
// left out, after 7 attempts: every slot that they reach is taken".
void putLeftOut(Output& output, std::int32_t key, std::int64_t attempts) {
  putHtml(output,
          "<li>{}: <strong>left out</strong>, after {}: every slot that they reach is "
          "taken</li>\n",
          {key, plural(attempts, "attempt", "attempts").text()});
}

// The keys placed by one method alone stop where a run given that method
// stops them, and count as it does: solve() is that run's rule.
void writeOneWay(Output& output, const RunRecord& record, Probing probing) {
  std::int32_t keys[kTableCapacity];
  // Every finished key is copied in the run's order, those left out of the user's table included,
  // since one method alone may still find them a slot. The array bounds this: finished must not
  // exceed kTableCapacity.
  for (std::int32_t i = 0; i < record.finished; ++i) keys[i] = record.keys[i].key;
  Solution placed{};
  solve(placed, keys, record.finished, probing);
  putHtml(output, probing == Probing::Linear
                      ? "<section id=\"linear-only\">\n<h2>Linear probing only</h2>\n"
                      : "<section id=\"quadratic-only\">\n<h2>Quadratic probing only</h2>\n");
  Marks skeleton;
  skeleton.skeleton = true;
  drawTable(output, placed.table, skeleton);
  std::int64_t attempts = 0;
  // A key left out adds its attempts too, so the total agrees with the counts in the list below.
  for (std::int32_t i = 0; i < record.finished; ++i) attempts += placed.attempts[i];
  putAttemptsInAll(output, attempts, record.finished);
  for (std::int32_t i = 0; i < record.finished; ++i) {
    if (placed.leftOut[i]) {
      putLeftOut(output, keys[i], placed.attempts[i]);
    } else {
      // The slot of the last attempt is where the key was placed: after 3 attempts that is index
      // 2. This needs at least one attempt.
      putPlacement(output, keys[i], placed.slots[i][placed.attempts[i] - 1], placed.attempts[i]);
    }
  }
  putHtml(output, record.finished > 0 ? "</ul>\n</section>\n" : "</section>\n");
}

void writeComparison(Output& output, const RunRecord& record) {
  putHtml(output,
          "<p class=\"legend\">Beside your table, the same keys in the same order placed by "
          "each method alone: every key at the first empty slot that linear probing, or "
          "quadratic probing, reaches from its home slot.</p>\n"
          "<div class=\"comparison\">\n<div class=\"yours\">\n<h2>Your table</h2>\n");
  // The first column is the table the run itself made. The two calls of writeOneWay add the other
  // columns inside the same comparison block, which is closed only after them.
  drawTable(output, record.table, Marks{});
  putAttemptsInAll(output, attemptsInAll(record), record.finished);
  for (std::int32_t i = 0; i < record.finished; ++i) {
    const KeyRecord& key = record.keys[i];
    if (key.leftOut) {
      putLeftOut(output, key.key, key.attempts);
    } else {
      putPlacement(output, key.key, key.slot, key.attempts);
    }
  }
  putHtml(output, record.finished > 0 ? "</ul>\n</div>\n" : "</div>\n");
  writeOneWay(output, record, Probing::Linear);
  writeOneWay(output, record, Probing::Quadratic);
  putHtml(output, "</div>\n");
}

void writeLeftovers(Output& output, const RunRecord& record) {
  const AnswerList& leftovers = record.leftovers;
  // Leftover answers and a read error can occur together: the answers read are then listed first,
  // and the error is told after them.
  const bool failed = record.leftoversError != 0;
  putHtml(output, "<section id=\"leftovers\">\n<h2>Answers left over</h2>\n");
  if (leftovers.count > 0) {
    putHtml(output, "<p>{}: ", {capitalized(leftoversSentence(leftovers.count, failed)).text()});
    // The sentence above gives the full count, while this loop stops at listedCount, so the list
    // can be shorter than the number stated.
    for (std::int64_t i = 0; i < listedCount(leftovers); ++i) {
      if (i > 0) putHtml(output, " ");
      putAnswer(output, leftovers.first[i]);
    }
    putHtml(output, ".</p>\n");
  }
  if (failed) {
    putHtml(output, "<p>{}.</p>\n", {capitalized(unreadSentence(record.leftoversError)).text()});
  }
  putHtml(output, "</section>\n");
}

}  // namespace

void writeFinishedTable(Output& output, const RunRecord& record, bool exerciseGiven) {
  writeSummary(output, record, exerciseGiven);
  writeComparison(output, record);
  if (record.leftovers.count > 0 || record.leftoversError != 0) writeLeftovers(output, record);
}

void writeTally(Output& output, const RunRecord& record, bool soFar) {
  const Guesses& guesses = record.guesses;
  putHtml(output, "<p class=\"practice\">Practice: your slots{}: {} of {} right.</p>\n",
          {Markup{soFar ? " so far" : ""}, guesses.right, guessesMade(guesses)});
  // With no wrong slot and no rule asked for, the score line stands alone and no empty list is
  // written. Asking for the rule is enough to open the list, even when every slot was right.
  if (guesses.wrong == 0 && guesses.helped == 0) return;
  putHtml(output, "<ul class=\"mistakes\">\n");
  putWrongSlots(output, record);
  // Counting starts at 1, so kind 0 gets no line. The index into made is also the value cast to
  // Mistake, so the two must keep the same numbering.
  for (int kind = 1; kind < kMistakeKinds; ++kind) {
    if (guesses.made[kind] == 0) continue;
    putHtml(output, "<li>{}: {}</li>\n",
            {capitalized(mistakeName(static_cast<Mistake>(kind))).text(), guesses.made[kind]});
  }
  if (guesses.helped > 0) putHtml(output, "<li>Rule asked for: {}</li>\n", {guesses.helped});
  putHtml(output, "</ul>\n");
}

void putWrongSlots(Output& output, const RunRecord& record) {
  const Guesses& guesses = record.guesses;
  // The count of wrong slots can pass the kWrongKept entries that firstWrong keeps, so the smaller
  // of the two bounds the loop.
  for (std::int64_t i = 0; i < std::min(guesses.wrong, kWrongKept); ++i) {
    const WrongGuess& wrong = guesses.firstWrong[i];
    // The index counts keys from 0 but the anchors count from 1: index 2 at attempt 4 links to
    // key-3-attempt-4. An attempt that isn't kept has no anchor of its own, so its link goes to
    // the key's not-shown anchor. These names must match the ids written in the keys' sections.
    if (isKept(record.keys[wrong.index], wrong.number)) {
      putHtml(output, R"(<li class="where"><a href="#key-{}-attempt-{}">)",
              {wrong.index + 1, wrong.number});
    } else {
      putHtml(output, R"(<li class="where"><a href="#key-{}-not-shown">)", {wrong.index + 1});
    }
    putHtml(output, "{}</a></li>\n",
            {capitalized(wrongGuessSentence(wrong.key, wrong.number, wrong.guess, wrong.slot,
                                            wrong.mistake))
                 .text()});
  }
  // Only the wrong slots beyond those kept are counted here: three more than kWrongKept gives 3.
  if (guesses.wrong > kWrongKept) {
    putHtml(output, "<li class=\"where\">{}</li>\n",
            {capitalized(andMore(guesses.wrong - kWrongKept)).text()});
  }
}

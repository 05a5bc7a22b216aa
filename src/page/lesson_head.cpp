// hashprobe-trace --html: the lesson page's head (see page/lesson_head.h).

#include "page/lesson_head.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/console.h"
#include "core/explain.h"
#include "core/hashtable.h"
#include "page/html.h"
#include "page/lesson_table.h"

/*** Refusals ***/

void putRefusals(Output& output, const Refusals& refusals, std::int64_t attempt,
                 std::int64_t count) {
  if (count == 0) return;
  putHtml(output, "<ul class=\"refused\">\n");
  std::int64_t shown = 0;
  for (std::int64_t i = 0; i < std::min(refusals.count, kRefusalsKept); ++i) {
    const Refusal& refusal = refusals.first[i];
    if (refusal.attempt != attempt) continue;
    putHtml(output, R"(<li><span class="mark">&#x2716;</span> Refused: )");
    putAnswer(output, refusal.answer);
    putHtml(output, ", taken as no answer: {}</li>\n", {refusal.why});
    ++shown;
  }
  if (count > shown) {
    putHtml(output, "<li>{}, refused.</li>\n", {capitalized(andMore(count - shown)).text()});
  }
  putHtml(output, "</ul>\n");
}

/*** The head ***/

std::string_view slotWidthFor(std::int32_t largest) {
  const std::string_view widths[] = {"", "keys-5", "keys-7", "keys-10"};
  return widths[largest < 1000 ? 0 : largest < 100000 ? 1 : largest < 10000000 ? 2 : 3];
}

namespace {

// The keys asked for, as far as they were given.
void putKeys(Output& output, const RunRecord& record) {
  if (record.begun == 0) putHtml(output, record.countGiven ? "none" : "not given");
  for (std::int32_t i = 0; i < record.begun; ++i) {
    const KeyRecord& key = record.keys[i];
    putHtml(output, "{}", {Markup{i > 0 ? ", " : ""}});
    if (key.given) {
      putHtml(output, "{}", {key.key});
    } else {
      putHtml(output, "(not given)");
    }
  }
}

// What the page is of, as its title and its facts name it: the answers'
// file, or a worked solution's exercise and method, which read nothing.
struct Source {
  Sentence worked;  // "exercise 17 variant 5, linear probing", for a worked solution
  const char* file;
  [[nodiscard]] std::string_view name() const {
    return file != nullptr          ? std::string_view(file)
           : !worked.text().empty() ? worked.text()
                                    : "standard input";
  }
};

Source sourceOf(const PageOf& page) {
  Source source{{}, page.source};
  const GivenAnswers* given = page.given;
  if (given != nullptr && given->methodGiven && given->tableGiven && !page.practice) {
    source.worked << exerciseName(page.exercise, page.variant) << ", " << methodName(given->method)
                  << " probing";
  }
  return source;
}

// The facts of the run: its answers, its exercise and method, its table,
// its keys, its attempts, and in practice the score, where the first screen
// and the first sheet show it.
void writeFacts(Output& output, const RunRecord& record, const PageOf& page) {
  const Source source = sourceOf(page);
  putHtml(output, "<dl class=\"facts\">\n<dt>Answers</dt><dd>");
  if (source.file != nullptr) {
    putHtml(output, "<code dir=\"ltr\">{}</code>", {source.name()});
  } else if (!source.worked.text().empty()) {
    putHtml(output, "none read: the exercise and the method give every one");
  } else {
    putHtml(output, "standard input");
  }
  if (page.exercise > 0) putHtml(output, "</dd>\n<dt>Exercise</dt><dd>{}", {page.exercise});
  if (page.variant != 0) putHtml(output, "</dd>\n<dt>Variant</dt><dd>{}", {page.variant});
  if (page.given != nullptr && page.given->methodGiven) {
    putHtml(output, "</dd>\n<dt>Method</dt><dd>{} probing at every attempt",
            {methodName(page.given->method)});
  }
  putHtml(output, "</dd>\n<dt>Table size</dt><dd>");
  if (record.countGiven && tsize <= 0) {
    putHtml(output, "{} given: no slots", {tsize});
  } else if (record.countGiven) {
    putHtml(output, "{}", {plural(tsize, "slot", "slots").text()});
  } else {
    putHtml(output, "not given");
  }
  putHtml(output, "</dd>\n<dt>Keys</dt><dd>");
  putKeys(output, record);
  putHtml(output, "</dd>\n<dt>Attempts</dt><dd>{}", {attemptsInAll(record)});
  if (record.guesses.invited) {
    putHtml(output, "</dd>\n<dt>Your slots</dt><dd class=\"score\">{} of {} right{}",
            {record.guesses.right, guessesMade(record.guesses),
             Markup{record.listed ? "" : " so far"}});
  }
  // Under the score, on screen, where the wrong slots were: a student
  // studies from the top. Printed, the tally at the end lists them.
  if (record.guesses.wrong > 0) {
    putHtml(output, "</dd>\n<dd class=\"wrong-slots\"><ul>\n");
    putWrongSlots(output, record);
    putHtml(output, "</ul>");
  }
  putHtml(output, "</dd>\n</dl>\n");
}

// Every slot box of the page has one width, so that slots line up from row
// to row: the width that the longest key needs; and a practice page is laid
// out for print on fewer sheets.
void openMain(Output& output, const RunRecord& record) {
  std::int32_t longest = 0;
  for (std::int32_t i = 0; i < record.begun; ++i) longest = std::max(longest, record.keys[i].key);
  const std::string_view width = slotWidthFor(longest);
  const std::string_view practice = record.guesses.invited ? "practice" : "";
  if (width.empty() && practice.empty()) {
    putHtml(output, "<main>\n");
  } else {
    putHtml(
        output, "<main class=\"{}{}{}\">\n",
        {Markup{width}, Markup{!width.empty() && !practice.empty() ? " " : ""}, Markup{practice}});
  }
}

}  // namespace

void openPage(Output& output, std::string_view name, Paper paper, std::string_view heading,
              Markup style) {
  putHtml(output,
          "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          "<title>{}: {}</title>\n<style>\n{}{}{}</style>\n"
          "</head>\n<body>\n<header>\n<h1>{}</h1>\n",
          {kTraceName, name, Markup{kLessonStyle}, style, pageSizeRule(paper), heading});
}

void writeHead(Output& output, const RunRecord& record, const PageOf& page) {
  openPage(output, sourceOf(page).name(), page.paper, "Open addressing, one probe at a time",
           Markup{""});
  if (page.exercise > 0 && page.given != nullptr) {
    putHtml(output, "<p class=\"task\">{}</p>\n",
            {taskSentence(page.exercise, page.variant, *page.given).text()});
  }
  writeFacts(output, record, page);
  putRefusals(output, record.setupRefusals, kBeforeAttempts, record.setupRefusals.count);
  putHtml(output,
          "<p class=\"legend\">Each attempt shows the table as the attempt found it: "
          "&#x2716; taken, or &#x2714; empty, where the key is then stored; &#x2014; marks an "
          "empty slot, &#x25C7; a slot that quadratic probing can reach from the key&#39;s home "
          "slot");
  if (record.guesses.invited) putHtml(output, ", a double border the slot you answered");
  putHtml(output, ".</p>\n</header>\n");
  openMain(output, record);
}

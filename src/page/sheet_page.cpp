// hashprobe-trace: the sheet as a page (see page/sheet_page.h). Everything is
// written through putHtml (page/html.h); nothing on it comes from the input.

#include "page/sheet_page.h"

#include "core/console.h"
#include "core/exercise.h"
#include "core/explain.h"
#include "core/hashtable.h"
#include "core/probing.h"
#include "page/html.h"
#include "sheet/sheet.h"

namespace {

// A row of boxes for each key: one for each attempt that a key can need,
// tsize of them, with the slots of the answer key's attempts in them.
void writeAttempts(Output& output, const GivenAnswers& given, const Solution* solution) {
  putHtml(output,
          "<h2>The keys, in this order</h2>\n<table class=\"attempts\">\n"
          "<caption>The slot that each attempt probes</caption>\n"
          "<colgroup><col></colgroup><colgroup span=\"{}\"></colgroup>\n<thead>\n"
          "<tr><th scope=\"col\" rowspan=\"2\">Key</th>"
          "<th scope=\"colgroup\" colspan=\"{}\">attempt</th></tr>\n<tr>",
          {tsize, tsize});
  for (std::int32_t attempt = 0; attempt < tsize; ++attempt) {
    putHtml(output, R"(<th scope="col">a{}</th>)", {attempt});
  }
  putHtml(output, "</tr>\n</thead>\n<tbody>\n");
  for (std::int32_t i = 0; i < given.count; ++i) {
    putHtml(output, "<tr><th scope=\"row\">{}</th>", {given.keys[i]});
    for (std::int32_t attempt = 0; attempt < tsize; ++attempt) {
      if (solution != nullptr && attempt < solution->attempts[i]) {
        putHtml(output, "<td>{}</td>", {solution->slots[i][attempt]});
      } else if (solution != nullptr && solution->leftOut[i] && attempt == solution->attempts[i]) {
        putHtml(output, "<td class=\"none\">{}</td>", {kSheetNone});
      } else {
        putHtml(output, "<td></td>");
      }
    }
    putHtml(output, "</tr>\n");
  }
  putHtml(output, "</tbody>\n</table>\n");
}

// The finished table, its slots numbered.
void writeTable(Output& output, const Solution* solution) {
  putHtml(output,
          "<h2>The finished table</h2>\n<table class=\"finished\">\n"
          "<caption>The key in each slot, or {} for an empty one</caption>\n<thead><tr>",
          {kSheetEmpty});
  for (std::int32_t slot = 0; slot < tsize; ++slot) {
    putHtml(output, R"(<th scope="col"><span class="word">slot </span>{}</th>)", {slot});
  }
  putHtml(output, "</tr></thead>\n<tbody>\n<tr>");
  for (std::int32_t slot = 0; slot < tsize; ++slot) {
    if (solution == nullptr) {
      putHtml(output, "<td></td>");
    } else if (solution->table[slot] == kEmptySlot) {
      putHtml(output, "<td>{}</td>", {kSheetEmpty});
    } else {
      putHtml(output, "<td>{}</td>", {solution->table[slot]});
    }
  }
  putHtml(output, "</tr>\n</tbody>\n</table>\n");
}

}  // namespace

void writeSheetPage(Output& output, std::int32_t exercise, Probing method, bool filledIn,
                    Paper paper) {
  const SetExercise set = setExercise(exercise, method);
  const GivenAnswers& given = set.given;
  const bool linear = method == Probing::Linear;
  const std::string_view kind = filledIn ? "answer key" : "worksheet";
  putHtml(output,
          "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          "<title>{}: exercise {}, {} probing: {}</title>\n<style>\n{}{}</style>\n"
          "</head>\n<body>\n<main>\n<h1>Exercise {}: {} probing <small>({})</small></h1>\n",
          {kTraceName, exercise, methodName(method), kind, Markup{kSheetStyle}, pageSizeRule(paper),
           exercise, capitalized(Sentence() << methodName(method)).text(), kind});
  if (filledIn) {
    putHtml(output, "<p class=\"name key\">Answer key</p>\n");
  } else {
    putHtml(output, "<p class=\"name\">Name:</p>\n");
  }
  putHtml(output, "<p class=\"task\">{}</p>\n", {taskSentence(exercise, given).text()});
  putHtml(output,
          "<p class=\"rule\">The home slot of key <var>K</var> is <var>K</var> % {}; attempt "
          "<var>i</var> probes (home + {}) % {}. In each key&#39;s row, write the slots that "
          "its attempts probe, in order, the last where it is stored",
          {tsize, Markup{linear ? "<var>i</var>" : "<var>i</var>*<var>i</var>"}, tsize});
  if (!linear) {
    putHtml(output,
            ", or, for a key that quadratic probing cannot place, the slots until every slot "
            "it can reach has been tried, then <q>none</q>");
  }
  putHtml(output, ". Then write the finished table.</p>\n");
  writeAttempts(output, given, filledIn ? &set.answer : nullptr);
  writeTable(output, filledIn ? &set.answer : nullptr);
  putHtml(output, "</main>\n</body>\n</html>\n");
}

// hashprobe-trace: the operations sheet as a page (see
// page/operations_sheet_page.h). Everything is written through putHtml
// (page/html.h); nothing on it comes from the input.

#include "page/operations_sheet_page.h"

#include <cstdint>

#include "core/console.h"
#include "core/explain.h"
#include "core/hashtable.h"
#include "core/operations_exercise.h"
#include "page/sheet_page.h"
#include "sheet/format.h"
#include "sheet/operations_sheet.h"

namespace {

// A row for each operation: a box for each probe that a search can need,
// as many as the table has slots, then one for what came of it, with the
// answer key's in them.
void writeOperations(Output& output, const OperationsTask& task, const OperationsAnswer* answer) {
  // With a null `answer` the boxes come out blank. The worksheet and the key share this one path,
  // so a printed key lines up box for box with the sheet it marks.
  const std::int32_t size = task.exercise.size;
  // The size is given twice, as the span of the column group and of the "attempt" heading, and
  // must match the boxes written per row below. For 7 slots a row has 9 columns: the operation, a0
  // to a6, and "then". The outer headings span two rows, so the second heading row holds the
  // attempts alone.
  putHtml(output,
          "<h2>The operations, in this order</h2>\n<table class=\"attempts\">\n"
          "<caption>The slot that each attempt of its search probes, then what came of "
          "it</caption>\n"
          "<colgroup><col></colgroup><colgroup span=\"{}\"></colgroup><colgroup><col>"
          "</colgroup>\n<thead>\n"
          "<tr><th scope=\"col\" rowspan=\"2\">Operation</th>"
          "<th scope=\"colgroup\" colspan=\"{}\">attempt</th>"
          "<th scope=\"col\" rowspan=\"2\">then</th></tr>\n<tr>",
          {size, size});
  for (std::int32_t probe = 0; probe < size; ++probe) {
    putHtml(output, R"(<th scope="col">a{}</th>)", {probe});
  }
  putHtml(output, "</tr>\n</thead>\n<tbody>\n");
  for (std::int32_t i = 0; i < task.exercise.count; ++i) {
    const Operation& operation = task.exercise.operations[i];
    putHtml(output, "<tr><th scope=\"row\">{} {}</th>", {verbName(operation.verb), operation.key});
    const OperationAnswer* const done = answer == nullptr ? nullptr : &answer->operations[i];
    for (std::int32_t probe = 0; probe < size; ++probe) {
      // Boxes past the last probe stay blank, but are still written to keep the columns aligned.
      // With 7 slots and a search of 3 probes, a0 to a2 show slots and a3 to a6 are empty. The
      // null test must come first, as it guards the read of `probeCount`.
      if (done != nullptr && probe < done->probeCount) {
        putHtml(output, "<td>{}</td>", {done->probes[probe].slot});
      } else {
        putHtml(output, "<td></td>");
      }
    }
    // An operation with nothing to say afterwards gets the same blank box as on the worksheet.
    if (done != nullptr && done->last != LastWord::Nothing) {
      putHtml(output, "<td class=\"then\">{}</td></tr>\n", {lastWords(*done).text()});
    } else {
      putHtml(output, "<td class=\"then\"></td></tr>\n");
    }
  }
  putHtml(output, "</tbody>\n</table>\n");
}

// The table after the last operation, its slots numbered.
void writeTable(Output& output, std::int32_t size, const OperationsAnswer* answer) {
  putHtml(output,
          "<h2>The table after the last operation</h2>\n<table class=\"finished\">\n"
          "<caption>The key in each slot, {} for a tombstone, or {} for an empty "
          "one</caption>\n<thead><tr>",
          {kSheetTombstone, kSheetEmpty});
  for (std::int32_t slot = 0; slot < size; ++slot) {
    putHtml(output, R"(<th scope="col"><span class="word">slot </span>{}</th>)", {slot});
  }
  putHtml(output, "</tr></thead>\n<tbody>\n<tr>");
  for (std::int32_t slot = 0; slot < size; ++slot) {
    // Without an answer, `held` is only a filler: the null test below comes first, so it is never
    // compared or printed.
    const std::int32_t held = answer == nullptr ? kEmptySlot - 1 : answer->table[slot];
    if (answer == nullptr) {
      putHtml(output, "<td></td>");
    } else if (held == kEmptySlot) {
      // Empty slots and tombstones are marked by reserved values in the table itself, so both are
      // tested before the value is printed as a key.
      putHtml(output, "<td>{}</td>", {kSheetEmpty});
    } else if (held == kTombstone) {
      putHtml(output, "<td>{}</td>", {kSheetTombstone});
    } else {
      putHtml(output, "<td>{}</td>", {held});
    }
  }
  putHtml(output, "</tr>\n</tbody>\n</table>\n");
}

}  // namespace

void writeOperationsSheetPage(Output& output, const OperationsTask& task, bool filledIn,
                              Paper paper) {
  // One answer is shared by all calls and overwritten by each, so calls must not overlap. It is
  // solved for a worksheet too, but handed to the table writers only when `filledIn`.
  static OperationsAnswer answer;
  solveOperations(task, answer);
  const std::string_view kind = filledIn ? "answer key" : "worksheet";
  const Sentence name = operationsTaskName(task);
  // The sheet's styles come first and this page's own after them, so that at equal specificity the
  // later rules win.
  putHtml(output,
          "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          "<title>{}: {}, {} probing: {}</title>\n<style>\n{}{}{}</style>\n"
          "</head>\n<body>\n<main>\n",
          {kTraceName, name.text(), methodName(task.method), kind, Markup{kSheetStyle},
           Markup{kOperationsSheetStyle}, pageSizeRule(paper)});
  putHtml(
      output, "<h1>{}: {} probing <small>({})</small></h1>\n",
      {capitalized(name).text(), capitalized(Sentence() << methodName(task.method)).text(), kind});
  putHtml(output,
          filledIn ? "<p class=\"name key\">Answer key</p>\n" : "<p class=\"name\">Name:</p>\n");
  // The text's length is taken from the returned end pointer, so no terminating zero is relied on.
  char taskText[kLongestOperationsTask];
  const char* const taskEnd =
      formatOperationsTask(taskText, task.number, task.exercise, task.method);
  putHtml(output, "<p class=\"task\">{}</p>\n",
          {std::string_view(taskText, static_cast<std::size_t>(taskEnd - taskText))});
  const std::int32_t size = task.exercise.size;
  // For size 7, key 17 has home slot 3. Its attempt 2 probes (3 + 2) % 7 = 5 when linear, and (3 +
  // 4) % 7 = 0 when quadratic. The step is passed as Markup because it carries its own tags.
  putHtml(
      output,
      "<p class=\"rule\">The home slot of key <var>K</var> is <var>K</var> % {}; attempt "
      "<var>i</var> probes (home + {}) % {}. In each operation&#39;s row, {} Then "
      "{}</p>\n",
      {size, Markup{task.method == Probing::Linear ? "<var>i</var>" : "<var>i</var>*<var>i</var>"},
       size, kOperationsToWrite, kOperationsTableToWrite});
  writeOperations(output, task, filledIn ? &answer : nullptr);
  writeTable(output, size, filledIn ? &answer : nullptr);
  putHtml(output, "</main>\n</body>\n</html>\n");
}

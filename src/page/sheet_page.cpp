// hashprobe-trace: the sheet as a page (see page/sheet_page.h). Everything is
// written through putHtml (page/html.h); nothing on it comes from the input.

#include "page/sheet_page.h"

#include "core/console.h"
#include "core/exercise.h"
#include "core/explain.h"
#include "core/hashtable.h"
#include "core/probing.h"
#include "core/shown.h"
#include "page/html.h"
#include "sheet/format.h"
#include "sheet/task.h"

namespace {

// What the sheet tells a student, its names and its words marked up.
void putPieces(Output& output, const TextPieces& pieces, std::int32_t size) {
  // The rule's wording comes as pieces free of markup, and each kind gets its tags here. The text
  // is passed as an argument, not as the format, so a brace in it is not taken for a placeholder.
  for (const TextPiece& piece : pieces) {
    switch (piece.kind) {
      case TextPiece::Kind::Words:
        putHtml(output, "{}", {piece.text});
        break;
      case TextPiece::Kind::Name:
        putHtml(output, "<var>{}</var>", {piece.text});
        break;
      case TextPiece::Kind::SheetWord:
        putHtml(output, "<q>{}</q>", {piece.text});
        break;
      case TextPiece::Kind::Size:
        // A Size piece stands for the table size, which is filled in from the parameter, so one
        // wording serves tables of every size.
        putHtml(output, "{}", {size});
        break;
    }
  }
}

// A row of boxes for each key: one for each attempt that a key can need,
// as many as the table has slots, with the slots of the answer key's
// attempts in them.
void writeAttempts(Output& output, const GivenAnswers& given, const Solution* solution) {
  // The column group and the "attempt" heading both span `size` columns, which must equal the
  // boxes in each row below. The "Key" heading spans both heading rows, so the second holds just
  // a0, a1 and so on.
  putHtml(output,
          "<h2>The keys, in this order</h2>\n<table class=\"attempts\">\n"
          "<caption>The slot that each attempt probes</caption>\n"
          "<colgroup><col></colgroup><colgroup span=\"{}\"></colgroup>\n<thead>\n"
          "<tr><th scope=\"col\" rowspan=\"2\">Key</th>"
          "<th scope=\"colgroup\" colspan=\"{}\">attempt</th></tr>\n<tr>",
          {given.size, given.size});
  for (std::int32_t attempt = 0; attempt < given.size; ++attempt) {
    putHtml(output, R"(<th scope="col">a{}</th>)", {attempt});
  }
  putHtml(output, "</tr>\n</thead>\n<tbody>\n");
  for (std::int32_t i = 0; i < given.count; ++i) {
    putHtml(output, "<tr><th scope=\"row\">{}</th>", {given.keys[i]});
    for (std::int32_t attempt = 0; attempt < given.size; ++attempt) {
      // Three cases share a row: an attempt made shows its slot, the box right after the last
      // attempt of a key left out shows kSheetNone, and the rest are blank. With 7 slots, a key
      // left out after 4 attempts has slots in a0 to a3 and the mark in a4. One left out after 7
      // has no box remaining, so no mark is written.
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

// The finished table of `size` slots, its slots numbered.
void writeTable(Output& output, std::int32_t size, const Solution* solution) {
  putHtml(output,
          "<h2>The finished table</h2>\n<table class=\"finished\">\n"
          "<caption>The key in each slot, or {} for an empty one</caption>\n<thead><tr>",
          {kSheetEmpty});
  for (std::int32_t slot = 0; slot < size; ++slot) {
    putHtml(output, R"(<th scope="col"><span class="word">slot </span>{}</th>)", {slot});
  }
  putHtml(output, "</tr></thead>\n<tbody>\n<tr>");
  for (std::int32_t slot = 0; slot < size; ++slot) {
    // The null test comes first because the branches after it read the solution.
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

namespace {

// What a page's sheet is of: its name ("exercise 17"), the task in words,
// and its table size and keys, set with the method.
struct PageOf {
  Sentence name;
  // A view, not a copy: the text it points to must outlive the PageOf. The name, by contrast, is
  // held by value.
  std::string_view task;
  GivenAnswers given;
};

// Writes from the heading to the finished table, without the document around it, so that one page
// can hold several sheets. A null `sheetFor` means a sheet for no particular student, with a line
// for the name or the words "Answer key".
void writeOnPage(Output& output, const PageOf& of, Probing method, bool filledIn,
                 const SheetFor* sheetFor) {
  const GivenAnswers& given = of.given;
  // solve is given keys, count and method but no size. The table size reaches it through this
  // global, which must therefore be set first.
  tsize = given.size;  // which the answer's attempts probe
  Solution answer{};
  solve(answer, given.keys, given.count, method);
  const std::string_view kind = filledIn ? "answer key" : "worksheet";
  putHtml(
      output, "<h1>{}: {} probing <small>({})</small></h1>\n",
      {capitalized(of.name).text(), capitalized(Sentence() << methodName(method)).text(), kind});
  if (sheetFor != nullptr) {
    // Sized for the worst case: every byte kept of the note shown at its longest, plus the marker
    // for a cut. The same buffer serves the set and then the name, so the set's line has to be
    // written before the name is put in it.
    char shown[kMostShownPerByte * kSheetNoteShown + kCutMarker.size()];
    putHtml(output, "<p class=\"set\">Class set {}</p>\n",
            {shownToFit(shown, sheetFor->set, kSheetNoteShown)});
    // An empty name becomes "Student", so the identifier in brackets still tells the sheets apart.
    // The answer key is marked on this same line, since the branch that writes it alone is not
    // reached.
    putHtml(
        output, "<p class=\"name key\">{} <span class=\"student\">({})</span>{}</p>\n",
        {sheetFor->name.empty() ? "Student" : shownToFit(shown, sheetFor->name, kSheetNoteShown),
         sheetFor->student, filledIn ? ": answer key" : ""});
  } else if (filledIn) {
    putHtml(output, "<p class=\"name key\">Answer key</p>\n");
  } else {
    putHtml(output, "<p class=\"name\">Name:</p>\n");
  }
  putHtml(output, "<p class=\"task\">{}</p>\n", {of.task});
  putHtml(output, "<p class=\"rule\">");
  putPieces(output, probingRule(method), given.size);
  putHtml(output, ". In each key&#39;s row, ");
  putPieces(output, attemptsToWrite(method), given.size);
  putHtml(output, ". Then write the finished table.</p>\n");
  // The solution is worked out either way, but a worksheet passes null here, which is what keeps
  // the answers off it.
  writeAttempts(output, given, filledIn ? &answer : nullptr);
  writeTable(output, given.size, filledIn ? &answer : nullptr);
}

// Puts the document around a single sheet: head, title, styles and the paper's size rule, then the
// closing tags. No student is passed on, so such a page has the plain name line or "Answer key".
void writePage(Output& output, const PageOf& of, Probing method, bool filledIn, Paper paper) {
  const std::string_view kind = filledIn ? "answer key" : "worksheet";
  putHtml(output,
          "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          "<title>{}: {}, {} probing: {}</title>\n<style>\n{}{}</style>\n"
          "</head>\n<body>\n<main>\n",
          {kTraceName, of.name.text(), methodName(method), kind, Markup{kSheetStyle},
           pageSizeRule(paper)});
  writeOnPage(output, of, method, filledIn, nullptr);
  putHtml(output, "</main>\n</body>\n</html>\n");
}

}  // namespace

// Writes no head, styles or closing tags, so the caller has to open the page before the first
// sheet and close it after the last.
void writeSheetOnPage(Output& output, std::int32_t exercise, std::int32_t variant, Probing method,
                      bool filledIn, const SheetFor* sheetFor) {
  const GivenAnswers given = exerciseSet(exercise, variant, method);
  // The task's text may be a temporary's, since temporaries last until the whole call has ended.
  // Moving this PageOf into a variable of its own would leave its `task` view dangling.
  writeOnPage(
      output,
      {exerciseName(exercise, variant), taskSentence(exercise, variant, given).text(), given},
      method, filledIn, sheetFor);
}

void writeSheetPage(Output& output, std::int32_t exercise, std::int32_t variant, Probing method,
                    bool filledIn, Paper paper) {
  const GivenAnswers given = exerciseSet(exercise, variant, method);
  writePage(output,
            {exerciseName(exercise, variant), taskSentence(exercise, variant, given).text(), given},
            method, filledIn, paper);
}

void writeTaskSheetPage(Output& output, const Task& task, Probing method, bool filledIn,
                        Paper paper) {
  const GivenAnswers given = taskSet(task, method);
  // Kept in a variable because the page only views its text, which must last until writePage
  // returns.
  const TaskSentence sentence(given);
  // The name is given in lower case for use within the title. The heading capitalizes it.
  writePage(output, {Sentence() << "your teacher's task", sentence.text(), given}, method, filledIn,
            paper);
}

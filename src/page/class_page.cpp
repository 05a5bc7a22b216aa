// hashprobe-trace: a class set as a page (see page/class_page.h).

#include "page/class_page.h"

#include <cstddef>
#include <string_view>

#include "core/console.h"
#include "core/explain.h"
#include "core/shown.h"
#include "page/html.h"
#include "page/sheet_page.h"
#include "sheet/worksheet.h"

// Writes a class set as one complete HTML document in a single pass: the head with its print
// styles, then a section for each variant. Variant i goes to student i of the roster, so the two
// must be in the same order. The command decides for the whole set whether the sheets are blank or
// filled in, and which probing method they use.
void writeClassPage(Output& output, const TraceCommand& command, const ClassSetDrawn& drawn) {
  const TraceCommand::ClassSet& set = command.classSet;
  const bool filledIn = command.sheet == TraceCommand::Sheet::AnswerKey;
  // Sized for the worst case: each of the kSheetNoteShown bytes of the name written at its
  // longest, plus the marker of a cut.
  char shown[kMostShownPerByte * kSheetNoteShown + kCutMarker.size()];
  // Each sheet after the first begins a sheet of paper.
  putHtml(output,
          "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          "<title>{}: class set {}, exercise {}, {} probing: {}</title>\n<style>\n{}{}"
          ".sheet + .sheet { break-before: page; }\n</style>\n</head>\n<body>\n<main>\n",
          {kTraceName, shownToFit(shown, set.name, kSheetNoteShown), set.like,
           methodName(command.method), filledIn ? "answer keys" : "worksheets", Markup{kSheetStyle},
           pageSizeRule(command.paper)});
  for (std::size_t i = 0; i < drawn.variants.size(); ++i) {
    const RosterStudent student = drawn.roster.student(i);
    // The set's name goes to each sheet uncut; only the title uses the shortened form.
    const SheetFor sheetFor{student.identifier, student.name, set.name};
    putHtml(output, "<section class=\"sheet\">\n");
    writeSheetOnPage(output, set.like, drawn.variants[i], command.method, filledIn, &sheetFor);
    putHtml(output, "</section>\n");
    paceOutput(output);
  }
  putHtml(output, "</main>\n</body>\n</html>\n");
}

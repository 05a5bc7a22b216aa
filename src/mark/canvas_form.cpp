// hashprobe-mark: Canvas's gradebook import (see mark/canvas_form.h).

#include "mark/canvas_form.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/sentence.h"
#include "mark/roster_marking.h"

namespace {

/*** The grades, until the last sheet ***/

constexpr std::int64_t kNoGrade = -1;

struct CanvasGrades {
  Grading grading{};
  std::vector<std::int64_t> hundredths;  // each roster row's score, or kNoGrade
  std::int64_t mostHundredths = 0;       // the most a marked sheet could score
};

CanvasGrades& grades() {
  static CanvasGrades kept;
  return kept;
}

/*** The file ***/

// A field as it stands, in quotes where it holds a comma, a quote or a
// line break (RFC 4180), its quotes doubled: Canvas matches names and
// identifiers byte for byte, so nothing is put before a formula's first
// character as a spreadsheet's CSV has it.
void putCanvasField(Output& output, std::string_view text, bool first = false) {
  if (!first) put(output, ",");
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    put(output, text);
    return;
  }
  put(output, "\"");
  for (std::size_t from = 0;;) {
    const std::size_t quote = text.find('"', from);
    put(output, text.substr(from, quote == std::string_view::npos ? quote : quote + 1 - from));
    if (quote == std::string_view::npos) break;
    put(output, "\"");
    from = quote + 1;
  }
  put(output, "\"");
}

}  // namespace

void beginCanvas(Output& /*output*/, const Grading& grading) {
  CanvasGrades& kept = grades();
  kept.grading = grading;
  kept.hundredths.assign(grading.roster->roster().size(), kNoGrade);
}

bool takeCanvasGrade(Output& /*output*/, std::string_view /*file*/, const SheetMark& mark,
                     const Grading& grading) {
  // A sheet not marked, its student's not on the roster among them, is said
  // as every output says it.
  if (mark.status != SheetMark::Status::Marked) return true;
  CanvasGrades& kept = grades();
  const std::size_t row = grading.roster->find({mark.student, mark.studentLength});
  if (row == RosterIndex::kNone) return false;
  const Grade grade = gradeOf(mark);
  kept.hundredths[row] = scoreHundredths(grade, grading.points);
  kept.mostHundredths = std::max(kept.mostHundredths, maxScoreHundredths(grade, grading.points));
  return true;
}

void writeCanvas(Output& output, const ClassTally& /*tally*/) {
  const CanvasGrades& kept = grades();
  if (kept.grading.byteOrderMark) put(output, "\xEF\xBB\xBF");
  for (const std::string_view column : kCanvasColumns) {
    putCanvasField(output, column, column == kCanvasColumns[0]);
  }
  putCanvasField(output, kept.grading.assignment);
  // The export's: blanks before its words, the next four cells blank.
  put(output, "\r\n    Points Possible,,,,,");
  const bool scaled = kept.grading.points != kUnscaled;
  put(output, hundredthsText(scaled ? kept.grading.points : kept.mostHundredths).text());
  put(output, "\r\n");
  const Roster& roster = kept.grading.roster->roster();
  for (std::size_t row = 0; row < roster.size(); ++row) {
    for (std::size_t column = 0; column < kCanvasKept.count; ++column) {
      putCanvasField(output, roster.kept(row, column), column == 0);
    }
    put(output, ",");
    if (kept.hundredths[row] != kNoGrade) put(output, hundredthsText(kept.hundredths[row]).text());
    put(output, "\r\n");
  }
}

// hashprobe-mark --csv (see mark/csv.h).

#include "mark/csv.h"

#include <cstddef>
#include <cstdint>

#include "core/explain.h"
#include "core/shown.h"
#include "sheet/task.h"

namespace {

// Whether a spreadsheet would run a cell that begins with `text` as a formula.
bool beginsFormula(std::string_view text) {
  return !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                           text[0] == '\t' || text[0] == '\r');
}

}  // namespace

// A field's text with the ' that keeps a spreadsheet from taking it as a
// formula, quoted when it must be. A spreadsheet of a semicolon locale
// reads a line as cells between semicolons, quotes or none, and some split
// at tabs: a field is quoted when it holds either too, and each piece of
// it after one has its ' as the field has.
void putField(Output& output, std::string_view text, bool first, bool alwaysQuoted) {
  if (!first) put(output, ",");
  const bool quoted = alwaysQuoted || text.find_first_of(",\"\r\n;\t") != std::string_view::npos;
  if (quoted) put(output, "\"");
  for (std::size_t piece = 0; piece < text.size();) {
    if (beginsFormula(text.substr(piece))) put(output, "'");
    const std::size_t end = std::min(text.find_first_of(";\t", piece), text.size() - 1) + 1;
    for (std::string_view rest = text.substr(piece, end - piece); !rest.empty();) {
      const std::size_t quote = std::min(rest.find('"'), rest.size());
      put(output, rest.substr(0, quote));
      if (quote < rest.size()) put(output, "\"\"");
      rest.remove_prefix(std::min(quote + 1, rest.size()));
    }
    piece = end;
  }
  if (quoted) put(output, "\"");
}

namespace {

// Text from outside the program, as the rule shows it: a field shown whole,
// so that its first byte is the one that decides whether it is a formula,
// or its first KiB.
void putShownField(Output& output, std::string_view text, bool first = false) {
  constexpr std::size_t kMost = 1024;
  char shown[kMostShownPerByte * kMost + kCutMarker.size()];
  const char* const end = formatShownCut(shown, text, kMost);
  putField(output, {shown, static_cast<std::size_t>(end - shown)}, first);
}

void putNumberField(Output& output, std::int64_t number) {
  put(output, ",");
  putNumber(output, number);
}

}  // namespace

std::string_view feedbackOf(const SheetMark& mark) {
  // The mistakes said, one after another, "; " between them.
  static char feedback[kMistakesKept * (sizeof mark.said[0] + 2) + 64];
  std::size_t used = 0;
  const auto add = [&used](std::string_view text) {
    text = text.substr(0, sizeof feedback - used);
    std::copy(text.begin(), text.end(), feedback + used);
    used += text.size();
  };
  const bool marked = mark.status == SheetMark::Status::Marked;
  const auto kept = marked ? std::min(mark.mistakes, static_cast<std::int64_t>(kMistakesKept)) : 0;
  for (std::int64_t i = 0; i < kept; ++i) {
    if (i > 0) add("; ");
    add(mark.said[i].text());
  }
  if (marked && mark.mistakes > kept) {
    add("; ");
    add(andMore(mark.mistakes - kept, "mistake", "mistakes").text());
  }
  return {feedback, used};
}

void writeCsvHeader(Output& output, const Grading& grading) {
  if (grading.byteOrderMark) put(output, "\xEF\xBB\xBF");
  put(output,
      "file,student,exercise,variant,method,slots_right,slots,keys_right,keys,table_right,"
      "table_slots,score,max_score,percent,status,feedback\r\n");
}

bool writeCsvRow(Output& output, std::string_view file, const SheetMark& mark,
                 const Grading& grading) {
  putShownField(output, file, true);
  static char student[kStudentShown];
  putField(output, {student, static_cast<std::size_t>(formatStudent(student, mark) - student)});
  const bool marked = mark.status == SheetMark::Status::Marked;
  if (marked && mark.exercise == 0) {
    putField(output, kSheetTask);
    put(output, ",");
    putField(output, methodName(mark.method));
  } else if (marked || mark.exercise > 0) {
    putNumberField(output, mark.exercise);
    putNumberField(output, mark.variant);
    putField(output, methodName(mark.method));
  } else {
    put(output, ",,,");
  }
  if (marked) {
    putNumberField(output, mark.slotsRight);
    putNumberField(output, mark.slots);
    putNumberField(output, mark.keysRight);
    putNumberField(output, mark.keys);
    putNumberField(output, mark.tableRight);
    putNumberField(output, mark.tableSlots);
    const Grade grade = gradeOf(mark);
    putField(output, hundredthsText(scoreHundredths(grade, grading.points)).text());
    putField(output, hundredthsText(maxScoreHundredths(grade, grading.points)).text());
    putField(output, hundredthsText(percentHundredths(grade)).text());
  } else {
    put(output, ",,,,,,,,,");
  }
  putField(output, statusOf(mark).text());
  putField(output, feedbackOf(mark));
  put(output, "\r\n");
  return true;
}

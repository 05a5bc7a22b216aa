// hashprobe-mark: the gradebooks' forms (see mark/grade_forms.h).

#include "mark/grade_forms.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/console.h"
#include "core/explain.h"
#include "core/shown.h"
#include "mark/csv.h"
#include "sheet/format.h"

namespace {

/*** Moodle's and Blackboard's rows ***/

// The sheet's student as the rule shows it, or empty.
std::string_view shownStudent(const SheetMark& mark) {
  static char student[kStudentShown];
  if (!mark.studentGiven) return {};
  return {student, static_cast<std::size_t>(formatStudent(student, mark) - student)};
}

// Whether the sheet has a row: a grade and a student; a sheet marked with
// no student is said here, one not marked is said as every output says it.
bool hasRow(Output& output, std::string_view file, const SheetMark& mark) {
  if (mark.status != SheetMark::Status::Marked) return false;
  if (!shownStudent(mark).empty()) return true;
  flushOutput(output);
  const ShownName name(file);
  writeErrorLine(kMarkName,
                 {name.text(), " has no row: no line \"student: NAME\" names its student."});
  return false;
}

Sentence scoreText(const SheetMark& mark, const Grading& grading) {
  return hundredthsText(scoreHundredths(gradeOf(mark), grading.points));
}

}  // namespace

void writeMoodleHeader(Output& output, const Grading& grading) {
  if (grading.byteOrderMark) put(output, "\xEF\xBB\xBF");
  put(output, "identifier,grade,feedback\r\n");
}

bool writeMoodleRow(Output& output, std::string_view file, const SheetMark& mark,
                    const Grading& grading) {
  if (!hasRow(output, file, mark)) return mark.status != SheetMark::Status::Marked;
  putField(output, shownStudent(mark), true);
  putField(output, scoreText(mark, grading).text());
  putField(output, feedbackOf(mark));
  put(output, "\r\n");
  return true;
}

void writeBlackboardHeader(Output& output, const Grading& grading) {
  if (grading.byteOrderMark) put(output, "\xEF\xBB\xBF");
  putField(output, "Username", true, true);
  putField(output, grading.assignment, false, true);
  put(output, "\r\n");
}

bool writeBlackboardRow(Output& output, std::string_view file, const SheetMark& mark,
                        const Grading& grading) {
  if (!hasRow(output, file, mark)) return mark.status != SheetMark::Status::Marked;
  putField(output, shownStudent(mark), true, true);
  putField(output, scoreText(mark, grading).text(), false, true);
  put(output, "\r\n");
  return true;
}

/*** Gradescope's results.json ***/

namespace {

// A JSON string: a quote and a backslash after a backslash, and a control
// character, which text shown by the rule holds none of, as \u00XX.
void putJsonString(Output& output, std::string_view text) {
  put(output, "\"");
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      const char escaped[] = {'\\', c};
      put(output, {escaped, 2});
    } else if (byte < 0x20) {
      const char* const hex = "0123456789abcdef";
      const char escaped[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 15]};
      put(output, {escaped, sizeof escaped});
    } else {
      put(output, {&c, 1});
    }
  }
  put(output, "\"");
}

// The mistakes said of line `line` (0: of every line that is neither a
// key's nor the table's), one a line.
void putSaidOf(Output& output, const SheetMark& mark, std::int64_t line) {
  static char text[kMistakesKept * (sizeof mark.said[0] + 1) + 64];
  std::size_t used = 0;
  const auto ofLine = [&mark](std::int64_t at) {
    if (at == mark.tableLine && at != 0) return mark.tableLine;
    for (std::int32_t i = 0; i < mark.keys; ++i) {
      if (mark.keyLine[i] == at) return at;
    }
    return std::int64_t{0};
  };
  const auto kept = std::min(mark.mistakes, static_cast<std::int64_t>(kMistakesKept));
  for (std::int64_t i = 0; i < kept; ++i) {
    const Said& said = mark.said[i];
    // What is missing is the test's "no line".
    if (said.line == kAfterEveryLine || ofLine(said.line) != line) continue;
    if (used > 0) text[used++] = '\n';
    std::copy(said.text().begin(), said.text().end(), text + used);
    used += said.text().size();
  }
  if (line == 0 && mark.mistakes > kept) {
    if (used > 0) text[used++] = '\n';
    const Sentence more = andMore(mark.mistakes - kept, "mistake", "mistakes");
    std::copy(more.text().begin(), more.text().end(), text + used);
    used += more.text().size();
  }
  putJsonString(output, {text, used});
}

}  // namespace

bool writeGradescope(Output& output, std::string_view /*file*/, const SheetMark& mark,
                     const Grading& grading) {
  if (mark.status != SheetMark::Status::Marked) {
    put(output, R"({"score": 0, "output": )");
    putJsonString(output, (Sentence() << "not marked: " << statusOf(mark)).text());
    put(output, ", \"tests\": []}\n");
    return true;
  }
  const Grade grade = gradeOf(mark);
  put(output, "{\n  \"score\": ");
  put(output, hundredthsText(scoreHundredths(grade, grading.points)).text());
  put(output, ",\n  \"output\": ");
  putSaidOf(output, mark, 0);
  put(output, ",\n  \"tests\": [\n");
  // A test for each key, then the table's.
  static_assert(kTableCapacity + 1 <= kMostParts, "a part for each key and the table");
  GradePart parts[kMostParts];
  for (std::int32_t i = 0; i < mark.keys; ++i) {
    parts[i] = {mark.keySlotsRight[i], mark.keySlots[i], 0, 0};
  }
  parts[mark.keys] = {mark.tableRight, mark.tableSlots, 0, 0};
  splitGrade(grade, grading.points, parts, mark.keys + 1);
  for (std::int32_t i = 0; i <= mark.keys; ++i) {
    const bool table = i == mark.keys;
    put(output, "    {\"name\": ");
    putJsonString(output, table ? kSheetTable.substr(0, kSheetTable.size() - 1)
                                : (Sentence() << "key " << mark.exerciseKeys[i]).text());
    put(output, ", \"score\": ");
    put(output, hundredthsText(parts[i].score).text());
    put(output, ", \"max_score\": ");
    put(output, hundredthsText(parts[i].maxScore).text());
    put(output, ", \"output\": ");
    const std::int64_t line = table ? mark.tableLine : mark.keyLine[i];
    if (line == 0) {
      putJsonString(output, "no line");
    } else {
      putSaidOf(output, mark, line);
    }
    put(output, table ? "}\n" : "},\n");
  }
  put(output, "  ]\n}\n");
  return true;
}

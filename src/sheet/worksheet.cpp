// hashprobe-trace: the worksheet and the answer key as text (see
// sheet/worksheet.h).

#include "sheet/worksheet.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "core/explain.h"
#include "core/hashtable.h"
#include "core/layout.h"
#include "core/output.h"
#include "core/probing.h"
#include "core/reader.h"
#include "core/shown.h"
#include "sheet/format.h"
#include "sheet/task.h"

namespace {

// What the sheet tells a student, as the text sheet writes it: each piece
// as it is, the size in digits. Its room holds the longest; a text past it
// would be a fault in this program, which then stops rather than cut it.
class PlainText {
 public:
  PlainText(const TextPieces& pieces, std::int32_t size) {
    for (const TextPiece& piece : pieces) {
      if (piece.text.size() + kLongestNumber > sizeof text_ - size_) std::abort();
      char* const at = text_ + size_;
      const char* const end = piece.kind == TextPiece::Kind::Size
                                  ? formatNumber(at, size)
                                  : std::copy(piece.text.begin(), piece.text.end(), at);
      size_ += static_cast<std::size_t>(end - at);
    }
  }
  [[nodiscard]] std::string_view text() const { return {text_, size_}; }

 private:
  char text_[256];
  std::size_t size_ = 0;
};

}  // namespace

std::string_view shownToFit(char* into, std::string_view text, std::size_t most) {
  for (std::size_t kept = std::min(text.size(), most);; --kept) {
    const char* const end = formatShownCut(into, text, kept);
    if (static_cast<std::size_t>(end - into) <= most || kept == 0) {
      return {into, static_cast<std::size_t>(end - into)};
    }
  }
}

namespace {

// What a sheet is of: its name in the first note ("exercise 17"), the task
// in words, the line that names it, and its table size and keys, set with
// the method.
struct SheetOf {
  Sentence name;
  std::string_view task;
  Sentence line;
  GivenAnswers given;
};

void writeSheetOf(Output& output, const SheetOf& of, Probing method, bool filledIn,
                  const SheetFor* sheetFor) {
  const GivenAnswers& given = of.given;
  tsize = given.size;  // which the answer's attempts probe
  Solution answer{};
  solve(answer, given.keys, given.count, method);
  TextLine line(output);
  line << "# hashprobe worksheet: " << of.name << ", " << methodName(method) << " probing\n";
  if (sheetFor != nullptr) {
    char shown[kMostShownPerByte * kSheetNoteShown + kCutMarker.size()];
    if (!sheetFor->set.empty()) {
      line << "# class set: " << shownToFit(shown, sheetFor->set, kSheetNoteShown) << "\n";
    }
    if (!sheetFor->name.empty()) {
      line << "# for: " << shownToFit(shown, sheetFor->name, kSheetNoteShown) << "\n";
    }
  }
  line << "#\n";
  putWrapped(output, "# ", {of.task}, "# ");
  line << "# " << PlainText(probingRule(method), given.size).text() << ".\n#\n";
  const std::string_view noteStart(&kNoteStart, 1);
  putWrapped(output, "# ",
             {"After each key's colon, ", PlainText(attemptsToWrite(method), given.size).text(),
              ". After \"", kSheetTable,
              "\", write the finished table, slot 0 first: the key in each slot, or ", kSheetEmpty,
              " for an empty one. After \"", kSheetStudent,
              "\", write your name, or the ID your teacher uses. A word that begins with ",
              noteStart, " starts a note, which is not marked."},
             "# ");
  line << of.line << "\n" << kSheetStudent;
  if (sheetFor != nullptr) {
    line << " " << sheetFor->student << (filledIn ? " # answer key" : "") << "\n";
  } else {
    line << (filledIn ? " answer key" : "") << "\n";
  }
  for (std::int32_t i = 0; i < given.count; ++i) {
    line << given.keys[i] << ":";
    for (std::int32_t a = 0; filledIn && a < answer.attempts[i]; ++a) {
      line << " " << answer.slots[i][a];
    }
    if (filledIn && answer.leftOut[i]) line << " " << kSheetNone;
    line << "\n";
  }
  line << kSheetTable;
  for (std::int32_t slot = 0; filledIn && slot < given.size; ++slot) {
    line << " ";
    if (answer.table[slot] == kEmptySlot) {
      line << kSheetEmpty;
    } else {
      line << answer.table[slot];
    }
  }
  line << "\n";
}

}  // namespace

void writeSheet(Output& output, std::int32_t exercise, std::int32_t variant, Probing method,
                bool filledIn, const SheetFor* sheetFor) {
  const GivenAnswers given = exerciseSet(exercise, variant, method);
  writeSheetOf(output,
               {exerciseName(exercise, variant), taskSentence(exercise, variant, given).text(),
                exerciseLine(exercise, variant, method), given},
               method, filledIn, sheetFor);
}

void writeTaskSheet(Output& output, const Task& task, Probing method, bool filledIn) {
  const GivenAnswers given = taskSet(task, method);
  const TaskSentence sentence(given);
  writeSheetOf(
      output, {Sentence() << "your teacher's task", sentence.text(), taskLine(task, method), given},
      method, filledIn, nullptr);
}

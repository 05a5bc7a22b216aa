// hashprobe-mark: what is known of a sheet (see mark/sheet_mark.h).

#include "mark/sheet_mark.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/console.h"
#include "core/probing.h"
#include "sheet/format.h"

/*** What is said ***/

Said& Said::operator<<(std::string_view text) {
  if (text.size() > sizeof text_ - size_) std::abort();
  std::memcpy(text_ + size_, text.data(), text.size());
  size_ += text.size();
  return *this;
}

void note(SheetMark& mark, Slip slip, std::int64_t line, const Said& said) {
  mark.made[static_cast<int>(slip)] = true;
  const auto kept =
      static_cast<std::size_t>(std::min(mark.mistakes, static_cast<std::int64_t>(kMistakesKept)));
  ++mark.mistakes;
  std::size_t at = kept;
  while (at > 0 && mark.said[at - 1].line > line) --at;
  if (at == kMistakesKept) return;
  for (std::size_t i = std::min(kept, kMistakesKept - 1); i > at; --i) {
    mark.said[i] = mark.said[i - 1];
  }
  mark.said[at] = said;
  mark.said[at].line = line;
}

Sentence shownText(std::string_view text, std::size_t most) {
  char shown[kMostShownPerByte * kLineShown + kCutMarker.size()];
  const char* const end = formatShownCut(shown, text, std::min(most, kLineShown));
  return Sentence() << std::string_view(shown, static_cast<std::size_t>(end - shown));
}

Sentence moreWords(std::size_t count, std::string_view first) {
  Sentence said;
  said << plural(static_cast<std::int64_t>(count), "more word", "more words") << ": "
       << shownText(first, kWordShown);
  if (count > 1) said << " ...";
  return said;
}

/*** What is known ***/

Sentence slipName(Slip slip) {
  const auto kind = static_cast<int>(slip);
  // Said of sheets of every size: "% the size", not "% 13".
  if (slip == Slip::PastTheLastSlot) {
    return Sentence() << "past the last slot, not taken % the size";
  }
  if (kind <= static_cast<int>(Slip::OtherSlot)) return mistakeName(static_cast<Mistake>(kind + 1));
  constexpr std::string_view kSheetSlips[] = {
      "words that are no slot",
      "attempts missing",
      "words after where a key is stored, or after its none",
      "none where it does not belong, or missing",
      "key lines missing",
      "key lines repeated",
      "lines for keys the exercise does not have",
      "lines that are none of a sheet's",
      "the finished table",
      "words after the exercise's line, or the line again",
  };
  static_assert(
      sizeof kSheetSlips / sizeof kSheetSlips[0] == kSlipKinds - static_cast<int>(Slip::NotASlot),
      "a name for each slip");
  return Sentence() << kSheetSlips[kind - static_cast<int>(Slip::NotASlot)];
}

char* formatStudent(char* at, const SheetMark& mark) {
  at = formatShown(at, {mark.student, mark.studentLength});
  return mark.studentCut ? std::copy(kStudentCutMarker.begin(), kStudentCutMarker.end(), at) : at;
}

Sentence statusOf(const SheetMark& mark) {
  Sentence status;
  switch (mark.status) {
    case SheetMark::Status::Marked:
      status << "marked";
      break;
    case SheetMark::Status::CannotOpen:
      status << "cannot open: " << std::string_view(openFailureReason(mark.error)).substr(0, 120);
      break;
    case SheetMark::Status::CannotRead:
      status << "cannot read: " << std::string_view(openFailureReason(mark.error)).substr(0, 120);
      break;
    case SheetMark::Status::Binary:
      status << "not a sheet: it holds a NUL byte: is it a word-processor file? save it as text";
      break;
    case SheetMark::Status::Empty:
      status << "not a sheet: the file is empty";
      break;
    case SheetMark::Status::NoSheetLine:
      status << "not a sheet: no line of it is a sheet's";
      break;
    case SheetMark::Status::NoExercise:
      status << "not a sheet: no line \"exercise N METHOD\"";
      break;
    case SheetMark::Status::ExerciseUnread:
      status << "line " << mark.statusLine << " is not \"exercise N METHOD\": "
             << shownText({mark.unread, mark.unreadLength}, kLineShown);
      break;
    case SheetMark::Status::TwoExercises:
      status << "two exercises: " << mark.named << " " << methodName(mark.namedMethod)
             << " in line " << mark.namedLine << ", " << mark.second << " "
             << methodName(mark.secondMethod) << " in line " << mark.statusLine;
      break;
    case SheetMark::Status::OtherExercise:
      status << "for exercise " << mark.named << ", not " << mark.exercise;
      break;
    case SheetMark::Status::OtherMethod:
      status << "for " << methodName(mark.namedMethod) << " probing, not "
             << methodName(mark.method);
      break;
  }
  return status;
}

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
  // Compared by subtraction, which cannot wrap since size_ is at most the room; adding the sizes
  // might. Text that does not fit ends the program rather than being cut, so callers must bound
  // what they append.
  if (text.size() > sizeof text_ - size_) std::abort();
  std::memcpy(text_ + size_, text.data(), text.size());
  size_ += text.size();
  return *this;
}

// Records one mistake: its kind, the count, and its words in mark.said, which is kept sorted by
// line with the earliest lines surviving when it is full.
void note(SheetMark& mark, Slip slip, std::int64_t line, const Said& said) {
  mark.made[slip.index()] = true;
  // The number held before this mistake, so it must be taken before the count goes up. The count
  // goes on past kMistakesKept; this does not.
  const auto kept =
      static_cast<std::size_t>(std::min(mark.mistakes, static_cast<std::int64_t>(kMistakesKept)));
  ++mark.mistakes;
  std::size_t at = kept;
  while (at > 0 && mark.said[at - 1].line > line) --at;
  // The array is full and no kept mistake is of a later line, so this one is counted but its words
  // are dropped.
  if (at == kMistakesKept) return;
  // Moves the later ones up by one, from the top down so that none is overwritten before it is
  // moved. In a full array the last is lost, as the start is held to the last place.
  for (std::size_t i = std::min(kept, kMistakesKept - 1); i > at; --i) {
    mark.said[i] = mark.said[i - 1];
  }
  mark.said[at] = said;
  // Set after the copy, which would otherwise overwrite it with the line in `said`.
  mark.said[at].line = line;
}

// Adds one wrong slot to the sheet's key, by which sheets with the same wrong answers are later
// found. Call it once for each slot written wrong, since a repeat changes both the count and the
// key.
void noteWrongWritten(SheetMark& mark, std::int32_t place, std::string_view word) {
  // FNV-1a, of the place's four bytes and then the word's.
  std::uint64_t hash = 14695981039346656037U;
  const auto add = [&hash](unsigned char byte) { hash = (hash ^ byte) * 1099511628211U; };
  // Always four bytes, lowest first, whatever the machine's byte order: place 258 gives 2, 1, 0,
  // 0. The fixed length also keeps the place's bytes from running into the word's.
  for (int shift = 0; shift < 32; shift += 8) {
    add(static_cast<unsigned char>(static_cast<std::uint32_t>(place) >> shift));
  }
  for (const char c : word) add(static_cast<unsigned char>(c));
  ++mark.wrongWritten;
  // The hashes are added, so the order in which the slots are noted does not matter: two sheets
  // with the same wrong slots, their lines in different order, get the same key. The sum wraps,
  // which is well defined for an unsigned type.
  mark.wrongKey += hash;
}

namespace {

static_assert(kWordShown <= kLineShown, "a word shown has the room of a line shown");

// Text of the sheet as the rule shows it, cut after `most` bytes, at most
// kLineShown.
Sentence shownCut(std::string_view text, std::size_t most) {
  // Room for the worst case, each byte of the text growing to kMostShownPerByte, and the cut
  // marker after them. A `most` above kLineShown would write past the end.
  char shown[kMostShownPerByte * kLineShown + kCutMarker.size()];
  const char* const end = formatShownCut(shown, text, most);
  return Sentence() << std::string_view(shown, static_cast<std::size_t>(end - shown));
}

}  // namespace

Sentence shownWord(std::string_view word) { return shownCut(word, kWordShown); }
Sentence shownLine(std::string_view line) { return shownCut(line, kLineShown); }

// `count` includes `first`, the only one of the words that is shown: three words starting with 17
// give "3 more words: 17 ...".
Sentence moreWords(std::size_t count, std::string_view first) {
  Sentence said;
  said << plural(static_cast<std::int64_t>(count), "more word", "more words") << ": "
       << shownWord(first);
  if (count > 1) said << " ...";
  return said;
}

/*** What is known ***/

namespace {

// " variant 5" after a line's method, as the line names it; nothing for 0.
Sentence variantWords(std::int32_t variant) {
  Sentence words;
  // Variant 0 stands for the exercise without a variant, so nothing is said of it.
  if (variant != 0) words << " " << kSheetVariant << " " << variant;
  return words;
}

// ": ada@example.edu was set variant 5", of a sheet that is not for what
// its student was set. The student is named where the sentence has room
// for them, in which the longest of the rest, "for exercise 999999999
// variant 999999, not 999999999: ... was set exercise 999999999 variant
// 999999", takes some 100 bytes; else "its student".
Sentence assignedTo(const SheetMark& mark) {
  constexpr std::size_t kStudentNamed = 80;
  char shown[kMostShownPerByte * kStudentNamed + kCutMarker.size()];
  // The length is tested twice. Here it is the name's own, as `shown` has room for only
  // kStudentNamed bytes of it; a longer name is not formatted at all, and `end` stays at the
  // start.
  const bool fewBytes = !mark.studentCut && mark.studentLength <= kStudentNamed;
  const char* const end = fewBytes ? formatShown(shown, {mark.student, mark.studentLength}) : shown;
  const auto length = static_cast<std::size_t>(end - shown);
  // Tested again as shown, since showing can lengthen a name: one of 60 bytes that takes 90 to
  // show becomes "its student".
  const bool named = fewBytes && length <= kStudentNamed;
  Sentence said;
  said << ": " << (named ? std::string_view(shown, length) : "its student") << " was set ";
  // Only the part that differs is said for another method or variant; for the rest the whole
  // exercise is named.
  if (mark.status == SheetMark::Status::OtherMethod) {
    said << methodName(mark.method) << " probing";
  } else if (mark.status == SheetMark::Status::OtherVariant) {
    said << kSheetVariant << " " << mark.variant;
  } else {
    said << exerciseName(mark.exercise, mark.variant);
  }
  return said;
}

}  // namespace

// Writes without a terminating NUL and returns the end, from which the caller gets the length.
// `at` must have room for the longest name as shown and its marker; reportSheet gives
// kStudentShown bytes.
char* formatStudent(char* at, const SheetMark& mark) {
  at = formatShown(at, {mark.student, mark.studentLength});
  return mark.studentCut ? std::copy(kStudentCutMarker.begin(), kStudentCutMarker.end(), at) : at;
}

void keepStudent(SheetMark& mark, std::string_view name) {
  // The first student's line holds, and later ones change nothing. An empty name sets studentGiven
  // too, with length 0, so readers must test the length as well.
  if (mark.studentGiven) return;
  mark.studentGiven = true;
  // `end` counts bytes while the limit counts characters, so a cut never falls inside a character.
  // For a name whose characters take 1, 1 and 2 bytes, `end` goes 1, 2, 4.
  std::size_t end = 0;
  for (std::size_t characters = 0; end < name.size() && characters < kStudentKept; ++characters) {
    end += firstCharacter(name.substr(end)).length;
  }
  // Cut only if bytes are left over: a name of exactly kStudentKept characters is whole.
  mark.studentCut = end < name.size();
  mark.studentLength = end;
  std::copy_n(name.data(), end, mark.student);
}

Sentence markedAgainst(const SheetMark& mark) {
  // Exercise 0 marks a sheet of a task given by file or line, which has no number to name.
  return mark.exercise == 0 ? Sentence() << kSheetTask : exerciseName(mark.exercise, mark.variant);
}

Sentence statusOf(const SheetMark& mark) {
  Sentence status;
  switch (mark.status) {
    case SheetMark::Status::Marked:
      status << "marked";
      break;
    case SheetMark::Status::CannotOpen:
      // Held to 120 bytes because the reason's length is not set here and a sentence's room is
      // limited.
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
      status << "not a sheet: no line \"" << kExerciseLineForm << "\"";
      break;
    case SheetMark::Status::ExerciseUnread:
      status << "line " << mark.statusLine << " is not \"" << kExerciseLineForm
             << "\": " << shownLine({mark.unread, mark.unreadLength});
      break;
    case SheetMark::Status::TaskUnread:
      status << "line " << mark.statusLine << " is not \"" << kTaskLineForm
             << "\": " << shownLine({mark.unread, mark.unreadLength});
      break;
    case SheetMark::Status::TwoNamings:
      status << "two lines say what it is for: line " << mark.namedLine << " and line "
             << mark.statusLine;
      break;
    case SheetMark::Status::OtherTask:
      // Three ways to differ: the sheet names an exercise though a task was given; it names a
      // task, but not the one given; or it names a task though an exercise was wanted. The first
      // has to be told apart before mark.exercise is looked at.
      if (!mark.namedTask) {
        status << "for " << exerciseName(mark.named, mark.namedVariant) << ", not the task given";
      } else if (mark.exercise == 0) {
        status << "for another task, not the one given";
      } else {
        status << "for a task, not exercise " << mark.exercise;
      }
      break;
    case SheetMark::Status::TwoExercises:
      // The earlier naming is in the named fields and the later in the second ones, each said
      // whole, as the two may differ in number, method or variant alone.
      status << "two exercises: " << mark.named << " " << methodName(mark.namedMethod)
             << variantWords(mark.namedVariant) << " in line " << mark.namedLine << ", "
             << mark.second << " " << methodName(mark.secondMethod)
             << variantWords(mark.secondVariant) << " in line " << mark.statusLine;
      break;
    case SheetMark::Status::OtherExercise:
      status << "for " << exerciseName(mark.named, mark.namedVariant) << ", not " << mark.exercise;
      break;
    case SheetMark::Status::OtherVariant:
      status << "for " << exerciseName(mark.named, mark.namedVariant) << ", not variant "
             << mark.variant;
      break;
    case SheetMark::Status::OtherMethod:
      status << "for " << methodName(mark.namedMethod) << " probing, not "
             << methodName(mark.method);
      break;
    case SheetMark::Status::OtherKind:
      status << "for " << (mark.namedOperations ? "operations " : "")
             << exerciseName(mark.named, mark.namedVariant) << ", not "
             << (mark.operations ? "operations " : "") << exerciseName(mark.exercise, 0);
      // The wanted exercise is named with variant 0, so without one: the difference said here is
      // between an operations sheet and the other kind.
      break;
    case SheetMark::Status::NoStudent:
      status << "no line \"" << kSheetStudent << " NAME\" names its student";
      break;
    case SheetMark::Status::NotOnRoster:
      status << "its student is not on the roster";
      break;
    case SheetMark::Status::NotAssigned:
      status << "its student is not in the assignments";
      break;
  }
  // Comes last, as it carries on the sentence: "for exercise 17, not 18" goes on with ": ... was
  // set exercise 18".
  if (mark.assigned) status << assignedTo(mark);
  return status;
}

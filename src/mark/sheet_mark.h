// hashprobe-mark: what is known of a sheet once it is read: whether it is
// marked, or why not; its marks; and its mistakes, each said in a line of
// its own, in the order of the sheet's lines, and each of a kind of slip.

#ifndef HASHPROBE_MARK_SHEET_MARK_H
#define HASHPROBE_MARK_SHEET_MARK_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/dialogue.h"
#include "core/explain.h"
#include "core/hashtable.h"
#include "core/probing.h"
#include "core/shown.h"

/*** The kinds of slip ***/

// What only a sheet can get wrong, besides a slot, which is wrong by one of
// practice's Mistakes. The last is ExerciseLine, which kSlipKinds counts to.
enum class SheetSlip {
  NotASlot,        // a word that is no slot
  MissingAttempt,  // fewer slots than the key's attempts
  MoreWords,       // words after the slot where the key is stored, or after its none
  NoneWrong,       // "none" for a key that is stored or too early, or a slot in its place
  MissingKey,      // no line for a key
  RepeatedKey,     // a second line for a key, which is not marked
  UnknownKey,      // a line for a key that the exercise does not have
  UnreadableLine,  // a line that is none of the sheet's, or longer than is kept
  TableWrong,      // the finished table, a slot of it or its length
  // An operations sheet's (sheet/operations_format.h): the first four are
  // practice of operations' slips (core/operations_slips.h).
  StopAtTombstone,    // "not found" at a tombstone the search passes
  StoreTooSoon,       // stored at a tombstone before the search is over
  StopAtAnotherKey,   // "not found" at a slot holding another key
  PastTombstone,      // stored further on than the first tombstone passed
  LastWordWrong,      // what came of an operation, wrong or missing
  MissingOperation,   // no line for an operation
  RepeatedOperation,  // a line for an operation more times than the exercise has it
  UnknownOperation,   // a line for an operation that the exercise does not have
  ExerciseLine,       // words after the exercise's line, or the line again
};

// A kind of slip, as the class's tally counts it: a slot that is wrong by
// one of practice's Mistakes (never Mistake::None), or one of the sheet's
// own. The tally holds them in the order of practice's mistakes, then in
// that of the sheet's own, at index() from 0 to kSlipKinds - 1.
class Slip {
 public:
  // Implicit: either is a slip as it stands, note(mark, Mistake::OneOff, ...).
  // NOLINTBEGIN(google-explicit-constructor)
  // cppcheck-suppress noExplicitConstructor
  constexpr Slip(Mistake mistake) : index_(static_cast<int>(mistake) - 1) {}
  // cppcheck-suppress noExplicitConstructor
  constexpr Slip(SheetSlip slip) : index_(kSlotSlips + static_cast<int>(slip)) {}
  // NOLINTEND(google-explicit-constructor)
  // The slip at `index` of the tally.
  static constexpr Slip at(int index) {
    return index < kSlotSlips ? Slip(static_cast<Mistake>(index + 1))
                              : Slip(static_cast<SheetSlip>(index - kSlotSlips));
  }

  [[nodiscard]] constexpr int index() const { return index_; }
  // A slot's: mistake() says which; else sheetSlip() does.
  [[nodiscard]] constexpr bool ofSlot() const { return index_ < kSlotSlips; }
  [[nodiscard]] constexpr Mistake mistake() const { return static_cast<Mistake>(index_ + 1); }
  [[nodiscard]] constexpr SheetSlip sheetSlip() const {
    return static_cast<SheetSlip>(index_ - kSlotSlips);
  }

 private:
  static constexpr int kSlotSlips = kMistakeKinds - 1;  // every Mistake but None
  int index_;
};
constexpr int kSlipKinds = Slip(SheetSlip::ExerciseLine).index() + 1;

// A mistake said, one line of the report, of the sheet's line `line`
// (kAfterEveryLine: of what is missing). Its room holds the longest said,
// the table's five slots with their words at their longest; a text past it
// would be a fault in this program, which then stops rather than cut it.
constexpr std::int64_t kAfterEveryLine = std::numeric_limits<std::int64_t>::max();
class Said {
 public:
  Said& operator<<(std::string_view text);
  Said& operator<<(const Sentence& sentence) { return *this << sentence.text(); }
  Said& operator<<(std::int64_t number) { return *this << (Sentence() << number); }
  Said& operator<<(std::int32_t number) { return *this << std::int64_t{number}; }
  [[nodiscard]] std::string_view text() const { return {text_, size_}; }

  std::int64_t line = kAfterEveryLine;

 private:
  // text_[0, size_) is what is said. The rest is left as it is, not
  // cleared: a mistake is said at every line of a file of noise.
  std::size_t size_ = 0;
  // cppcheck-suppress uninitMemberVarPrivate ; written before it is read, as size_ says
  char text_[512];
};

constexpr std::size_t kMistakesKept = 40;
// A student's name or ID is kept to this many characters, and marked as cut
// when it is longer.
constexpr std::size_t kStudentKept = 200;
// The most of a line that a mistake or a status shows.
constexpr std::size_t kLineShown = 32;

// All that is known of a sheet but what it says of its mistakes: made
// afresh for every sheet, which a mark's said[] is not.
struct SheetFacts {
  enum class Status {
    Marked,
    CannotOpen,      // error
    CannotRead,      // error
    Binary,          // it holds a NUL byte
    Empty,           // nothing but a byte-order mark
    NoSheetLine,     // not one line of it is a sheet's
    ExerciseUnread,  // line `statusLine`, `unread`, begins with "exercise" but names none
    TaskUnread,      // line `statusLine`, `unread`, begins with "task" but names none
    TwoExercises,    // line `statusLine` names `second`, `secondMethod`, after the first
    TwoNamings,      // line `statusLine` names a task or an exercise, after a first, one a task
    OtherTask,       // it names a task or an exercise, not the task or the exercise given
    OtherExercise,   // it names `named`, not the exercise given
    OtherVariant,    // it names `namedVariant` of the exercise given, not the variant given
    OtherMethod,     // it names `namedMethod`, not the method given
    OtherKind,       // an operations sheet, or not, unlike the exercise given (`operations`)
    NoExercise,      // no line names the exercise, and the command line names none
    NoStudent,       // no line names the student, whom the roster or the assignments need
    NotOnRoster,     // its student is not on the roster
    NotAssigned,     // its student is not in the assignments
  };
  Status status;
  int error;
  // named, namedVariant and namedMethod: the first line that names the
  // exercise, or, when namedTask, a teacher's own task (named 0)
  std::int32_t named;
  std::int32_t namedVariant;
  Probing namedMethod;
  bool namedTask;
  bool namedOperations;
  std::int64_t namedLine;  // 0: none names it
  std::int64_t statusLine;
  char unread[kLineShown + 1];  // unread[0, unreadLength): its first bytes, one more than shown
  std::size_t unreadLength;
  std::int32_t second;
  std::int32_t secondVariant;
  Probing secondMethod;

  // Once marked: against which exercise, variant and method, and for whom;
  // exercise 0, against a task. A sheet not marked has the exercise or the
  // variant that it is not for (0: a task given), or, when that is not
  // why, the one it names, or 0; `assigned`: what it is not for is what the
  // assignments set its student.
  std::int32_t exercise;
  std::int32_t variant;
  Probing method;
  bool operations;  // an operations exercise's sheet, whose "keys" are its operations
  char student[4 * kStudentKept];  // student[0, studentLength): its first characters
  std::size_t studentLength;
  bool studentCut;  // it is longer than kStudentKept characters
  bool studentGiven;
  bool assigned;

  // The items to be had (each slot of each key's attempts, a left-out
  // key's none), and those the sheet has right.
  std::int32_t slotsRight, slots;
  std::int32_t keysRight, keys;
  bool tableGiven;
  std::int32_t tableRight, tableSlots;

  // How many mistakes are said, however many were kept.
  std::int64_t mistakes;
  bool made[kSlipKinds];  // the kinds of slip it made
  // The exercise's keys, exerciseKeys[0, keys) in its order, and which of
  // them the sheet does not have right; of each, the items to be had and
  // those right, and the sheet's line that was marked as its (0: none).
  std::int32_t exerciseKeys[kTableCapacity];
  bool keyWrong[kTableCapacity];
  std::int32_t keySlots[kTableCapacity];
  std::int32_t keySlotsRight[kTableCapacity];
  std::int64_t keyLine[kTableCapacity];
  std::int64_t tableLine;  // the line of the table marked, 0: none

  // The slots written wrong (a word that is not the answer's, where the
  // answer has a slot, a none or a table's slot; one missing is not
  // among them), and a key of which they are and what they hold: the sum
  // of a hash of each, so that it is the same in whatever order the
  // sheet's lines stand.
  std::int32_t wrongWritten;
  std::uint64_t wrongKey;
};

struct SheetMark : SheetFacts {
  // The mistakes, each a line of its own: "key 70, attempt 1: 7, not 6:
  // count from the home slot 5, not from the last slot tried, 5", in the
  // order of the sheet's lines, then what is missing; the first
  // kMistakesKept of them, said[0, min(mistakes, kMistakesKept)).
  Said said[kMistakesKept];
};

// Notes a slot written wrong, at `place` (a key's index times 64 and its
// attempt, or kTablePlace and the table's slot), as `word`.
constexpr std::int32_t kTablePlace = kTableCapacity * 64;
void noteWrongWritten(SheetMark& mark, std::int32_t place, std::string_view word);

// Notes a mistake of line `line`, in the order of the sheet's lines: what
// is said of an earlier line, read before the exercise's and marked after
// it, goes before what is said of the lines after it.
void note(SheetMark& mark, Slip slip, std::int64_t line, const Said& said);

// A word of the sheet as a mistake shows it, by the rule (see
// core/shown.h), cut after kWordShown bytes; a line, after kLineShown.
Sentence shownWord(std::string_view word);
Sentence shownLine(std::string_view line);
// "3 more words: 5 ...", of the words after what was to be written.
Sentence moreWords(std::size_t count, std::string_view first);

// The student's name or ID as the rule shows it (see core/shown.h), then "…"
// when it was cut, as the report and the CSV show it: at most
// kStudentShown bytes.
constexpr std::string_view kStudentCutMarker = "\xE2\x80\xA6";
constexpr std::size_t kStudentShown =
    kMostShownPerByte * sizeof SheetFacts::student + kStudentCutMarker.size();
char* formatStudent(char* at, const SheetMark& mark);

// "student: NAME": the first names the student, its first kStudentKept
// characters kept; a line after it changes nothing.
void keepStudent(SheetMark& mark, std::string_view name);

// What a marked sheet was marked against, as the report and the CSV name
// it: "exercise 17 variant 5", or "task".
Sentence markedAgainst(const SheetMark& mark);

// The status of a sheet not marked, as the report and the CSV say it:
// "not a sheet: the file is empty", "for exercise 18, not 17", "for
// exercise 17 variant 9, not variant 5", "for another task, not the one
// given", and after it, for a student's assignment, ": ada@example.edu was
// set variant 5".
Sentence statusOf(const SheetMark& mark);

#endif

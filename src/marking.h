// hashprobe-mark: one sheet marked against the answer of the exercise and
// the method it names (see sheet.h).
//
// Each key's slots are compared, one by one, with the key's attempts in the
// exercise's answer, where every key before it is placed rightly, so that a
// slip costs only its own slot; the slots that the answer has are the marks
// to be had, the same for every sheet of an exercise. A key's line is right
// when it is the answer's to the last word. The keys are the markers: the
// lines stand in any order, and a missing, extra, repeated or unreadable one
// touches only itself.

#ifndef HASHPROBE_MARKING_H
#define HASHPROBE_MARKING_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console.h"
#include "dialogue.h"
#include "explain.h"
#include "hashtable.h"
#include "sheet_reader.h"

// The kinds of slip a sheet may have, for the class's tally: first the
// slots guessed wrong, in the order of practice's mistakes (Mistake::None
// left out), then what only a sheet can have.
enum class Slip {
  PastTheLastSlot,
  AttemptBefore,
  FromTheLastSlotTried,
  OtherMethod,
  KeyItself,
  NoSuchSlot,
  Quotient,
  OneOff,
  OtherSlot,
  NotASlot,        // a word that is no slot
  MissingAttempt,  // fewer slots than the key's attempts
  MoreWords,       // words after the key's last attempt, or its none
  NoneWrong,       // "none" for a key that is stored, or a slot for one that is left out
  MissingKey,      // no line for a key
  RepeatedKey,     // a second line for a key, which is not marked
  UnknownKey,      // a line for a key that the exercise does not have
  UnreadableLine,  // a line that is none of the sheet's
  TableWrong,      // the finished table, a slot of it or its length
};
constexpr int kSlipKinds = 18;

// How the class summary names a kind: "counted from the last slot tried".
Sentence slipName(Slip slip);

// What the command line gives: the exercise and the method that every sheet
// is marked against (0 and false: each sheet's own).
struct MarkingGiven {
  std::int32_t exercise;
  bool methodGiven;
  Probing method;
};

constexpr std::size_t kMistakesKept = 40;
constexpr std::size_t kStudentKept = 120;

struct SheetMark {
  enum class Status {
    Marked,
    CannotOpen,     // error
    CannotRead,     // error
    Utf16,          // bigEndian
    Binary,         // it holds a NUL byte
    NoExercise,     // no first line, and the command line names none
    OtherExercise,  // it names `named`, not the exercise given
    OtherMethod,    // it names `namedMethod`, not the method given
  };
  Status status;
  int error;
  bool bigEndian;
  std::int32_t named;
  Probing namedMethod;

  // Once marked: against which exercise and method, and for whom.
  std::int32_t exercise;
  Probing method;
  char student[kStudentKept];  // student[0, studentLength): as the sheet has it, cut
  std::size_t studentLength;
  bool studentGiven;

  std::int32_t slotsRight, slots;  // the answer's slots, and those the sheet has right
  std::int32_t keysRight, keys;
  bool tableGiven;
  std::int32_t tableRight, tableSlots;

  // The mistakes, each a line of its own: "key 70, attempt 1: 7, not 6:
  // count from the home slot 5, not from the last slot tried, 5". The first
  // kMistakesKept are kept; `mistakes` counts them all.
  Sentence said[kMistakesKept];
  std::int64_t mistakes;
  bool made[kSlipKinds];  // the kinds of slip it made
  // The exercise's keys, exerciseKeys[0, keys) in its order, and which of
  // them the sheet does not have right.
  std::int32_t exerciseKeys[kTableCapacity];
  bool keyWrong[kTableCapacity];
};

// Marks the sheet that `file` reads. Sets tsize to the exercise's size.
void markSheet(const Console& file, const MarkingGiven& given, SheetMark& mark);

// The status of a sheet not marked, as the report and the CSV say it:
// "not a sheet: it is UTF-16 text", "for exercise 18, not 17".
Sentence statusOf(const SheetMark& mark);

#endif

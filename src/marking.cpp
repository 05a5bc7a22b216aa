// hashprobe-mark: one sheet marked (see marking.h).

#include "marking.h"

#include <algorithm>

#include "exercise.h"
#include "probing.h"
#include "sheet.h"
#include "shown.h"

namespace {

// The most of a word from the sheet that a mistake shows.
constexpr std::size_t kWordShown = 16;

// In a key's line, after its colon: a slot (0 or more), or one of these.
constexpr std::int64_t kNoneWord = -1;  // "none"
// Both markers are negative, so neither can equal a slot of the answer; a word read as one of them
// falls through to the mistakes in markAttempt.
constexpr std::int64_t kNoSlot = -2;    // a word that is no slot

// Working state for one sheet, passed through the marking functions: the exercise and its
// solution, and which lines have been met so far. The result is written through `mark`, which
// belongs to the caller of markSheet.
struct Marking {
  SheetMark* mark;
  GivenAnswers exercise;
  Solution answer;
  // Indexed as exercise.keys is. A key's first line sets it; a later line for that key is then
  // reported as repeated, and a key still unset at the end as having no line.
  bool keySeen[kTableCapacity];
  bool tableSeen;
};

/*** What is said ***/

void note(SheetMark& mark, Slip slip, const Sentence& said) {
  // The kind is recorded and the mistake counted even when the text is no longer kept. `mistakes`
  // is also the next free place in said[], so it is raised last: the 40th mistake goes to
  // said[39], the 41st is counted and its text dropped.
  mark.made[static_cast<int>(slip)] = true;
  if (mark.mistakes < static_cast<std::int64_t>(kMistakesKept)) mark.said[mark.mistakes] = said;
  ++mark.mistakes;
}

// A word of the sheet, as the rule shows it, cut when long.
Sentence shown(std::string_view word) {
  // Sized for the worst case, each of the kWordShown bytes shown at its longest, plus the marker
  // of a cut.
  char text[kMostShownPerByte * kWordShown + kCutMarker.size()];
  const char* const end = formatShownCut(text, word, kWordShown);
  Sentence sentence;
  sentence << std::string_view(text, static_cast<std::size_t>(end - text));
  return sentence;
}

// Reads a word as a slot number, kNoneWord or kNoSlot. A written negative number becomes kNoSlot,
// so "-1" is not mistaken for "none". There is no upper limit here: a number past the table's end
// is returned as it stands, for judgeGuess to classify.
std::int64_t slotWord(std::string_view word) {
  if (isKeyword(word, kSheetNone)) return kNoneWord;
  const Word number = wordOfText(word);
  return number.kind == WordKind::Number && number.value >= 0 ? number.value : kNoSlot;
}

// Checks the last of the slot slips alone; two mistakes swapped in the middle of one enum would
// still compile, so both orders must be changed together.
static_assert(static_cast<int>(Slip::OtherSlot) + 1 == static_cast<int>(Mistake::Other),
              "a slot's slips stand in the order of practice's mistakes");
// Slips have no counterpart of Mistake::None, hence the shift by one: mistake 1 is slip 0. It must
// not be given None. slipName undoes the shift.
Slip slipOf(Mistake mistake) { return static_cast<Slip>(static_cast<int>(mistake) - 1); }

/*** A sheet's first line ***/

// "exercise N METHOD": false when it names no exercise or no method.
bool readExerciseLine(const SheetLine& line, std::int32_t* exercise, Probing* method) {
  // Exactly three words are wanted, so a line with anything after the method does not count as
  // naming the exercise.
  if (line.wordCount != 3 || line.moreWords || !isKeyword(line.word(0), kSheetExercise)) {
    return false;
  }
  const Word number = wordOfText(line.word(1));
  // The range is checked before `exercise` is written, so a number outside it leaves both results
  // untouched.
  if (number.kind != WordKind::Number || number.value < kFirstExercise ||
      number.value > kLastExercise) {
    return false;
  }
  *exercise = number.value;
  *method = isKeyword(line.word(2), "linear") ? Probing::Linear : Probing::Quadratic;
  // Any word but "linear" has been stored as Quadratic by now, so this test is what rejects an
  // unknown method. The results may be used when this returns true, not otherwise.
  return isKeyword(line.word(2), "linear") || isKeyword(line.word(2), "quadratic");
}

/*** A key's line ***/

// Attempt `a` of key `index`, against the sheet's word for it.
bool markAttempt(Marking& marking, std::int32_t index, std::int32_t a, const SheetLine& line,
                 std::size_t given) {
  SheetMark& mark = *marking.mark;
  const Solution& answer = marking.answer;
  const std::int32_t key = marking.exercise.keys[index];
  const std::int32_t slot = answer.slots[index][a];
  if (static_cast<std::size_t>(a) >= given) return false;  // said once, for all it misses
  Sentence said;
  said << "key " << key << ", attempt " << a << ": ";
  // Word 0 is the key and word 1 the colon, so attempt 0 is word 2.
  const std::string_view word = line.word(2 + static_cast<std::size_t>(a));
  const std::int64_t guess = slotWord(word);
  if (guess == slot) return true;
  said << shown(word) << ", not " << slot;
  if (guess == kNoneWord) {
    note(mark, Slip::NoneWrong, said << ": key " << key << " is not left out");
  } else if (guess == kNoSlot) {
    note(mark, Slip::NotASlot, said << ": " << shown(word) << " is no slot");
  } else {
    // The previous slot is taken from the answer, not from the sheet, so each attempt is judged by
    // itself and one wrong slot does not make the next ones wrong. The first attempt has none
    // before it: -1.
    const std::int32_t previous = a == 0 ? -1 : answer.slots[index][a - 1];
    const Mistake mistake = judgeGuess(key, a, mark.method, previous, guess);
    note(mark, slipOf(mistake), said << mistakeReason(key, a, mark.method, previous, mistake));
  }
  return false;
}

// "KEY : SLOT..." for key `index` of the exercise.
void markKeyLine(Marking& marking, std::int32_t index, const SheetLine& line) {
  SheetMark& mark = *marking.mark;
  const Solution& answer = marking.answer;
  const std::int32_t key = marking.exercise.keys[index];
  const std::int32_t attempts = answer.attempts[index];
  // Relies on markLine having checked for the colon: with fewer than two words this unsigned
  // subtraction would wrap round.
  const std::size_t given = line.wordCount - 2;
  bool right = true;
  // Goes through all the attempts even after a wrong one, so that the slots right further on still
  // count.
  for (std::int32_t a = 0; a < attempts; ++a) {
    if (markAttempt(marking, index, a, line, given)) {
      ++mark.slotsRight;
    } else {
      right = false;
    }
  }
  // One mistake covers all the missing attempts. With 4 attempts due, 3 slots given says "attempt
  // 3 is missing", 2 says "attempts 2 and 3", and 1 says "attempts 1 to 3". `right` is already
  // false, as markAttempt failed for each of them.
  if (given < static_cast<std::size_t>(attempts)) {
    Sentence said;
    said << "key " << key << ": ";
    if (given + 1 == static_cast<std::size_t>(attempts)) {
      said << "attempt " << attempts - 1 << " is missing";
    } else {
      said << "attempts " << static_cast<std::int64_t>(given)
           << (given + 2 == static_cast<std::size_t>(attempts) ? " and " : " to ") << attempts - 1
           << " are missing";
    }
    note(mark, Slip::MissingAttempt, said);
  }
  // What follows the last attempt: "none" for a key left out, and nothing.
  auto after = static_cast<std::size_t>(attempts);
  // A left-out key needs "none" right after its last attempt. When attempts are missing too,
  // neither branch applies, since the line has already been faulted for stopping early.
  if (answer.leftOut[index]) {
    Sentence said;
    said << "key " << key << ": ";
    if (given == after) {
      note(
          mark, Slip::NoneWrong,
          said << "none is missing after attempt " << attempts - 1 << ": " << leftOutSentence(key));
      right = false;
    } else if (given > after && slotWord(line.word(2 + after)) != kNoneWord) {
      note(mark, Slip::NoneWrong,
           said << shown(line.word(2 + after)) << ", not none, after attempt " << attempts - 1
                << ": " << leftOutSentence(key));
      right = false;
    }
    // The place of "none" is used up whether or not it was written rightly, so a wrong word there
    // is not counted again as an extra one. With 4 attempts, 6 words given leave 1 word after it.
    ++after;
  }
  if (given > after || line.moreWords) {
    Sentence said;
    said << "key " << key << ": ";
    // Tested first because the line then has words beyond wordCount, and a number worked out from
    // `given` would be too low. In the other branch given > after holds, so the subtraction cannot
    // wrap.
    if (line.moreWords) {
      said << "more words";
    } else {
      said << plural(static_cast<std::int64_t>(given - after), "word", "words");
    }
    note(mark, Slip::MoreWords, said << " after its last attempt");
    right = false;
  }
  if (right) {
    ++mark.keysRight;
  } else {
    mark.keyWrong[index] = true;
  }
}

/*** The table ***/

void markTable(Marking& marking, const SheetLine& line) {
  SheetMark& mark = *marking.mark;
  // Set before the line is looked at, so that a table with nothing written gets its own mistake
  // here and not "no line" as well from markSheet.
  mark.tableGiven = true;
  const std::size_t given = line.wordCount - 2;
  if (given == 0 && !line.moreWords) {
    note(mark, Slip::TableWrong, Sentence() << "table: nothing written");
    return;
  }
  // Gathers the numbers of the wrong slots, so that the whole table makes one mistake, such as
  // "slots 2, 5 are not right", while tableRight still counts slot by slot.
  Sentence wrong;
  std::int32_t wrongCount = 0;
  for (std::int32_t slot = 0; slot < tsize; ++slot) {
    const std::int32_t key = marking.answer.table[slot];
    bool right = false;
    // A slot the line does not reach is wrong, even one that is empty in the answer: emptiness has
    // to be written.
    if (static_cast<std::size_t>(slot) < given) {
      const std::string_view word = line.word(2 + static_cast<std::size_t>(slot));
      const Word number = wordOfText(word);
      right = key == kEmptySlot ? word == kSheetEmpty
                                : number.kind == WordKind::Number && number.value == key;
    }
    if (right) {
      ++mark.tableRight;
    } else {
      wrong << (wrongCount == 0 ? "" : ", ") << slot;
      ++wrongCount;
    }
  }
  if (wrongCount > 0) {
    note(mark, Slip::TableWrong,
         Sentence() << "table: " << (wrongCount == 1 ? "slot " : "slots ") << wrong
                    << (wrongCount == 1 ? " is" : " are") << " not right");
  }
  // A wrong length is a mistake of its own, besides the wrong slots. Were tsize 13 and 11 slots
  // written, slots 11 and 12 would be listed above and the length said here. Extra words take
  // nothing off tableRight.
  if (given != static_cast<std::size_t>(tsize) || line.moreWords) {
    Sentence said;
    said << "table: ";
    if (line.moreWords) {
      said << "more than " << tsize;
    } else {
      said << static_cast<std::int64_t>(given);
    }
    note(mark, Slip::TableWrong, said << " slots written, not " << tsize);
  }
}

/*** Any line ***/

bool hasColon(const SheetLine& line) { return line.wordCount >= 2 && line.word(1) == ":"; }

// "student: NAME": true when the line is one. The first names the student.
bool takeStudent(SheetMark& mark, const SheetLine& line) {
  // A later student line also returns true, though its name is ignored; otherwise markSheet would
  // pass it to markLine, which would report it as unreadable.
  if (!hasColon(line) || !isKeyword(line.word(0), "student")) return false;
  if (!mark.studentGiven) {
    const std::string_view name = line.after(1).substr(0, kStudentKept);
    std::copy(name.begin(), name.end(), mark.student);
    mark.studentLength = name.size();
    mark.studentGiven = true;
  }
  return true;
}

// Any line but the student's.
void markLine(Marking& marking, const SheetLine& line) {
  SheetMark& mark = *marking.mark;
  // Tested before the key is read, since "table" is no number and would otherwise be reported as
  // an unreadable line.
  if (hasColon(line) && isKeyword(line.word(0), "table")) {
    if (marking.tableSeen) {
      note(mark, Slip::TableWrong,
           Sentence() << "line " << line.number << ": a table again, not marked");
    } else {
      markTable(marking, line);
    }
    marking.tableSeen = true;
    return;
  }
  // A line without a colon in second place is treated like one whose first word is no number: both
  // end as UnreadableLine.
  const Word key = hasColon(line) ? wordOfText(line.word(0)) : Word{WordKind::NotNumber, 0};
  if (key.kind != WordKind::Number) {
    char start[kMostShownPerByte * 24 + kCutMarker.size()];
    const char* const end = formatShownCut(start, {line.bytes, line.kept}, 24);
    note(mark, Slip::UnreadableLine,
         Sentence() << "line " << line.number << " is no line of a sheet: "
                    << std::string_view(start, static_cast<std::size_t>(end - start)));
    return;
  }
  const GivenAnswers& exercise = marking.exercise;
  const std::int32_t* const found =
      std::find(exercise.keys, exercise.keys + exercise.count, key.value);
  if (found == exercise.keys + exercise.count) {
    note(mark, Slip::UnknownKey,
         Sentence() << "line " << line.number << ": exercise " << mark.exercise << " has no key "
                    << key.value);
    return;
  }
  const auto index = static_cast<std::int32_t>(found - exercise.keys);
  if (marking.keySeen[index]) {
    note(mark, Slip::RepeatedKey,
         Sentence() << "line " << line.number << ": key " << key.value << " again, not marked");
    return;
  }
  // Set before marking and whatever the outcome: the first line for a key is the one that counts,
  // and a correct one further down does not replace it.
  marking.keySeen[index] = true;
  markKeyLine(marking, index, line);
}

}  // namespace

Sentence slipName(Slip slip) {
  // Slot slips are named by practice's own mistakeName, except the one whose text would give the
  // table's size; the sheet's slips are named from the table below, which must keep the order of
  // the enum from NotASlot on.
  const auto kind = static_cast<int>(slip);
  // Said of sheets of every size: "% the size", not "% 13".
  if (slip == Slip::PastTheLastSlot) {
    return Sentence() << "past the last slot, not taken % the size";
  }
  if (kind <= static_cast<int>(Slip::OtherSlot)) return mistakeName(static_cast<Mistake>(kind + 1));
  constexpr std::string_view kSheetSlips[] = {
      "words that are no slot",
      "attempts missing",
      "words after a key's last attempt",
      "none where it does not belong, or missing",
      "key lines missing",
      "key lines repeated",
      "lines for keys the exercise does not have",
      "lines that are none of a sheet's",
      "the finished table",
  };
  static_assert(
      sizeof kSheetSlips / sizeof kSheetSlips[0] == kSlipKinds - static_cast<int>(Slip::NotASlot),
      "a name for each slip");
  return Sentence() << kSheetSlips[kind - static_cast<int>(Slip::NotASlot)];
}

// Reads the sheet to its end once: settles from the first line what it is marked against, marks
// each line as it comes, then adds what never came. `mark` is cleared first, so nothing of an
// earlier sheet remains in it. The static state means that two calls must not run at the same
// time.
void markSheet(const Console& file, const MarkingGiven& given, SheetMark& mark) {
  static Marking marking;  // off the stack, like the buffers, one sheet at a time
  marking = Marking{};
  marking.mark = &mark;
  mark = SheetMark{};
  SheetReader reader(file);
  SheetLine line{};
  bool hasLine = reader.next(line);
  const bool headed = hasLine && readExerciseLine(line, &mark.named, &mark.namedMethod);
  // When the first line names no exercise it stays in `line`, and the loop below takes it like any
  // other, so it may be the student's or a key's.
  if (headed) hasLine = reader.next(line);
  mark.exercise = headed ? mark.named : given.exercise;
  mark.method = headed ? mark.namedMethod : given.method;
  // What it is marked against, when it is: the exercise it names, or the
  // one given, which it must not contradict.
  SheetMark::Status status = SheetMark::Status::Marked;
  // Without a heading, both the exercise and the method must have been given; one of them is not
  // enough to mark against.
  if (!headed && (given.exercise == 0 || !given.methodGiven)) {
    status = SheetMark::Status::NoExercise;
  } else if (headed && given.exercise != 0 && mark.named != given.exercise) {
    status = SheetMark::Status::OtherExercise;
    // The given exercise replaces the named one, which stays in mark.named, so statusOf can say
    // both: "for exercise 18, not 17". The method below is treated likewise.
    mark.exercise = given.exercise;
  } else if (headed && given.methodGiven && mark.namedMethod != given.method) {
    status = SheetMark::Status::OtherMethod;
    mark.method = given.method;
  }
  const bool marked = status == SheetMark::Status::Marked;
  if (marked) {
    // Must come before the loop, as markLine looks up keys and slots in what is set here.
    const SetExercise set = setExercise(mark.exercise, mark.method);
    marking.exercise = set.given;
    marking.answer = set.answer;
  }
  // The whole sheet is read, to know what it is, and whose.
  for (; hasLine; hasLine = reader.next(line)) {
    // takeStudent comes first and runs even for a sheet that will not be marked, so that its row
    // can still say whose it is.
    if (!takeStudent(mark, line) && marked) markLine(marking, line);
  }
  // What the reader found overrides the status reached so far, even Marked. The encoding is asked
  // first because ordinary text in UTF-16 is full of NUL bytes and would otherwise be reported as
  // Binary.
  if (reader.encoding() != Encoding::Readable) {
    status = SheetMark::Status::Utf16;
    mark.bigEndian = reader.encoding() == Encoding::Utf16BigEndian;
  } else if (reader.readError() != 0) {
    status = SheetMark::Status::CannotRead;
    mark.error = reader.readError();
  } else if (reader.sawNul()) {
    status = SheetMark::Status::Binary;
  }
  mark.status = status;
  // A sheet that failed while being read may already have counts and mistakes from its earlier
  // lines, so `status` must be checked before they are used.
  if (status != SheetMark::Status::Marked) return;
  const GivenAnswers& exercise = marking.exercise;
  mark.keys = exercise.count;
  for (std::int32_t i = 0; i < exercise.count; ++i) {
    mark.exerciseKeys[i] = exercise.keys[i];
    // Counted for every key, with a line or without, so a missing line costs all its slots: keys
    // of 1 and 3 attempts make 4 slots to be had. The "none" of a left-out key is not counted.
    mark.slots += marking.answer.attempts[i];
    if (!marking.keySeen[i]) {
      mark.keyWrong[i] = true;
      note(mark, Slip::MissingKey, Sentence() << "key " << exercise.keys[i] << ": no line");
    }
  }
  mark.tableSlots = tsize;
  // Said after the missing keys; a table line that was there but empty has set tableGiven and is
  // not reported twice.
  if (!mark.tableGiven) note(mark, Slip::TableWrong, Sentence() << "table: no line");
}

// The switch has no default, so a status added to the enum without a case here would give an empty
// text. The system's reason for a failure is cut to 120 bytes to keep the sentence short.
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
    case SheetMark::Status::Utf16:
      status << "not a sheet: UTF-16 (" << (mark.bigEndian ? "big" : "little")
             << "-endian) text; save it as UTF-8 or ANSI text";
      break;
    case SheetMark::Status::Binary:
      status << "not a sheet: it holds a NUL byte, as no text does";
      break;
    case SheetMark::Status::NoExercise:
      status << "not a sheet: no line \"exercise N METHOD\" first";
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

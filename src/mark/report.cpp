// hashprobe-mark: the report (see mark/report.h).

#include "mark/report.h"

#include <algorithm>

#include "core/explain.h"
#include "core/layout.h"
#include "core/operations_slips.h"
#include "core/shown.h"
#include "sheet/task.h"

namespace {

// A head line's name, student, status and marks fit what a line wraps.
static_assert(ShownName::kMost + kStudentShown + 512 <= kWrappedMost, "a head line, whole");

// The names of the sheet's own slips, as the class's tally says them.
std::string_view sheetSlipName(SheetSlip slip) {
  // The switch has no default, so a compiler that warns of unhandled enumerators points at a new
  // kind left without a name here. ExerciseLine breaks out to the return at the end, which also
  // gives the function a value on the path after the switch.
  switch (slip) {
    case SheetSlip::NotASlot:
      return "words that are no slot";
    case SheetSlip::MissingAttempt:
      return "attempts missing";
    case SheetSlip::MoreWords:
      return "words after where a key is stored, or after its none";
    case SheetSlip::NoneWrong:
      return "none where it does not belong, or missing";
    case SheetSlip::MissingKey:
      return "key lines missing";
    case SheetSlip::RepeatedKey:
      return "key lines repeated";
    case SheetSlip::UnknownKey:
      return "lines for keys the exercise does not have";
    case SheetSlip::UnreadableLine:
      return "lines that are none of a sheet's";
    case SheetSlip::TableWrong:
      return "the finished table";
    // This kind and the three after it take their words from choiceSlipName, so that the class's
    // tally follows practice's wording if that changes.
    case SheetSlip::StopAtTombstone:
      return choiceSlipName(ChoiceSlip::StopAtTombstone);
    case SheetSlip::StoreTooSoon:
      return choiceSlipName(ChoiceSlip::StoreTooSoon);
    case SheetSlip::StopAtAnotherKey:
      return choiceSlipName(ChoiceSlip::StopAtAnotherKey);
    case SheetSlip::PastTombstone:
      return choiceSlipName(ChoiceSlip::PastTombstone);
    case SheetSlip::LastWordWrong:
      return "what came of an operation";
    case SheetSlip::MissingOperation:
      return "operation lines missing";
    case SheetSlip::RepeatedOperation:
      return "operation lines repeated";
    case SheetSlip::UnknownOperation:
      return "lines for operations the exercise does not have";
    case SheetSlip::ExerciseLine:
      break;
  }
  return "words after the exercise's line, or the line again";
}

}  // namespace

// A Slip is either a slot's mistake or one of the sheet's own, and ofSlot() has to be asked first:
// it decides which of sheetSlip() and mistake() is read.
Sentence slipName(Slip slip) {
  if (!slip.ofSlot()) return Sentence() << sheetSlipName(slip.sheetSlip());
  // Said of sheets of every size: "% the size", not "% 13".
  if (slip.mistake() == Mistake::PastTheLastSlot) {
    return Sentence() << "past the last slot, not taken % the size";
  }
  return mistakeName(slip.mistake());
}

bool reportSheet(Output& output, std::string_view file, const SheetMark& mark,
                 const Grading& grading) {
  const ShownName name(file);
  // Static, so every call shares the buffer and shownStudent views it: the text holds only until
  // the next call, and two calls must not run at once.
  static char student[kStudentShown];
  const std::string_view shownStudent(
      student, static_cast<std::size_t>(formatStudent(student, mark) - student));
  // A student's line with an empty name counts as no name, so that the head line never shows empty
  // parentheses.
  const bool named = mark.studentGiven && mark.studentLength > 0;
  // A sheet that was not marked gets its one line and returns here, before any count of slots,
  // keys or mistakes is read.
  if (mark.status != SheetMark::Status::Marked) {
    if (named) {
      putWrapped(output, "",
                 {name.text(), " (", shownStudent, "): not marked: ", statusOf(mark).text()},
                 "    ");
    } else {
      putWrapped(output, "", {name.text(), ": not marked: ", statusOf(mark).text()}, "    ");
    }
    return true;
  }
  // The marks are put together once and used by both forms of the head line, with the student and
  // without.
  Sentence marks;
  marks << (mark.operations ? "operations " : "") << markedAgainst(mark) << ", "
        << methodName(mark.method) << ": " << mark.slotsRight << " of " << mark.slots << " slots, "
        << mark.keysRight << " of " << mark.keys << (mark.operations ? " operations, " : " keys, ");
  if (mark.tableGiven) {
    marks << "table " << mark.tableRight << " of " << mark.tableSlots;
  } else {
    marks << "no table";
  }
  if (named) {
    putWrapped(output, "", {name.text(), " (", shownStudent, "): ", marks.text()}, "    ");
  } else {
    putWrapped(output, "", {name.text(), ": ", marks.text()}, "    ");
  }
  // mark.mistakes counts every mistake noted, while mark.said holds at most kMistakesKept of them,
  // so the loop must stop at the smaller. With three more noted than are kept, the loop prints all
  // that are kept and the line after it speaks of 3 more.
  const auto kept = std::min(mark.mistakes, static_cast<std::int64_t>(kMistakesKept));
  for (std::int64_t i = 0; i < kept; ++i) putWrapped(output, "  ", {mark.said[i].text()}, "    ");
  if (mark.mistakes > kept) {
    TextLine(output) << "  " << andMore(mark.mistakes - kept, "mistake", "mistakes") << "\n";
  }
  // The grade is worked out from the mark here, and both the score and its maximum come from that
  // same grade and the same points, so the two figures are on one scale.
  const Grade grade = gradeOf(mark);
  TextLine(output) << "  score " << hundredthsText(scoreHundredths(grade, grading.points)) << " of "
                   << hundredthsText(maxScoreHundredths(grade, grading.points)) << "\n";
  return true;
}

// Whether key `index` of the sheet's is wrong in an earlier place too: an
// operations sheet's key may be wrong in more than one operation, and
// counts once a sheet.
bool wrongBefore(const SheetMark& mark, std::int32_t index) {
  // Only the places before `index` are looked at, so the first wrong place of a key answers false
  // and the later ones true. If key 77 is wrong at places 2 and 6, place 2 is counted and place 6
  // is passed over.
  for (std::int32_t i = 0; i < index; ++i) {
    if (mark.keyWrong[i] && mark.exerciseKeys[i] == mark.exerciseKeys[index]) return true;
  }
  return false;
}

// Adds one sheet to the class. Called once for each sheet, marked or not, before reportClass; the
// order of the calls decides the order among keys that are equally often wrong.
void tallySheet(ClassTally& tally, std::string_view file, const SheetMark& mark) {
  ++tally.sheets;
  // Handed over before the status is looked at, because add() itself passes over sheets that were
  // not marked.
  tally.shared.add(file, mark);
  if (mark.status != SheetMark::Status::Marked) return;
  // Must be read before marked is raised. The first marked sheet sets the range and the exercise
  // outright; compared with the initial zeros instead, fewest would stay 0 whatever the sheets
  // had.
  const bool first = tally.marked == 0;
  ++tally.marked;
  tally.slotsRight += mark.slotsRight;
  tally.fewest = first ? mark.slotsRight : std::min(tally.fewest, mark.slotsRight);
  tally.most = first ? mark.slotsRight : std::max(tally.most, mark.slotsRight);
  // Once two sheets differ this stays -1, since no count of slots equals -1. Sheets of 20, 20, 22
  // and 22 slots leave 20, 20, -1 and -1.
  tally.slots = first || tally.slots == mark.slots ? mark.slots : -1;
  // Works like slots above, for exercise and variant as a pair: a difference in either sets both
  // to -1, and they stay so.
  const bool sameExercise =
      first || (tally.exercise == mark.exercise && tally.variant == mark.variant);
  tally.exercise = sameExercise ? mark.exercise : -1;
  tally.variant = sameExercise ? mark.variant : -1;
  // Counts sheets, not slips: a sheet that made the same kind of slip three times adds 1.
  for (int kind = 0; kind < kSlipKinds; ++kind) tally.madeBy[kind] += mark.made[kind] ? 1 : 0;
  for (std::int32_t i = 0; i < mark.keys; ++i) {
    if (!mark.keyWrong[i]) continue;
    const std::int32_t key = mark.exerciseKeys[i];
    if (wrongBefore(mark, i)) continue;
    // Taken anew for each key, because keyCount may have grown for the key before.
    ClassTally::KeyWrong* const end = tally.keys + tally.keyCount;
    // The same number in another exercise or variant is another entry, as it is a different
    // question there. The search is linear, over at most kKeysTallied entries.
    ClassTally::KeyWrong* found = std::find_if(tally.keys, end, [&](const ClassTally::KeyWrong& k) {
      return k.exercise == mark.exercise && k.variant == mark.variant && k.key == key;
    });
    if (found == end) {
      // With the table full, a key not yet in it is left out, while keys already in it go on being
      // counted. The check also keeps the write below, at the first free entry, inside the array.
      if (tally.keyCount == kKeysTallied) continue;
      *found = {mark.exercise, mark.variant, key, 0};
      ++tally.keyCount;
    }
    // A new entry starts at 0 and gets its first sheet here, by the same step as an entry found.
    ++found->sheets;
  }
}

namespace {

// "keys most often wrong: 77 (1 sheet), ..." on `line`, of a class with any.
void reportKeysMostOftenWrong(TextLine& line, const ClassTally& tally) {
  // The five keys most often wrong, most first, and in the order first met
  // when as often.
  std::int32_t order[kKeysTallied];
  // Positions are sorted rather than the entries, since the tally is const. They start in the
  // order the keys were first met, which the stable sort keeps among equals.
  for (std::int32_t i = 0; i < tally.keyCount; ++i) order[i] = i;
  std::stable_sort(order, order + tally.keyCount, [&tally](std::int32_t a, std::int32_t b) {
    return tally.keys[a].sheets > tally.keys[b].sheets;
  });
  line << "  keys most often wrong: ";
  // Each item with its comma, so that a line that breaks after one has
  // room for it.
  ListOnLine keys(line, " ", "    ");
  const std::int32_t shown = std::min(tally.keyCount, 5);
  for (std::int32_t i = 0; i < shown; ++i) {
    const ClassTally::KeyWrong& wrong = tally.keys[order[i]];
    Sentence item;
    // A negative exercise means that the class's sheets differ in exercise or variant, so a key
    // alone would be ambiguous and each is said with its owner, as in "exercise 17 variant 5's 77
    // (2 sheets)".
    if (tally.exercise < 0) {
      item << (wrong.exercise == 0 ? Sentence() << kSheetTask
                                   : exerciseName(wrong.exercise, wrong.variant))
           << "'s ";
    }
    item << wrong.key << " (" << plural(wrong.sheets, "sheet", "sheets") << ")"
         << (i + 1 < shown ? "," : "");
    keys.add(item.text());
  }
  line << "\n";
}

}  // namespace

void reportClass(Output& output, const ClassTally& tally) {
  TextLine line(output);
  line << "\nclass: " << plural(tally.sheets, "sheet", "sheets") << ", ";
  // Returns before the mean, which divides by the number of marked sheets.
  if (tally.marked == 0) {
    line << "none marked\n";
    return;
  }
  line << tally.marked << " marked\n";
  // The mean in tenths, rounded half up.
  const std::int64_t tenths = (tally.slotsRight * 20 + tally.marked) / (tally.marked * 2);
  // Adding half the divisor before dividing does the rounding in whole numbers. 50 slots right
  // over 3 sheets give (1000 + 3) / 6 = 167, said as 16.7; 1 over 4 sheets gives (20 + 4) / 8 = 3,
  // said as 0.3.
  line << "  slots right: mean " << tenths / 10 << "." << tenths % 10;
  // Left out when the sheets have different numbers of slots, as the mean then has no one total to
  // be out of.
  if (tally.slots >= 0) line << " of " << tally.slots;
  line << ", from " << tally.fewest << " to " << tally.most << "\n";
  bool anyMistake = false;
  for (int kind = 0; kind < kSlipKinds; ++kind) {
    if (tally.madeBy[kind] == 0) continue;
    // The heading waits for the first kind that some sheet made, so a class without mistakes gets
    // no empty list.
    if (!anyMistake) line << "  mistakes, with the sheets that made them:\n";
    anyMistake = true;
    line << "    " << slipName(Slip::at(kind)) << ": " << tally.madeBy[kind] << "\n";
  }
  if (tally.keyCount > 0) reportKeysMostOftenWrong(line, tally);
  // The shared answers open a TextLine of their own on the same output. Whatever was put on `line`
  // has ended with a newline by here, so they begin on a fresh line.
  tally.shared.report(output);
}

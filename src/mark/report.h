// hashprobe-mark: the report on a class's sheets, for a person to read:
// for each sheet a head line and a line for each mistake, then the class,
// with the names of the kinds of slip that its sheets made.
// Every line fits kWidth columns in a class's runs (file names and the
// students' names aside, which are shown whole, as the rule shows them).

#ifndef HASHPROBE_MARK_REPORT_H
#define HASHPROBE_MARK_REPORT_H

#include <cstdint>
#include <string_view>

#include "core/explain.h"
#include "core/output.h"
#include "mark/grade.h"
#include "mark/marking.h"
#include "mark/shared_wrong.h"
#include "mark/sheet_mark.h"

// "ada.txt (Ada Lovelace): exercise 17, linear: 18 of 20 slots, 8 of 10
// keys, table 12 of 13" ("exercise 17 variant 5, linear: ..." for a
// variant), then the mistakes, indented, then its grade, "score 30 of 33"
// ("score 9.09 of 10" with --points 10), under what it is for; or
// "bob.txt: not marked: cannot open: No such file or directory", which has
// no grade. True: the report says every sheet.
bool reportSheet(Output& output, std::string_view file, const SheetMark& mark,
                 const Grading& grading);

// What the class did, from all its sheets: how many were marked, the mean
// and the range of the slots right, each kind of mistake with how many
// sheets made it, the keys most often wrong, and the sheets that have the
// same wrong answers (see mark/shared_wrong.h). But for those, fixed
// memory, however many sheets (keys of at most kKeysTallied exercises' keys are counted, each
// variant's keys its own).
constexpr std::int32_t kKeysTallied = 512;
struct ClassTally {
  std::int64_t sheets = 0;
  std::int64_t marked = 0;
  std::int64_t slotsRight = 0;  // of all marked sheets
  std::int32_t fewest = 0;
  std::int32_t most = 0;
  std::int32_t slots = 0;                // of every marked sheet, or -1 when they differ
  std::int32_t exercise = 0;             // with the variant, of every marked sheet,
  std::int32_t variant = 0;              // or -1 and -1 when they differ
  std::int64_t madeBy[kSlipKinds] = {};  // sheets that made each kind of slip
  struct KeyWrong {
    std::int32_t exercise;
    std::int32_t variant;
    std::int32_t key;
    std::int64_t sheets;
  };
  KeyWrong keys[kKeysTallied] = {};
  std::int32_t keyCount = 0;
  SharedWrongAnswers shared;  // which, unlike the rest, grows with the class
};
void tallySheet(ClassTally& tally, std::string_view file, const SheetMark& mark);
void reportClass(Output& output, const ClassTally& tally);

// How the class's tally names a kind of slip: a slot's as practice names
// its mistake ("counted from the last slot tried"), but for sheets of any
// size ("past the last slot, not taken % the size"), or the sheet's own
// ("attempts missing").
Sentence slipName(Slip slip);

#endif

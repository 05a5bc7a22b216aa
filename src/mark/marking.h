// hashprobe-mark: one sheet read and marked against the answer of the
// exercise and the method that it names (see sheet/format.h), or that the
// command line gives.
//
// The keys are the markers (see mark/key_marking.h): the lines stand in any
// order, the exercise's among them, and a missing, extra, repeated or
// unreadable one touches only itself. The sheet is read once, as it comes,
// in constant memory: the lines of keys read before the line that names the
// exercise are kept until it comes, one for each key that an exercise may
// have.

#ifndef HASHPROBE_MARK_MARKING_H
#define HASHPROBE_MARK_MARKING_H

#include <cstdint>

#include "core/console.h"
#include "core/dialogue.h"
#include "mark/sheet_mark.h"
#include "sheet/task.h"

class Assignments;
class RosterIndex;

// What the command line gives: the exercise, its variant and the method
// that every sheet is marked against (0 and false: each sheet's own). A
// variant is given only with an exercise; without one, each sheet is
// marked against the variant that it names, or 0 when it names none. A
// teacher's own task (--task FILE) is given in place of an exercise: a
// sheet whose line names another task, or an exercise, is not marked.
// Or, in place of all of them, the assignments, by which each sheet is
// marked against what its student was set; and the roster, without whose
// student a sheet is not marked. Null: none.
struct MarkingGiven {
  std::int32_t exercise;
  bool methodGiven;
  Probing method;
  bool variantGiven;
  std::int32_t variant;
  bool operations = false;     // the exercise given is an operations exercise
  const Task* task = nullptr;  // null: none given
  const Assignments* assignments = nullptr;
  const RosterIndex* roster = nullptr;
};

// Marks the sheet that `input` reads, against its exercise or its task
// (sheet/task.h), whose line names it whole. Sets tsize to the size of the
// exercise it is marked against, for its answer and its reasons.
void markSheet(const Console& input, const MarkingGiven& given, SheetMark& mark);

#endif

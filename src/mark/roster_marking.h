// hashprobe-mark --roster: the class that the sheets are of. Before any
// sheet is marked, the sheets are read to their student's line, and what
// does not match is said, on standard error and at the head of the report:
// each sheet that names no student on the roster, in the command line's
// order, then each student of the roster whom no sheet names, in the
// roster's order. Those sheets are given no grade (see mark/marking.h).

#ifndef HASHPROBE_MARK_ROSTER_MARKING_H
#define HASHPROBE_MARK_ROSTER_MARKING_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/command_line.h"
#include "core/output.h"
#include "mark/assignments.h"
#include "mark/command.h"
#include "sheet/roster.h"

// The roster, its students found by identifier in log n (byIdentifier_
// holds its rows in the order of their identifiers).
class RosterIndex {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  [[nodiscard]] const Roster& roster() const { return roster_; }
  // The row of the student `identifier`, exactly as the roster has it; kNone.
  [[nodiscard]] std::size_t find(std::string_view identifier) const;
  void take(Roster roster);

 private:
  Roster roster_;
  std::vector<std::uint32_t> byIdentifier_;
};

// Reads the files that the command line names, the task (--task FILE),
// the assignments and the roster, into `given`; false after the line on
// standard error that says why one cannot be used.
bool readClassFiles(const MarkCommand& command, Assignments* assignments, RosterIndex* roster,
                    MarkingGiven* given);

// Says, on standard error and, for the report, in `report` (null: the
// CSV's, which has no room for it), which sheets of the command line name
// no student of `roster`, and which of its students no sheet names.
void sayWhoIsMissing(const Arguments& arguments, const RosterIndex& roster, Output* report);

// What the roster and the assignments say of the sheet's student: Marked
// when they say nothing against it, with *against what the student was
// set, in place of the command line's exercise, where the assignments say.
SheetMark::Status studentStatus(const MarkingGiven& given, const SheetMark& mark,
                                MarkingGiven* against);

#endif

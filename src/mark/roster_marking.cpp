// hashprobe-mark: the roster's marking (see mark/roster_marking.h).

#include "mark/roster_marking.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/console.h"
#include "core/sentence.h"
#include "core/shown.h"
#include "mark/canvas_form.h"
#include "sheet/format.h"
#include "sheet/reader.h"
#include "sheet/task.h"

/*** The roster's students ***/

std::size_t RosterIndex::find(std::string_view identifier) const {
  // lower_bound gives the first row whose identifier is not less than the one wanted, which need
  // not be equal to it. Among "ann" and "cy", a search for "bob" stops at "cy", and one for "dan"
  // at the end.
  const auto found = std::lower_bound(byIdentifier_.begin(), byIdentifier_.end(), identifier,
                                      [this](std::uint32_t row, std::string_view wanted) {
                                        // Must order by the same plain comparison of identifiers
                                        // as the sort in take(), or the search would miss rows
                                        // that are there.
                                        return roster_.student(row).identifier < wanted;
                                      });
  // The end is tested first, as it must not be dereferenced.
  if (found == byIdentifier_.end() || roster_.student(*found).identifier != identifier) {
    return kNone;
  }
  // The row in the roster itself, not the position in byIdentifier_, so that callers can index by
  // it.
  return *found;
}

// Replaces the roster and builds its index anew. The roster is moved in first, because the sort's
// comparison reads identifiers through roster_. Rows are held in 32 bits, so a roster must have
// fewer than 2^32 students.
void RosterIndex::take(Roster roster) {
  roster_ = std::move(roster);
  byIdentifier_.resize(roster_.size());
  for (std::size_t i = 0; i < byIdentifier_.size(); ++i) {
    byIdentifier_[i] = static_cast<std::uint32_t>(i);
  }
  std::sort(byIdentifier_.begin(), byIdentifier_.end(),
            [this](std::uint32_t one, std::uint32_t other) {
              return roster_.student(one).identifier < roster_.student(other).identifier;
            });
}

// Reads the task, then the assignments, then the roster, and stops at the first that fails, so
// *given may be partly filled when the result is false. *given comes to point at the caller's
// *assignments and *roster and at a static task, so those two must outlive it.
bool readClassFiles(const MarkCommand& command, Assignments* assignments, RosterIndex* roster,
                    MarkingGiven* given) {
  *given = command.given;
  // Static, since given->task still points to it after the return; a second call with a task file
  // would change the task under the first call's pointer.
  static Task task;  // --task FILE's, read before anything is written
  if (command.taskFile != nullptr) {
    // Without a method on the command line the task is read with linear probing as its method.
    if (!readTaskFile(kMarkName, command.taskFile, command.given.operations,
                      command.given.methodGiven ? command.given.method : Probing::Linear, task)) {
      return false;
    }
    given->task = &task;
  }
  std::string problem;
  int error = 0;
  if (command.assignments != nullptr) {
    if (!readAssignments(command.assignments, assignments, &problem, &error)) {
      // Two kinds of failure come back: an empty problem means that the file could not be opened,
      // for the reason in `error`; otherwise the problem is a sentence ready to be written.
      if (problem.empty()) {
        writeCannotOpen(kMarkName, command.assignments, error);
      } else {
        writeErrorLine(kMarkName, {problem});
      }
      return false;
    }
    given->assignments = assignments;
  }
  if (command.roster != nullptr) {
    // Read into a local and handed over only on success, so that a failed read leaves *roster as
    // it was.
    Roster read;
    // For the Canvas form the identifier is looked for in the column kCanvasIdentifier names, and
    // the columns of kCanvasKept are kept too; other forms name no column and keep none.
    const bool canvas = command.form == MarkForm::Canvas;
    if (!readRoster(command.roster, canvas ? kCanvasIdentifier : nullptr, &read, &problem, &error,
                    canvas ? kCanvasKept : KeptColumns{nullptr, 0})) {
      if (problem.empty()) {
        writeCannotOpen(kMarkName, command.roster, error);
      } else {
        writeErrorLine(kMarkName, {problem});
      }
      return false;
    }
    roster->take(std::move(read));
    given->roster = roster;
  }
  return true;
}

/*** Who is missing ***/

namespace {

// The student whom the sheet at `path` names, into `student`; false when
// it names none, or cannot be read (which its marking says). It is read to
// its student's line, no further.
bool studentOf(const char* path, std::string* student) {
  InputFile file;
  int error = 0;
  // Nothing to close yet on this path, unlike the ones below.
  if (!openInputFile(path, &file, &error)) return false;
  const Console console = openStandardConsole(&file);
  static SheetLine line;  // off the stack, like the marking's
  SheetReader reader(console);
  bool named = false;
  // Stops at the first student's line, the one that keepStudent also holds to, so both readings of
  // a sheet agree on its student.
  while (!named && reader.next(line)) {
    // A line marked as longer is passed over without asking what it is.
    named = !line.longer && whatLineIs(line).kind == LineRead::Kind::Student;
  }
  // Copied into the caller's string, which outlives the file. When no student is named *student
  // keeps its old value, so callers must look at the result first.
  if (named) student->assign(studentName(line));
  closeInputFile(file);
  return named;
}

// File names and identifiers shown whole: a std::string, not a Sentence.
void say(Output* report, std::initializer_list<std::string_view> parts) {
  std::string said;
  for (const std::string_view part : parts) said.append(part);
  if (report != nullptr) {
    put(*report, said);
    put(*report, "\n");
    // Flushed before the same words go to standard error, so that the two keep their order where
    // both reach one terminal.
    flushOutput(*report);
  }
  writeErrorLine(kMarkName, {said});
}

}  // namespace

// Goes through the sheets first, ticking off each roster row that one names, then says the rows
// left unticked. It opens every sheet by its path, separately from the marking.
void sayWhoIsMissing(const Arguments& arguments, const RosterIndex& roster, Output* report) {
  std::vector<bool> named(roster.roster().size());
  bool anySaid = false;
  std::string student;
  forEachSheet(arguments, [&](const Argument& sheet) {
    if (sheet.kind != Argument::Kind::Operand) return;
    std::size_t row = RosterIndex::kNone;
    const bool names = studentOf(sheet.word, &student);
    // Looked up only when this sheet named someone, as `student` may still hold the name from the
    // sheet before.
    if (names) row = roster.find(student);
    if (row != RosterIndex::kNone) {
      // Two sheets naming one student tick the same row, and nothing is said of it here.
      named[row] = true;
      return;
    }
    const ShownName file(sheet.word);
    if (names) {
      say(report,
          {file.text(), " names ", ShownName(student).text(), ", who is not on the roster"});
    } else {
      say(report, {file.text(), " names no student"});
    }
    anySaid = true;
  });
  for (std::size_t row = 0; row < named.size(); ++row) {
    if (named[row]) continue;
    const RosterStudent missing = roster.roster().student(row);
    // The Sentence is a temporary that lives to the end of this whole statement, so the view of
    // its text holds while say() runs. Kept in a variable beyond it, the view would dangle.
    say(report, {"no sheet names ", missing.identifier, ", of the roster's line ",
                 (Sentence() << missing.line).text()});
    anySaid = true;
  }
  // An empty line parts these from what follows in the report, only where something was said.
  if (anySaid && report != nullptr) put(*report, "\n");
}

/*** A sheet's student ***/

SheetMark::Status studentStatus(const MarkingGiven& given, const SheetMark& mark,
                                MarkingGiven* against) {
  using Status = SheetMark::Status;
  // With neither file given no student is asked for, so a sheet without a name can still be
  // marked.
  if (given.roster == nullptr && given.assignments == nullptr) return Status::Marked;
  if (!mark.studentGiven || mark.studentLength == 0) return Status::NoStudent;
  // A name cut is longer than any identifier, and names none.
  const std::string_view student =
      mark.studentCut ? std::string_view() : std::string_view(mark.student, mark.studentLength);
  // The roster is asked before the assignments, so a student in neither is said to be off the
  // roster.
  if (given.roster != nullptr && given.roster->find(student) == RosterIndex::kNone) {
    return Status::NotOnRoster;
  }
  if (given.assignments == nullptr) return Status::Marked;
  Assignment set{};
  // *against is written only past this line; with any other outcome, or with a roster alone, it
  // stays as the caller had it. Where it is written, it is replaced whole, nothing of `given`
  // carried over.
  if (!given.assignments->find(student, &set)) return Status::NotAssigned;
  *against = {set.exercise, true, set.method, true, set.variant, false, nullptr, nullptr, nullptr};
  return Status::Marked;
}

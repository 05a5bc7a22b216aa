// hashprobe-mark: one sheet marked (see mark/marking.h).

#include "mark/marking.h"

#include <algorithm>
#include <cstddef>

#include "core/exercise.h"
#include "core/probing.h"
#include "core/shown.h"
#include "mark/early_lines.h"
#include "mark/key_marking.h"
#include "mark/operations_marking.h"
#include "mark/roster_marking.h"
#include "sheet/format.h"
#include "sheet/operations_format.h"
#include "sheet/reader.h"
#include "sheet/task.h"

namespace {

// Marks one sheet in a single pass. Lines that come before the exercise is known are kept, and
// marked by the start; once `started` is set, takeLine marks each line as it comes. The start
// comes from the command line, from the first naming line if it agrees with what was given, or,
// after the last line, from the student's assignment or the exercise given. statusAtEnd then
// decides whether the sheet counts as marked, and only then are missing lines and totals added.
// Marking is the state that all these steps share, with the SheetMark that `against.mark` points
// to.
struct Marking {
  AnswerToMark against;
  OperationsToMark* operations;  // of an operations sheet, once started as one
  bool started;  // the exercise and the method are known: lines are marked as they come
  // Set by the first table's line, whether marked at once or only kept, so that a second one is
  // noted and not marked.
  bool tableSeen;
  bool anySheetLine;
  std::int64_t unreadLine;  // the first line that begins with "exercise" or "task" but names none
  bool unreadTask;          // it begins with "task"
  std::int64_t secondLine;  // the first line that names another exercise or task than the first
  bool secondTask;          // one of the two is a task
  Task task;                // the task the first line names, when it names one
};

/*** The start, once the exercise is known ***/

// An operations sheet's start: the lines of keys and the table kept till
// then are no lines of it, but the table.
void startOperationsSheet(Marking& marking, const EarlyLines& early, const OperationsTask& task) {
  SheetMark& mark = *marking.against.mark;
  mark.exercise = task.number;
  mark.variant = 0;
  mark.method = task.method;
  mark.operations = true;
  marking.started = true;
  // Solves the task and marks the operations' lines kept so far. It comes before the table, which
  // is marked against the solved answer.
  startOperations(*marking.operations, task);
  if (!early.seen.any) return;
  // Lines of keys have no place on a sheet of operations; each was kept only because the kind of
  // sheet was not known yet.
  refuseKeyLines(early, mark);
  if (early.seen.table) markOperationsTable(*marking.operations, early.table);
}

// Sets the sheet's exercise, variant and method (exercise 0: the task that
// `set` is), and marks the lines kept till then.
void start(Marking& marking, const EarlyLines& early, std::int32_t exercise, std::int32_t variant,
           const GivenAnswers& set) {
  SheetMark& mark = *marking.against.mark;
  mark.exercise = exercise;
  mark.variant = variant;
  mark.method = set.method;
  const Probing method = set.method;
  // The sheet has turned out to be one of keys, so the operations' lines kept till now are noted
  // as unreadable and dropped.
  refuseOperationLines(*marking.operations);
  marking.against.exercise = set;
  // The size that the answer's attempts and the reasons for a slot probe.
  tsize = set.size;
  // Solved before any kept line is marked, since those lines are compared with this answer, and
  // after tsize is set, since the attempts depend on it.
  solve(marking.against.answer, set.keys, set.count, method);
  marking.started = true;
  const EarlyLines::Seen& seen = early.seen;
  if (!seen.any) return;
  // The kept lines are marked in the order of their keys, not of the sheet; each carries its own
  // line number for its mistakes. A negative index means that the line is not to be marked.
  for (std::int32_t key = 0; key <= kLargestExerciseKey; ++key) {
    if (!seen.key[key]) continue;
    const std::int32_t index = keyToMark(marking.against, early.keyLine[key].line, key);
    if (index >= 0) markKeyLine(marking.against, index, early.keyLine[key]);
  }
  // Keys above kLargestExerciseKey have no place in the array indexed by key, so they are kept in
  // a list of their own.
  for (std::size_t i = 0; i < seen.largeKeys; ++i) {
    const SlotWords& words = early.largeKeyLine[i];
    const std::int32_t index = keyToMark(marking.against, words.line, seen.largeKey[i]);
    if (index >= 0) markKeyLine(marking.against, index, words);
  }
  if (seen.table) markTable(marking.against, early.table);
  // These go after the first line of each key, so that the first is the one marked. The index
  // returned is not used: a later line is never marked.
  for (std::size_t i = 0; i < seen.laterKept; ++i) {
    keyToMark(marking.against, early.later[i].line, early.later[i].key);
  }
  // The rest come after those said: they are counted, not said.
  for (std::int32_t key = 0; key <= kLargestExerciseKey + 1; ++key) {
    // The last index, kLargestExerciseKey + 1, is one past the keys that have their own place. A
    // flagged key that is in the set counts as repeated, another as unknown: with 31 in the set
    // and 32 not, flags at both set both kinds of slip.
    if (!seen.laterPast[key]) continue;
    const bool known = std::find(set.keys, set.keys + set.count, key) != set.keys + set.count;
    mark.made[Slip(known ? SheetSlip::RepeatedKey : SheetSlip::UnknownKey).index()] = true;
  }
  // Those lines did not go through note here, so their number is added by hand, once for all the
  // kinds set above.
  mark.mistakes += seen.laterPastCount;
}

// Starts the sheet of exercise N, of inserts or of operations.
void startExercise(Marking& marking, const EarlyLines& early, std::int32_t exercise,
                   std::int32_t variant, Probing method, bool operations) {
  if (!operations) {
    start(marking, early, exercise, variant, exerciseSet(exercise, variant, method));
    return;
  }
  // The variant is not passed on: startOperationsSheet sets it to 0.
  startOperationsSheet(marking, early, operationsExerciseTask(exercise, method));
}

// Starts the sheet of a teacher's own task, of inserts or of operations.
void startTask(Marking& marking, const EarlyLines& early, const Task& task, Probing method) {
  if (task.ofOperations) {
    startOperationsSheet(marking, early, operationsTaskOf(task, method));
  } else {
    // Exercise 0 and variant 0 mark the sheet as one of a task.
    start(marking, early, 0, 0, taskSet(task, method));
  }
}

/*** Any line ***/

// "exercise N METHOD variant V": the first names the sheet's exercise.
void takeExercise(Marking& marking, const EarlyLines& early, const MarkingGiven& given,
                  std::int64_t line, const ExerciseNamed& named) {
  SheetMark& mark = *marking.against.mark;
  const Sentence naming = named.operations
                              ? operationsExerciseLine(named.exercise, named.method)
                              : exerciseLine(named.exercise, named.variant, named.method);
  if (mark.namedLine == 0) {
    mark.namedLine = line;
    mark.named = named.exercise;
    mark.namedVariant = named.variant;
    mark.namedMethod = named.method;
    mark.namedOperations = named.operations;
    // What was not given agrees with anything. Given exercise 3 alone, a line naming exercise 3,
    // variant 2, starts the sheet with variant 2; given variant 1 as well, it does not agree, and
    // the sheet ends as OtherVariant.
    const bool agrees = (given.exercise == 0 || (given.exercise == named.exercise &&
                                                 given.operations == named.operations)) &&
                        (!given.variantGiven || given.variant == named.variant) &&
                        (!given.methodGiven || given.method == named.method);
    // A sheet already started from the command line is not started again, and a line that names an
    // exercise never starts a sheet when a task was given.
    if (!marking.started && agrees && given.task == nullptr) {
      startExercise(marking, early, named.exercise, named.variant, named.method, named.operations);
    }
  } else if (!mark.namedTask && named.exercise == mark.named &&
             named.variant == mark.namedVariant && named.method == mark.namedMethod &&
             named.operations == mark.namedOperations) {
    // The same exercise named again is a slip but does no harm: the marking goes on.
    note(mark, SheetSlip::ExerciseLine, line,
         Said() << "line " << line << ": " << naming << " again");
  } else if (marking.secondLine == 0) {
    // Only the first line that disagrees is kept; it is the one the report points to.
    marking.secondLine = line;
    // This line names an exercise, so a task is one of the two only if the first line named one.
    marking.secondTask = mark.namedTask;
    mark.second = named.exercise;
    mark.secondVariant = named.variant;
    mark.secondMethod = named.method;
  }
  // Checked for every line that names an exercise, the first, a repeat or a second one.
  if (named.wordsAfter > 0) {
    note(mark, SheetSlip::ExerciseLine, line,
         Said() << "line " << line << ": after " << naming << ", "
                << moreWords(named.wordsAfter, named.firstAfter));
  }
}

// "task 13 linear: 48 70 44 20": the first line that names the sheet's
// exercise or its task names it.
void takeTask(Marking& marking, const EarlyLines& early, const MarkingGiven& given,
              std::int64_t line, const LineRead& read) {
  SheetMark& mark = *marking.against.mark;
  const Probing method = read.named.method;
  if (mark.namedLine == 0) {
    mark.namedLine = line;
    mark.namedTask = true;
    mark.namedMethod = method;
    marking.task = read.task;
    // A task never agrees with an exercise given. Without a task given, any task agrees, as far as
    // the method does too.
    const bool agrees = given.exercise == 0 &&
                        (given.task == nullptr || *given.task == read.task) &&
                        (!given.methodGiven || given.method == method);
    if (!marking.started && agrees) startTask(marking, early, read.task, method);
  } else if (mark.namedTask && marking.task == read.task && mark.namedMethod == method) {
    note(mark, SheetSlip::ExerciseLine, line, Said() << "line " << line << ": the task again");
  } else if (marking.secondLine == 0) {
    marking.secondLine = line;
    // This line is itself a task, whatever the first line named.
    marking.secondTask = true;
  }
}

void takeLine(Marking& marking, EarlyLines& early, const MarkingGiven& given,
              const SheetLine& line) {
  static SlotWords words;  // of the line being marked
  SheetMark& mark = *marking.against.mark;
  const std::int64_t number = line.number;
  static_assert(kLineKept == 4096, "what is kept of a line, as said");
  // A line that was not kept whole is not classified at all, so it can neither name the exercise
  // nor count as a key's line.
  if (line.longer) {
    note(mark, SheetSlip::UnreadableLine, number,
         Said() << "line " << number << " is longer than 4,096 bytes");
    return;
  }
  const LineRead read = whatLineIs(line);
  std::int32_t key = 0;  // of an operation's line
  marking.anySheetLine = marking.anySheetLine || read.kind != LineRead::Kind::Other;
  switch (read.kind) {
    case LineRead::Kind::Exercise:
      takeExercise(marking, early, given, number, read.named);
      break;
    case LineRead::Kind::Task:
      takeTask(marking, early, given, number, read);
      break;
    case LineRead::Kind::ExerciseUnread:
    case LineRead::Kind::TaskUnread:
      // Only the first such line is kept. It does not stop the reading, but statusAtEnd refuses
      // the sheet for it, even if another line names the exercise well.
      if (marking.unreadLine == 0) {
        marking.unreadLine = number;
        marking.unreadTask = read.kind == LineRead::Kind::TaskUnread;
        // Cut to the size of the buffer; the length is stored beside the bytes, as no terminator
        // is written.
        mark.unreadLength = std::min(line.length, sizeof mark.unread);
        std::copy_n(line.bytes, mark.unreadLength, mark.unread);
      }
      break;
    case LineRead::Kind::Student:
      keepStudent(mark, studentName(line));
      break;
    case LineRead::Kind::Key:
      // Three cases: a started sheet of operations refuses the line, a sheet not started keeps it,
      // and a started sheet of keys marks it at once.
      if (marking.started && mark.operations) {
        note(mark, SheetSlip::UnreadableLine, number,
             Said() << "line " << number << ": a key's line, on a sheet of operations");
      } else if (!marking.started) {
        keepEarly(early, read.key, line);
      } else if (const std::int32_t index = keyToMark(marking.against, number, read.key);
                 index >= 0) {
        keepSlotWords(line, words);
        markKeyLine(marking.against, index, words);
      }
      break;
    case LineRead::Kind::Table:
      if (marking.tableSeen) {
        note(mark, SheetSlip::TableWrong, number,
             Said() << "line " << number << ": a table again, not marked");
      } else if (marking.started) {
        keepSlotWords(line, words);
        if (mark.operations) {
          markOperationsTable(*marking.operations, words);
        } else {
          markTable(marking.against, words);
        }
      } else {
        keepSlotWords(line, early.table);
        // Both flags are needed: the start looks at the table only if `any` is set, and without it
        // would return before marking it.
        early.seen.any = true;
        early.seen.table = true;
      }
      marking.tableSeen = true;
      break;
    case LineRead::Kind::Other:
      // whatLineIs reports an operation's line as Other, so it is tried here before the line is
      // called unreadable.
      if (Verb verb{}; isOperationLine(line, &verb, &key)) {
        // Before the start the kind of sheet is not known, and takeOperationLine keeps the line;
        // only a started sheet of keys refuses it.
        if (!marking.started || mark.operations) {
          takeOperationLine(*marking.operations, line, verb, key);
        } else {
          note(mark, SheetSlip::UnreadableLine, number,
               Said() << "line " << number << ": an operation's line, on a sheet of keys");
        }
        break;
      }
      note(mark, SheetSlip::UnreadableLine, number,
           Said() << "line " << number
                  << " is no line of a sheet: " << shownLine({line.bytes, line.length}));
      break;
  }
}

/*** The sheet ***/

SheetMark::Status statusAtEnd(const SheetReader& reader, const Marking& marking,
                              const MarkingGiven& given) {
  using Status = SheetMark::Status;
  const SheetMark& mark = *marking.against.mark;
  // The order of these tests decides which reason is reported: first what kept the sheet from
  // being read, then its naming lines, then how they differ from what was given.
  if (reader.readError() != 0) return Status::CannotRead;
  if (reader.sawNul()) return Status::Binary;
  if (reader.empty()) return Status::Empty;
  if (!marking.anySheetLine) return Status::NoSheetLine;
  if (marking.unreadLine != 0) {
    return marking.unreadTask ? Status::TaskUnread : Status::ExerciseUnread;
  }
  if (marking.secondLine != 0) {
    return marking.secondTask ? Status::TwoNamings : Status::TwoExercises;
  }
  // With a task given, a sheet that names an exercise is refused too; the tasks are compared only
  // when the sheet names one.
  if (mark.namedLine != 0 && given.task != nullptr &&
      (!mark.namedTask || marking.task != *given.task)) {
    return Status::OtherTask;
  }
  if (mark.namedLine != 0 && given.exercise != 0 && mark.namedTask) return Status::OtherTask;
  if (mark.namedLine != 0 && given.exercise != 0 && mark.namedOperations != given.operations) {
    return Status::OtherKind;
  }
  // The exercise is tested before the variant: given exercise 3, variant 1, a sheet naming
  // exercise 4, variant 2, is OtherExercise, and one naming exercise 3, variant 2, is
  // OtherVariant.
  if (mark.namedLine != 0 && given.exercise != 0 && mark.named != given.exercise) {
    return Status::OtherExercise;
  }
  if (mark.namedLine != 0 && given.variantGiven && mark.namedVariant != given.variant) {
    return Status::OtherVariant;
  }
  if (mark.namedLine != 0 && given.methodGiven && mark.namedMethod != given.method) {
    return Status::OtherMethod;
  }
  // Nothing disagreed, but marking also needs to have been started; otherwise there was no answer
  // to mark against.
  return marking.started ? Status::Marked : Status::NoExercise;
}

// A sheet not marked: the line that says why, and the exercise, variant
// and method that the report names as what it is not for, or its own.
void nameWhatItIsNotFor(const Marking& marking, const MarkingGiven& given,
                        const MarkingGiven& against, SheetMark& mark) {
  using Status = SheetMark::Status;
  if (mark.status == Status::ExerciseUnread || mark.status == Status::TaskUnread) {
    mark.statusLine = marking.unreadLine;
  }
  if (mark.status == Status::TwoExercises || mark.status == Status::TwoNamings) {
    mark.statusLine = marking.secondLine;
  }
  // The exercise and kind are those given, but the method is the sheet's own.
  if (mark.status == Status::OtherKind) {
    mark.exercise = given.exercise;
    mark.variant = 0;
    mark.method = mark.namedMethod;
    mark.operations = given.operations;
  } else if (mark.status == Status::OtherExercise || mark.status == Status::OtherVariant ||
             mark.status == Status::OtherTask) {
    // `against` and not `given`: with assignments, it holds what the student was set.
    mark.exercise = against.exercise;
    mark.variant = against.variant;
    mark.method = mark.namedMethod;
  } else if (mark.status == Status::OtherMethod) {
    // Only the method differs here, so the rest is as the sheet names it.
    mark.exercise = mark.named;
    mark.variant = mark.namedVariant;
    mark.method = against.method;
  } else if (mark.status != Status::Marked) {
    // The remaining reasons report what the sheet names itself, zeros if nothing. A marked sheet
    // keeps what the start set.
    mark.exercise = mark.named;
    mark.variant = mark.namedVariant;
    mark.method = mark.namedMethod;
  }
}

}  // namespace

void markSheet(const Console& input, const MarkingGiven& given, SheetMark& mark) {
  // Off the stack, like the buffers, one sheet at a time.
  static Marking marking;
  // Only `seen` is cleared for each sheet. The words kept from the sheet before stay, and are read
  // only where `seen` says that a line of this sheet put them there.
  static EarlyLines early;
  static SheetLine line;
  static OperationsToMark operations;
  // Clears the pointers too, so both are set again before anything starts or takes a line.
  marking = Marking{};
  marking.against.mark = &mark;
  marking.operations = &operations;
  resetOperations(operations, mark);
  early.seen = EarlyLines::Seen{};
  // Assigns to the base alone: a field added to SheetMark outside SheetFacts is not cleared here.
  static_cast<SheetFacts&>(mark) = SheetFacts{};
  // Without a variant given, the sheet's own is known only from its line.
  const bool allGiven = given.exercise != 0 && given.methodGiven;
  // Started before the first line is read, so no line has to be kept.
  if (allGiven && given.variantGiven) {
    startExercise(marking, early, given.exercise, given.variant, given.method, given.operations);
  }
  // A task brings its own keys or operations, so only the method has to be given besides it.
  if (given.task != nullptr && given.methodGiven) {
    startTask(marking, early, *given.task, given.method);
  }
  // The whole sheet is read, to know what it is, and whose.
  SheetReader reader(input);
  while (reader.next(line)) takeLine(marking, early, given, line);
  using Status = SheetMark::Status;
  // A copy, so that what the student was set can take the place of the command line's values while
  // `given` stays as it was.
  MarkingGiven against = given;
  const Status student = studentStatus(given, mark, &against);
  // The student's line may stand anywhere, so a start from the assignments has to wait until the
  // whole sheet is read. A sheet that names its own exercise is not started here; it is only
  // compared.
  if (student == Status::Marked && given.assignments != nullptr && !marking.started &&
      mark.namedLine == 0) {
    startExercise(marking, early, against.exercise, against.variant, against.method, false);
  } else if (allGiven && !marking.started && mark.namedLine == 0) {
    // No line named a variant, so it is 0.
    startExercise(marking, early, given.exercise, 0, given.method, given.operations);
  }
  // Must follow the two starts above, because it reads `started`.
  mark.status = statusAtEnd(reader, marking, against);
  // What the sheet is comes first; then whose; then what it is for.
  const bool read = mark.status == Status::Marked || mark.status == Status::NoExercise ||
                    mark.status == Status::OtherExercise || mark.status == Status::OtherVariant ||
                    mark.status == Status::OtherMethod;
  // The student's status replaces a mark or a mismatch, but not a reason such as a failed read or
  // two exercises, which leaves in doubt what the sheet is.
  if (read && student != Status::Marked) mark.status = student;
  // Set only when the student was found and the sheet does not fit the assignment: the report can
  // then tell it from a mismatch with the command line.
  mark.assigned = given.assignments != nullptr && read && mark.status != Status::Marked &&
                  mark.status != Status::NoExercise && student == Status::Marked;
  mark.error = reader.readError();
  nameWhatItIsNotFor(marking, given, against, mark);
  // The totals and the missing lines below are only for a marked sheet.
  if (mark.status != Status::Marked) return;
  if (mark.operations) {
    endOperations(operations);
    return;
  }
  const GivenAnswers& exercise = marking.against.exercise;
  mark.keys = exercise.count;
  for (std::int32_t i = 0; i < exercise.count; ++i) {
    mark.exerciseKeys[i] = exercise.keys[i];
    // A key left out has one item more than its attempts: with 5 attempts, it counts 6.
    mark.keySlots[i] =
        marking.against.answer.attempts[i] + (marking.against.answer.leftOut[i] ? 1 : 0);
    mark.slots += mark.keySlots[i];
    // Known only now, since a key's line may be the last of the sheet.
    if (!marking.against.keySeen[i]) {
      mark.keyWrong[i] = true;
      note(mark, SheetSlip::MissingKey, kAfterEveryLine,
           Said() << "key " << exercise.keys[i] << ": no line");
    }
  }
  mark.tableSlots = exercise.size;
  if (!mark.tableGiven) {
    note(mark, SheetSlip::TableWrong, kAfterEveryLine, Said() << kSheetTable << " no line");
  }
}

// hashprobe-mark: its command line (see mark/command.h).

#include "mark/command.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace {

// Turns the arguments into one MarkCommand: a run, a request for help or the version, or a misuse
// with its message and the word it is about. readMarkCommand takes the arguments one at a time,
// counts the sheets, and passes most options to a small reader that stores the value or refuses it
// by itself. Rules between options wait for checkedWhole, after the last argument, so options may
// come in any order. Nothing is printed here, and the first misuse found is the one returned. The
// starting values from actionOnly double as the sign of an option not given, which the checks for
// repeats and for combinations both test.
enum Row : std::size_t {
  kCsv,
  kFor,
  kAssignment,
  kBom,
  kPoints,
  kExercise,
  kVariant,
  kTask,
  kMethod,
  kOperations,
  kAssignments,
  kRoster,
  kOutput,
  kHelp,
  kVersion
};

// -o FILE as every program takes it, its help in the room that
// --assignments FILE leaves.
constexpr Option kMarkOutputOption{kOutputOption.name, kOutputOption.argument,
                                   "write the output to FILE rather than to standard\n"
                                   "output, as a whole or, when it cannot be written, not\n"
                                   "at all (--output)",
                                   false, kOutputOption.letter};

// The rows stand in the order of Row, whose constants argument.option is compared with: a row
// added, moved or removed here needs the same change there, or an option would run another's case.
constexpr Option kOptions[] = {
    {"--csv", "",
     "write a row for each sheet, as comma-separated values,\n"
     "for a gradebook, rather than the report",
     false},
    {"--for", "FORM",
     "write the grades as the gradebook FORM imports them:\n"
     "csv (as --csv), moodle, blackboard, gradescope (one\n"
     "sheet), or canvas (with --roster, Canvas's export)",
     false},
    {"--assignment", "A",
     "with --for blackboard: A is the grade column, \"NAME |ID\",\n"
     "as Blackboard's download names it; with --for canvas:\n"
     "the assignment's name, as Canvas shows it",
     false},
    {"--bom", "",
     "with a CSV: begin with a UTF-8 byte-order mark, for\n"
     "Excel and LibreOffice, which read it as Windows-1252\n"
     "without one",
     false},
    {"--points", "N",
     "score each sheet out of N points (up to 10000, two\n"
     "decimals at most), not one for each slot to be had",
     false},
    {"--exercise", "N",
     "mark every sheet against exercise N; one that names\n"
     "another is not marked, one that names none is marked\n"
     "against N",
     false},
    {"--variant", "V",
     "with --exercise: the same for its variant V (0 to\n"
     "999999); without it, each sheet is marked against the\n"
     "variant it names",
     false},
    {"--task", "FILE",
     "mark only sheets of the teacher's own task in FILE, as\n"
     "hashprobe-trace --task FILE wrote them; one of another\n"
     "task or of an exercise is not marked",
     false},
    {"--method", "M",
     "the same for the method, linear or quadratic; a sheet\n"
     "that names no exercise needs both",
     false},
    {"--operations", "",
     "with --exercise: N is operations exercise N (inserts,\n"
     "deletes and searches); with --task, FILE's task is one\n"
     "of operations; a sheet of the other kind is not marked",
     false},
    {"--assignments", "FILE",
     "mark each sheet against the exercise, variant and\n"
     "method that FILE (a class set's assignments.csv) sets\n"
     "the student its line \"student:\" names",
     false},
    {"--roster", "FILE",
     "with --assignments or --exercise: first say which\n"
     "students of the roster FILE have no sheet, and which\n"
     "sheets name none of them, which are not marked",
     false},
    kMarkOutputOption,
    kHelpOption,
    kVersionOption,
};

// The values are positional, in the order in which MarkCommand declares its fields, so a field
// added there needs its place here. They also mean "not given" to the checks below: kUnscaled
// points, exercise 0, the form Report and null pointers.
MarkCommand actionOnly(MarkCommand::Action action) {
  return {action,
          MarkForm::Report,
          {kUnscaled, false, nullptr, nullptr},
          {0, false, Probing::Linear, false, 0, false, nullptr, nullptr, nullptr},
          nullptr,
          0,
          nullptr,
          nullptr,
          nullptr,
          nullptr,
          nullptr,
          false};
}

// The options of what the sheets are marked against: --exercise N,
// --variant V, --task FILE, --method M, --operations.
bool readMarkedAgainst(const Argument& argument, MarkCommand* command, Misuse* misuse) {
  MarkingGiven& given = command->given;
  switch (argument.option) {
    case kExercise:
      return readExerciseOption(argument, &given.exercise, misuse);
    case kVariant:
      return readVariantOption(argument, &given.variantGiven, &given.variant, misuse);
    case kTask:
      return readWordOption(argument, &command->taskFile, misuse);
    case kMethod:
      return readMethodOption(argument, &given.methodGiven, &given.method, misuse);
    // Stands for --operations, the one option of this group without a value. An option newly
    // passed here from readMarkCommand needs its own case, or it would be taken as --operations.
    default:
      given.operations = true;
      return true;
  }
}

// --assignments FILE, --roster FILE: given once, not empty.
bool readFileOption(const Argument& argument, const char** file, Misuse* misuse) {
  // The repeat is looked for first, so a second --roster is "given twice" even when its value is
  // empty.
  if (*file != nullptr) {
    *misuse = {"given twice: ", argument.word};
  } else if (*argument.value == '\0') {
    *misuse = {"this option needs a file: ", argument.word};
  } else {
    *file = argument.value;
  }
  // Compares pointers, not text: they are equal only when the last branch stored this value. After
  // a repeat *file still points to the earlier argument, and after an empty value it is still
  // null.
  return *file == argument.value;
}

// Starts from a fresh command, so nothing read before the mistake reaches the caller.
MarkCommand misused(const char* misuse, const char* argument) {
  MarkCommand command = actionOnly(MarkCommand::Action::Misused);
  command.misuse = misuse;
  command.argument = argument;
  return command;
}

// The forms that --for names, in MarkForm's order after the report.
constexpr std::string_view kFormNames[] = {"csv", "moodle", "blackboard", "gradescope", "canvas"};

// The options of the grade's outputs: --for FORM, --assignment NAME,
// --points N.
bool readGradingOption(const Argument& argument, MarkCommand* command, Misuse* misuse) {
  Grading& grading = command->grading;
  // Tells a repeat by the field having left its starting value. This works for --for because
  // kFormNames has no name for Report, so a form once given always differs from it.
  const bool given = argument.option == kFor      ? command->form != MarkForm::Report
                     : argument.option == kPoints ? grading.points != kUnscaled
                                                  : grading.assignment != nullptr;
  if (given) {
    *misuse = {"given twice: ", argument.word};
    return false;
  }
  if (argument.option == kAssignment) {
    grading.assignment = argument.value;
    return true;
  }
  if (argument.option == kFor) {
    // The whole name must match, case included: "csv" is found, "CSV" and "cs" are not.
    const std::string_view* const end = std::end(kFormNames);
    const std::string_view* const name = std::find(std::begin(kFormNames), end, argument.value);
    if (name == end) {
      *misuse = {"--for takes csv, moodle, blackboard, canvas, gradescope: ", argument.value};
      return false;
    }
    // The 1 added skips Report, which has no name here: "csv" at index 0 becomes Csv (1) and
    // "canvas" at index 4 becomes Canvas (5). A new form must take the same place in both lists.
    command->form = static_cast<MarkForm>(name - std::begin(kFormNames) + 1);
    return true;
  }
  if (!readPoints(argument.value, &grading.points)) {
    *misuse = {"--points takes 0.01 to 10000, two decimals at most: ", argument.value};
    return false;
  }
  return true;
}

// Blackboard finds the column by the ID after " |" at the end of its name.
bool isBlackboardColumn(std::string_view name) {
  // The last " |" counts, so a name may hold others: "A |B |12" has the ID 12.
  const std::size_t bar = name.rfind(" |");
  // Refuses a missing separator, an empty name, a name ending in a blank ("Quiz  |12" with two
  // blanks) and an empty ID. The test for bar == 0 must come before name[bar - 1], which would
  // otherwise read before the text.
  if (bar == std::string_view::npos || bar == 0 || name[bar - 1] == ' ' || bar + 2 == name.size()) {
    return false;
  }
  const std::string_view id = name.substr(bar + 2);
  // True for an empty range too, which is why the empty ID is refused above. "Quiz 1 |123" passes
  // with 123; "Quiz 1 |12a" does not.
  return std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What is wrong with the forms' options together, or null.
const char* formMisuse(const MarkCommand& command) {
  const MarkForm form = command.form;
  // Must come before the next check, which makes a string_view of the name and cannot do so from
  // null.
  if (form == MarkForm::Blackboard && command.grading.assignment == nullptr) {
    return "--for blackboard needs --assignment \"NAME |ID\"";
  }
  if (form == MarkForm::Blackboard && !isBlackboardColumn(command.grading.assignment)) {
    // The blank at the end is a signal as well as spacing: checkedWhole shows the given column
    // after a message that ends in one. Any other message here must end otherwise.
    return "--assignment takes \"NAME |ID\", as Blackboard names it: ";
  }
  if (form == MarkForm::Canvas && command.roster == nullptr) {
    return "--for canvas needs --roster FILE, Canvas's export of the class";
  }
  if (form == MarkForm::Canvas && command.grading.assignment == nullptr) {
    return "--for canvas needs --assignment NAME, the assignment's column";
  }
  if (form != MarkForm::Blackboard && form != MarkForm::Canvas &&
      command.grading.assignment != nullptr) {
    return "--assignment needs --for blackboard or --for canvas";
  }
  // The count includes standard input and wildcards that matched nothing, not only files named.
  if (form == MarkForm::Gradescope && command.sheets > 1) {
    return "--for gradescope takes one sheet a run";
  }
  if (command.grading.byteOrderMark && form == MarkForm::Gradescope) {
    return "--bom does not go with --for gradescope's JSON";
  }
  if (command.grading.byteOrderMark && form == MarkForm::Report) return "--bom needs --csv";
  return nullptr;
}

// What is wrong with the options of a class's files together, or null.
const char* classMisuse(const MarkCommand& command) {
  // --variant and --operations need no test here: checkedWhole has already refused them without
  // --exercise or --task, and neither of those goes with --assignments.
  if (command.assignments != nullptr &&
      (command.given.exercise != 0 || command.given.methodGiven)) {
    return "--assignments takes no --exercise or --method: it sets them";
  }
  if (command.assignments != nullptr && command.taskFile != nullptr) {
    return "--assignments does not go with --task";
  }
  // This also refuses --roster with --task alone, and holds for --for canvas, which needs a roster
  // and so one of these two as well.
  if (command.roster != nullptr && command.assignments == nullptr && command.given.exercise == 0) {
    return "--roster needs --assignments FILE or --exercise N";
  }
  // Standard input cannot be counted on to give its contents a second time.
  if (command.roster != nullptr && command.readsStandardInput) {
    return "--roster reads each sheet twice: give no - for standard input";
  }
  return nullptr;
}

// The command once read, or its misuse: what is wrong with its options
// together.
MarkCommand checkedWhole(MarkCommand command, bool csvGiven) {
  // Comes first, so a command without a sheet is told that, whatever else is wrong with its
  // options together.
  if (command.sheets == 0) return misused("no sheet given", "");
  // Even --csv with --for csv is refused, since the form is then no longer Report.
  if (csvGiven && command.form != MarkForm::Report) {
    return misused("--csv is --for csv: give one of them", "");
  }
  // Has to be settled before formMisuse, which would otherwise still see Report and answer --csv
  // --bom with "--bom needs --csv".
  if (csvGiven) command.form = MarkForm::Csv;
  if (const char* const wrong = formMisuse(command)) {
    const bool showsColumn = wrong[std::string_view(wrong).size() - 1] == ' ';
    return misused(wrong, showsColumn ? command.grading.assignment : "");
  }
  // Together with the next check this keeps --variant from --task too: a variant needs an
  // exercise, and an exercise excludes a task.
  if (command.given.variantGiven && command.given.exercise == 0) {
    return misused("--variant needs --exercise N", "");
  }
  if (command.taskFile != nullptr && command.given.exercise != 0) {
    return misused("--task does not go with --exercise", "");
  }
  if (command.given.operations && command.given.exercise == 0 && command.taskFile == nullptr) {
    return misused("--operations needs --exercise N or --task FILE", "");
  }
  if (command.given.operations && command.given.variantGiven) {
    // The message is split in two, the option's name passed as the argument that follows it.
    return misused("--operations does not go with ", "--variant");
  }
  if (const char* const wrong = classMisuse(command)) return misused(wrong, "");
  return command;
}

}  // namespace

// Stands outside the unnamed namespace because forEachSheet, in the header, reads the arguments
// again by this same table.
const CommandLine kMarkCommandLine{
    kMarkName, "SHEET...",
    "Marks each SHEET, a worksheet of hashprobe-trace --worksheet filled in,\n"
    "against the answer of the exercise or task and the method it names, and\n"
    "reports on each sheet and on the class. A SHEET of - is standard input.\n",
    kOptions, sizeof kOptions / sizeof kOptions[0]};

// Stops at the first argument that is wrong by itself, and leaves the sheets' names unstored: only
// their number is kept, for the checks at the end.
MarkCommand readMarkCommand(const Arguments& arguments) {
  MarkCommand command = actionOnly(MarkCommand::Action::Run);
  Misuse misuse{};
  bool csvGiven = false;
  ArgumentReader reader(kMarkCommandLine, arguments);
  for (Argument argument = reader.next(); argument.kind != Argument::Kind::End;
       argument = reader.next()) {
    // In this switch continue goes on to the next argument, while break leaves only the switch and
    // falls to the one on options below.
    switch (argument.kind) {
      case Argument::Kind::Unknown:
        return misused("unknown option ", argument.word);
      case Argument::Kind::StandardInput:
        command.readsStandardInput = true;
        ++command.sheets;
        continue;
      case Argument::Kind::Operand:
      // A wildcard that matched no file still counts as a sheet, as forEachSheet passes it on too;
      // alone, it does not give "no sheet given".
      case Argument::Kind::NoMatch:
        ++command.sheets;
        continue;
      case Argument::Kind::Option:
      // Listed so that the switch covers this kind; the loop's condition has already ended on it.
      case Argument::Kind::End:
        break;
    }
    switch (argument.option) {
      case kCsv:
        // Kept apart from command.form until all is read, so that checkedWhole can tell --csv from
        // --for csv.
        csvGiven = true;
        break;
      case kBom:
        command.grading.byteOrderMark = true;
        break;
      case kFor:
      case kAssignment:
      case kPoints:
        if (!readGradingOption(argument, &command, &misuse)) {
          return misused(misuse.what, misuse.argument);
        }
        break;
      case kExercise:
      case kVariant:
      case kTask:
      case kMethod:
      case kOperations:
        if (!readMarkedAgainst(argument, &command, &misuse)) {
          return misused(misuse.what, misuse.argument);
        }
        break;
      case kAssignments:
      case kRoster:
        if (!readFileOption(argument,
                            argument.option == kRoster ? &command.roster : &command.assignments,
                            &misuse)) {
          return misused(misuse.what, misuse.argument);
        }
        break;
      case kOutput:
        if (!readOutputOption(argument, &command.output, &misuse)) {
          return misused(misuse.what, misuse.argument);
        }
        break;
      // Returns at once, without checkedWhole, so no sheet is needed and later arguments go
      // unread. A mistake before it still wins: --for x --help is a misuse, --help --for x is
      // help.
      case kHelp:
        return actionOnly(MarkCommand::Action::Help);
      // Stands for kVersion; a new row of the table without a case above would be answered as
      // --version.
      default:
        return actionOnly(MarkCommand::Action::Version);
    }
  }
  return checkedWhole(command, csvGiven);
}

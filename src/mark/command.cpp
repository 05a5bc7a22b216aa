// hashprobe-mark: its command line (see mark/command.h).

#include "mark/command.h"

#include <cstdint>

namespace {

enum Row : std::size_t {
  kCsv,
  kBom,
  kExercise,
  kVariant,
  kMethod,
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

constexpr Option kOptions[] = {
    {"--csv", "",
     "write a row for each sheet, as comma-separated values,\n"
     "for a gradebook, rather than the report",
     false},
    {"--bom", "",
     "with --csv: begin with a UTF-8 byte-order mark, for\n"
     "Excel and LibreOffice, which read the file as\n"
     "Windows-1252 without one",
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
    {"--method", "M",
     "the same for the method, linear or quadratic; a sheet\n"
     "that names no exercise needs both",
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

MarkCommand actionOnly(MarkCommand::Action action) {
  return {action,  false,   false,   {0, false, Probing::Linear, false, 0},
          0,       nullptr, nullptr, nullptr,
          nullptr, nullptr, false};
}

// --assignments FILE, --roster FILE: given once, not empty.
bool readFileOption(const Argument& argument, const char** file, Misuse* misuse) {
  if (*file != nullptr) {
    *misuse = {"given twice: ", argument.word};
  } else if (*argument.value == '\0') {
    *misuse = {"this option needs a file: ", argument.word};
  } else {
    *file = argument.value;
  }
  return *file == argument.value;
}

// What the options given go with, or their misuse: null when none.
const char* misuseTogether(const MarkCommand& command) {
  if (command.sheets == 0) return "no sheet given";
  if (command.byteOrderMark && !command.csv) return "--bom needs --csv";
  if (command.given.variantGiven && command.given.exercise == 0) {
    return "--variant needs --exercise N";
  }
  if (command.assignments != nullptr &&
      (command.given.exercise != 0 || command.given.methodGiven)) {
    return "--assignments takes no --exercise or --method: it sets them";
  }
  if (command.roster != nullptr && command.assignments == nullptr && command.given.exercise == 0) {
    return "--roster needs --assignments FILE or --exercise N";
  }
  if (command.roster != nullptr && command.readsStandardInput) {
    return "--roster reads each sheet twice: give no - for standard input";
  }
  return nullptr;
}

MarkCommand misused(const char* misuse, const char* argument) {
  MarkCommand command = actionOnly(MarkCommand::Action::Misused);
  command.misuse = misuse;
  command.argument = argument;
  return command;
}

}  // namespace

const CommandLine kMarkCommandLine{
    kMarkName, "SHEET...",
    "Marks each SHEET, a worksheet of hashprobe-trace --worksheet filled in,\n"
    "against the answer of the exercise and the method it names, and reports\n"
    "on each sheet and on the class. A SHEET of - is standard input.\n",
    kOptions, sizeof kOptions / sizeof kOptions[0]};

MarkCommand readMarkCommand(const Arguments& arguments) {
  MarkCommand command = actionOnly(MarkCommand::Action::Run);
  Misuse misuse{};
  ArgumentReader reader(kMarkCommandLine, arguments);
  for (Argument argument = reader.next(); argument.kind != Argument::Kind::End;
       argument = reader.next()) {
    switch (argument.kind) {
      case Argument::Kind::Unknown:
        return misused("unknown option ", argument.word);
      case Argument::Kind::StandardInput:
        command.readsStandardInput = true;
        ++command.sheets;
        continue;
      case Argument::Kind::Operand:
      case Argument::Kind::NoMatch:
        ++command.sheets;
        continue;
      case Argument::Kind::Option:
      case Argument::Kind::End:
        break;
    }
    switch (argument.option) {
      case kCsv:
        command.csv = true;
        break;
      case kBom:
        command.byteOrderMark = true;
        break;
      case kExercise:
        if (!readExerciseOption(argument, &command.given.exercise, &misuse)) {
          return misused(misuse.what, misuse.argument);
        }
        break;
      case kVariant:
        if (!readVariantOption(argument, &command.given.variantGiven, &command.given.variant,
                               &misuse)) {
          return misused(misuse.what, misuse.argument);
        }
        break;
      case kMethod:
        if (!readMethodOption(argument, &command.given.methodGiven, &command.given.method,
                              &misuse)) {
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
      case kHelp:
        return actionOnly(MarkCommand::Action::Help);
      default:
        return actionOnly(MarkCommand::Action::Version);
    }
  }
  if (const char* const together = misuseTogether(command)) return misused(together, "");
  return command;
}

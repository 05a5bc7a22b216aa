// hashprobe-mark: its command line (see mark/command.h).

#include "mark/command.h"

#include <cstdint>

namespace {

enum Row : std::size_t {
  kCsv,
  kBom,
  kExercise,
  kVariant,
  kTask,
  kMethod,
  kOutput,
  kHelp,
  kVersion
};

constexpr Option kOptions[] = {
    {"--csv", "",
     "write a row for each sheet, as comma-separated values, for a\n"
     "gradebook, rather than the report",
     false},
    {"--bom", "",
     "with --csv: begin with a UTF-8 byte-order mark, for Excel and\n"
     "LibreOffice, which read the file as Windows-1252 without one",
     false},
    {"--exercise", "N",
     "mark every sheet against exercise N; one that names another\n"
     "is not marked, one that names none is marked against N",
     false},
    {"--variant", "V",
     "with --exercise: the same for its variant V (0 to 999999);\n"
     "without it, each sheet is marked against the variant it names",
     false},
    {"--task", "FILE",
     "mark only sheets of the teacher's own task in FILE, as\n"
     "hashprobe-trace --task FILE wrote them; one of another task\n"
     "or of an exercise is not marked",
     false},
    {"--method", "M",
     "the same for the method, linear or quadratic; a sheet that\n"
     "names no exercise needs both",
     false},
    kOutputOption,
    kHelpOption,
    kVersionOption,
};

MarkCommand actionOnly(MarkCommand::Action action) {
  return {action,  false,   false,  {0, false, Probing::Linear, false, 0, nullptr}, nullptr, 0,
          nullptr, nullptr, nullptr};
}

MarkCommand misused(const char* misuse, const char* argument) {
  MarkCommand command = actionOnly(MarkCommand::Action::Misused);
  command.misuse = misuse;
  command.argument = argument;
  return command;
}

// The misuse of options that do not go together, or null.
const char* misuseOfOptions(const MarkCommand& command) {
  if (command.sheets == 0) return "no sheet given";
  if (command.byteOrderMark && !command.csv) return "--bom needs --csv";
  if (command.given.variantGiven && command.given.exercise == 0) {
    return "--variant needs --exercise N";
  }
  if (command.taskFile != nullptr && command.given.exercise != 0) {
    return "--task does not go with --exercise";
  }
  return nullptr;
}

}  // namespace

const CommandLine kMarkCommandLine{
    kMarkName, "SHEET...",
    "Marks each SHEET, a worksheet of hashprobe-trace --worksheet filled in,\n"
    "against the answer of the exercise or task and the method it names, and\n"
    "reports on each sheet and on the class. A SHEET of - is standard input.\n",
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
      case Argument::Kind::Operand:
      case Argument::Kind::StandardInput:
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
      case kTask:
        if (!readWordOption(argument, &command.taskFile, &misuse)) {
          return misused(misuse.what, misuse.argument);
        }
        break;
      case kMethod:
        if (!readMethodOption(argument, &command.given.methodGiven, &command.given.method,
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
  if (const char* const wrong = misuseOfOptions(command)) return misused(wrong, "");
  return command;
}

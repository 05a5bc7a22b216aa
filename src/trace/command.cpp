// hashprobe-trace: its command line (see trace/command.h).

#include "trace/command.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

enum Row : std::size_t {
  kHtml,
  kPractice,
  kExercise,
  kVariant,
  kMethod,
  kWorksheet,
  kAnswerKey,
  kPaper,
  kOperations,
  kOutput,
  kHelp,
  kVersion
};

constexpr Option kOptions[] = {
    {"--html", "",
     "write the run as a web page (HTML) to look at in a browser;\n"
     "the answers come from FILE, or from a file or a pipe",
     false},
    {"--practice", "", "before every attempt, ask which slot it probes, and check\nthe answer",
     false},
    {"--exercise", "N",
     "take the table size and the keys from exercise N (1 to\n"
     "999999999) rather than from the answers",
     false},
    {"--variant", "V",
     "with --exercise: take them from its variant V (0 to 999999),\n"
     "of equal work, with keys of its own; 0 is the exercise",
     false},
    {"--method", "M",
     "answer every option with method M, linear or quadratic;\n"
     "with --exercise and no --practice, nothing is read: the run\n"
     "is the exercise's worked solution",
     false},
    {"--worksheet", "",
     "with --exercise and --method: write the exercise's sheet,\n"
     "to fill in and mark with hashprobe-mark (--html: to print)",
     false},
    {"--answer-key", "", "the same sheet, filled in", false},
    {"--paper", "SIZE",
     "with --html: the paper that the page is made to print on,\n"
     "a4 or letter (the default)",
     false},
    {"--operations", "",
     "with --method: read a table size, then operations (insert,\n"
     "delete, search) on keys, and show every probe of their\n"
     "searches, deleted keys leaving tombstones",
     false},
    kOutputOption,
    kHelpOption,
    kVersionOption,
};

TraceCommand actionOnly(TraceCommand::Action action) {
  return {action,
          nullptr,
          false,
          false,
          0,
          false,
          0,
          false,
          Probing::Linear,
          TraceCommand::Sheet::None,
          false,
          Paper::Letter,
          nullptr,
          nullptr,
          nullptr,
          false};
}

TraceCommand misused(const char* misuse, const char* argument) {
  TraceCommand command = actionOnly(TraceCommand::Action::Misused);
  command.misuse = misuse;
  command.argument = argument;
  return command;
}

// A command whose options go together, or the misuse of those that do not.
TraceCommand wellFormed(const TraceCommand& command, const char* sheetWord) {
  if (command.paperGiven && !command.page) return misused("--paper needs --html", "");
  if (command.operations) {
    if (!command.methodGiven) return misused("--operations needs --method M", "");
    if (command.practice) return misused("--operations does not go with ", "--practice");
    if (command.sheet != TraceCommand::Sheet::None) {
      return misused("--operations does not go with ", sheetWord);
    }
    if (command.variantGiven) return misused("--operations does not go with ", "--variant");
  }
  if (command.variantGiven && command.exercise == 0) {
    return misused("--variant needs --exercise N", "");
  }
  if (command.sheet != TraceCommand::Sheet::None) {
    if (command.exercise == 0 || !command.methodGiven) {
      return misused(command.sheet == TraceCommand::Sheet::Worksheet
                         ? "--worksheet needs --exercise N and --method M"
                         : "--answer-key needs --exercise N and --method M",
                     "");
    }
    if (command.practice) return misused("--practice does not go with ", sheetWord);
    if (command.file != nullptr) {
      return misused("a sheet is written from no answer file: ", command.file);
    }
  }
  if (command.file != nullptr && isWorkedSolution(command)) {
    return misused("--exercise and --method give every answer; an answer file needs --practice: ",
                   command.file);
  }
  return command;
}

}  // namespace

const CommandLine kTraceCommandLine{
    kTraceName, "[FILE]",
    "Runs the hashprobe dialogue and shows every probe: its arithmetic, its\n"
    "outcome and the table after each key. The answers are read from FILE, or\n"
    "from standard input when FILE is - or not given.\n",
    kOptions, sizeof kOptions / sizeof kOptions[0]};

namespace {

// Takes the option `argument` into the command; false, with the command
// made the misuse, when it cannot be taken, or made --help's or --version's.
bool takeOption(const Argument& argument, TraceCommand& command, const char** sheetWord) {
  Misuse misuse{};
  switch (argument.option) {
    case kHtml:
      command.page = true;
      return true;
    case kPractice:
      command.practice = true;
      return true;
    case kExercise:
      if (readExerciseOption(argument, &command.exercise, &misuse)) return true;
      break;
    case kVariant:
      if (readVariantOption(argument, &command.variantGiven, &command.variant, &misuse)) {
        return true;
      }
      break;
    case kMethod:
      if (readMethodOption(argument, &command.methodGiven, &command.method, &misuse)) return true;
      break;
    case kWorksheet:
    case kAnswerKey:
      if (command.sheet != TraceCommand::Sheet::None) {
        command = misused("one sheet at most: ", argument.word);
        return false;
      }
      command.sheet = argument.option == kWorksheet ? TraceCommand::Sheet::Worksheet
                                                    : TraceCommand::Sheet::AnswerKey;
      *sheetWord = argument.word;
      return true;
    case kPaper:
      if (readPaperOption(argument, &command.paperGiven, &command.paper, &misuse)) return true;
      break;
    case kOperations:
      command.operations = true;
      return true;
    case kOutput:
      if (readOutputOption(argument, &command.output, &misuse)) return true;
      break;
    case kHelp:
      command = actionOnly(TraceCommand::Action::Help);
      return false;
    default:
      command = actionOnly(TraceCommand::Action::Version);
      return false;
  }
  command = misused(misuse.what, misuse.argument);
  return false;
}

}  // namespace

TraceCommand readTraceCommand(const Arguments& arguments) {
  TraceCommand command = actionOnly(TraceCommand::Action::Run);
  bool fileGiven = false;
  const char* sheetWord = nullptr;  // --worksheet or --answer-key, as given
  ArgumentReader reader(kTraceCommandLine, arguments);
  for (Argument argument = reader.next(); argument.kind != Argument::Kind::End;
       argument = reader.next()) {
    if (argument.kind == Argument::Kind::Unknown) return misused("unknown option ", argument.word);
    if (argument.kind == Argument::Kind::Operand || argument.kind == Argument::Kind::NoMatch ||
        argument.kind == Argument::Kind::StandardInput) {
      if (fileGiven) return misused("one answer file at most: ", argument.word);
      fileGiven = true;
      command.file = argument.kind == Argument::Kind::StandardInput ? nullptr : argument.word;
      continue;
    }
    if (!takeOption(argument, command, &sheetWord)) return command;
  }
  return wellFormed(command, sheetWord);
}

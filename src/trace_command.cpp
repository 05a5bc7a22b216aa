// hashprobe-trace: its command line (see trace_command.h).

#include "trace_command.h"

#include <cstdint>

#include "exercise.h"

namespace {

// Turns the program's arguments into one TraceCommand for the caller to act on. The option table
// serves both the usage text and the argument reader, and readTraceCommand walks the arguments
// once, filling in a Run command as it goes. The first fault ends the walk with a Misused command
// that carries its own message, so nothing is printed here.
enum Row : std::size_t { kHtml, kPractice, kExercise, kHelp, kVersion };

// The rows stand in the order of Row, because the switch in readTraceCommand compares an option's
// row with those names; a row added or moved here must be added or moved there too.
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
    {"--help", "", "show this help and exit", true},
    {"--version", "", "show the version and exit", true},
};

// The exercise number that `text` names, or 0 when it names none.
std::int32_t exerciseNumber(const char* text) {
  // Sixty-four bits, because the range check comes before the next digit is added: 999999999 still
  // passes it, and one more digit makes up to 9999999999, too large for 32 bits.
  std::int64_t number = 0;
  for (const char* digit = text; *digit != '\0'; ++digit) {
    if (*digit < '0' || *digit > '9' || number > kLastExercise) return 0;
    number = number * 10 + (*digit - '0');
  }
  // An empty text skips the loop and arrives here as 0, which is below the first exercise.
  return number >= kFirstExercise && number <= kLastExercise ? static_cast<std::int32_t>(number)
                                                             : 0;
}

TraceCommand actionOnly(TraceCommand::Action action) {
  return {action, nullptr, false, false, 0, nullptr, nullptr};
}

TraceCommand misused(const char* misuse, const char* argument) {
  TraceCommand command = actionOnly(TraceCommand::Action::Misused);
  command.misuse = misuse;
  command.argument = argument;
  return command;
}

}  // namespace

const CommandLine kTraceCommandLine{
    kTraceName, "[FILE]",
    "Runs the hashprobe dialogue and shows every probe: its arithmetic, its\n"
    "outcome and the table after each key. The answers are read from FILE, or\n"
    "from standard input when FILE is - or not given.\n",
    kOptions, sizeof kOptions / sizeof kOptions[0]};

TraceCommand readTraceCommand(const Arguments& arguments) {
  TraceCommand command = actionOnly(TraceCommand::Action::Run);
  // Kept apart from command.file, which stays null for "-": judged by the pointer alone, "-
  // answers" would pass as one file.
  bool fileGiven = false;
  ArgumentReader reader(kTraceCommandLine, arguments);
  for (Argument argument = reader.next(); argument.kind != Argument::Kind::End;
       argument = reader.next()) {
    if (argument.kind == Argument::Kind::Unknown) return misused("unknown option ", argument.word);
    if (argument.kind == Argument::Kind::Operand ||
        argument.kind == Argument::Kind::StandardInput) {
      if (fileGiven) return misused("one answer file at most: ", argument.word);
      fileGiven = true;
      command.file = argument.kind == Argument::Kind::Operand ? argument.word : nullptr;
      continue;
    }
    switch (argument.option) {
      case kHtml:
        command.page = true;
        break;
      case kPractice:
        command.practice = true;
        break;
      case kExercise:
        if (command.exercise != 0) return misused("one exercise at most: ", argument.word);
        command.exercise = exerciseNumber(argument.value);
        if (command.exercise == 0) {
          return *argument.value == '\0'
                     ? misused("--exercise takes a whole number from 1 to 999999999", "")
                     : misused("--exercise takes a whole number from 1 to 999999999: ",
                               argument.value);
        }
        break;
      case kHelp:
        return actionOnly(TraceCommand::Action::Help);
      // Only kVersion is left for this branch; a new row without a case of its own would show the
      // version.
      default:
        return actionOnly(TraceCommand::Action::Version);
    }
  }
  return command;
}

// hashprobe-trace: its command line (see command_line.h).

#include "command_line.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "console.h"
#include "exercise.h"
#include "shown.h"

#ifndef HASHPROBE_VERSION
#error "the build defines HASHPROBE_VERSION, the project's version"
#endif

const char kTraceUsage[] =
    "Usage: hashprobe-trace [--html] [--practice] [--exercise N] [FILE]\n"
    "Runs the hashprobe dialogue and shows every probe: its arithmetic, its\n"
    "outcome and the table after each key. The answers are read from FILE, or\n"
    "from standard input when FILE is - or not given.\n"
    "\n"
    "  --html        write the run as a web page (HTML) to look at in a browser;\n"
    "                the answers come from FILE, or from a file or a pipe\n"
    "  --practice    before every attempt, ask which slot it probes, and check\n"
    "                the answer\n"
    "  --exercise N  take the table size and the keys from exercise N (1 to\n"
    "                999999999) rather than from the answers\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n";

const char kTraceVersion[] = "hashprobe-trace " HASHPROBE_VERSION "\n";

namespace {

// The exercise number that `text` names, or 0 when it names none.
std::int32_t exerciseNumber(const char* text) {
  std::int64_t number = 0;
  for (const char* digit = text; *digit != '\0'; ++digit) {
    if (*digit < '0' || *digit > '9' || number > kLastExercise) return 0;
    number = number * 10 + (*digit - '0');
  }
  return number >= kFirstExercise && number <= kLastExercise ? static_cast<std::int32_t>(number)
                                                             : 0;
}

TraceCommand misused(const char* misuse, const char* argument) {
  return {TraceCommand::Action::Misused, nullptr, false, false, 0, misuse, argument};
}

constexpr std::string_view kExercise = "--exercise";

}  // namespace

TraceCommand readTraceCommand(int argc, const char* const* argv) {
  TraceCommand command{TraceCommand::Action::Run, nullptr, false, false, 0, nullptr, nullptr};
  bool optionsEnded = false;
  bool fileGiven = false;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    const std::string_view word(argument);
    const bool isOption = !optionsEnded && word.size() > 1 && word[0] == '-';
    if (isOption && word == "--") {
      optionsEnded = true;
    } else if (isOption && word == "--help") {
      return {TraceCommand::Action::Help, nullptr, false, false, 0, nullptr, nullptr};
    } else if (isOption && word == "--version") {
      return {TraceCommand::Action::Version, nullptr, false, false, 0, nullptr, nullptr};
    } else if (isOption && word == "--html") {
      command.page = true;
    } else if (isOption && word == "--practice") {
      command.practice = true;
    } else if (isOption &&
               (word == kExercise || word.substr(0, kExercise.size() + 1) == "--exercise=")) {
      if (command.exercise != 0) return misused("one exercise at most: ", argument);
      const char* number =
          word == kExercise ? (i + 1 < argc ? argv[++i] : "") : argument + kExercise.size() + 1;
      command.exercise = exerciseNumber(number);
      if (command.exercise == 0) {
        return *number == '\0'
                   ? misused("--exercise takes a whole number from 1 to 999999999", "")
                   : misused("--exercise takes a whole number from 1 to 999999999: ", number);
      }
    } else if (isOption) {
      return misused("unknown option ", argument);
    } else if (fileGiven) {
      return misused("one answer file at most: ", argument);
    } else {
      fileGiven = true;
      command.file = word == "-" && !optionsEnded ? nullptr : argument;
    }
  }
  return command;
}

// The argument is shown as an answer is, so that a control character in it
// cannot drive the terminal; a long one is cut.
void writeMisuse(const char* misuse, const char* argument) {
  constexpr std::string_view kName = "hashprobe-trace: ";
  constexpr std::size_t kArgumentShown = 200;
  char line[kName.size() + 128 + kMostShownPerByte * kArgumentShown + 8];
  char* at = line;
  at = std::copy(kName.begin(), kName.end(), at);
  const std::string_view said(misuse);
  at = std::copy(said.begin(), said.end(), at);
  const std::string_view shown(argument);
  at = formatShown(at, shown.substr(0, kArgumentShown));
  if (shown.size() > kArgumentShown) at = std::copy_n("...", 3, at);
  *at++ = '\n';
  *at = '\0';
  writeStandardError(line);
  writeStandardError(kTraceUsage);
}

// hashprobe-trace: its command line (see command_line.h).

#include "command_line.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "console.h"
#include "shown.h"

#ifndef HASHPROBE_VERSION
#error "the build defines HASHPROBE_VERSION, the project's version"
#endif

const char kTraceUsage[] =
    "Usage: hashprobe-trace [--html] [FILE]\n"
    "Runs the hashprobe dialogue and shows every probe: its arithmetic, its\n"
    "outcome and the table after each key. The answers are read from FILE, or\n"
    "from standard input when FILE is - or not given.\n"
    "\n"
    "  --html     write the run as a web page (HTML) to look at in a browser;\n"
    "             the answers come from FILE, or from a file or a pipe\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

const char kTraceVersion[] = "hashprobe-trace " HASHPROBE_VERSION "\n";

TraceCommand readTraceCommand(int argc, const char* const* argv) {
  TraceCommand command{TraceCommand::Action::Run, nullptr, false, nullptr, nullptr};
  bool optionsEnded = false;
  bool fileGiven = false;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    const bool isOption = !optionsEnded && argument[0] == '-' && argument[1] != '\0';
    if (isOption && std::strcmp(argument, "--") == 0) {
      optionsEnded = true;
    } else if (isOption && std::strcmp(argument, "--help") == 0) {
      return {TraceCommand::Action::Help, nullptr, false, nullptr, nullptr};
    } else if (isOption && std::strcmp(argument, "--version") == 0) {
      return {TraceCommand::Action::Version, nullptr, false, nullptr, nullptr};
    } else if (isOption && std::strcmp(argument, "--html") == 0) {
      command.page = true;
    } else if (isOption) {
      return {TraceCommand::Action::Misused, nullptr, false, "unknown option ", argument};
    } else if (fileGiven) {
      return {TraceCommand::Action::Misused, nullptr, false, "one answer file at most: ", argument};
    } else {
      fileGiven = true;
      command.file = std::strcmp(argument, "-") == 0 && !optionsEnded ? nullptr : argument;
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

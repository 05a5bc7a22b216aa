// hashprobe-trace: its command line (see command_line.h).

#include "command_line.h"

#include <cstring>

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
  TraceCommand command{TraceCommand::Action::Run, nullptr, false};
  bool optionsEnded = false;
  bool fileGiven = false;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    const bool isOption = !optionsEnded && argument[0] == '-' && argument[1] != '\0';
    if (isOption && std::strcmp(argument, "--") == 0) {
      optionsEnded = true;
    } else if (isOption && std::strcmp(argument, "--help") == 0) {
      return {TraceCommand::Action::Help, nullptr, false};
    } else if (isOption && std::strcmp(argument, "--version") == 0) {
      return {TraceCommand::Action::Version, nullptr, false};
    } else if (isOption && std::strcmp(argument, "--html") == 0) {
      command.page = true;
    } else if (isOption || fileGiven) {
      return {TraceCommand::Action::Misused, nullptr, false};
    } else {
      fileGiven = true;
      command.file = std::strcmp(argument, "-") == 0 && !optionsEnded ? nullptr : argument;
    }
  }
  return command;
}

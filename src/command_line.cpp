// hashprobe-trace: its command line (see command_line.h).

#include "command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "console.h"
#include "exercise.h"
#include "shown.h"

#ifndef HASHPROBE_VERSION
#error "the build defines HASHPROBE_VERSION, the project's version"
#endif

// Turns the arguments of hashprobe-trace into a TraceCommand, and writes the error lines for a
// misused command line or a file that cannot be opened. readTraceCommand walks the words once,
// argumentOf names the kind of each, and readExercise may take the following word too, moving the
// caller's index. The first misuse, --help or --version ends the walk, so the words after it are
// not looked at. The result points into the argument strings, which must outlive it.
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
    // Testing the limit before taking the next digit keeps the number small enough for 64 bits,
    // however long the text is. Leading zeros are accepted, so "0042" gives 42, while an empty
    // text leaves 0 and names no exercise.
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

// The number of --exercise N or --exercise=N, the option being argv[*i];
// *i moves past N. False, with the misuse in *command, when there is none.
bool readExercise(int argc, const char* const* argv, int* i, TraceCommand* command) {
  const std::string_view word(argv[*i]);
  // 0 can stand for "not given yet" because exerciseNumber returns 0 only for a text that is
  // refused.
  if (command->exercise != 0) {
    *command = misused("one exercise at most: ", argv[*i]);
    return false;
  }
  // In "--exercise=7" the name takes 10 bytes and the "=" one more, so the number starts at index
  // 11. Without "=", the next word is taken whatever it looks like, even another option; when
  // there is none, the empty text leads to the misuse that quotes no value.
  const char* number = word != kExercise ? argv[*i] + kExercise.size() + 1
                       : *i + 1 < argc   ? argv[++*i]
                                         : "";
  command->exercise = exerciseNumber(number);
  if (command->exercise != 0) return true;
  *command = *number == '\0'
                 ? misused("--exercise takes a whole number from 1 to 999999999", "")
                 : misused("--exercise takes a whole number from 1 to 999999999: ", number);
  return false;
}

}  // namespace

namespace {

enum class Argument { File, EndOfOptions, Help, Version, Page, Practice, Exercise, Unknown };

// What an argument is, once "--" has ended the options or not.
Argument argumentOf(std::string_view word, bool optionsEnded) {
  if (optionsEnded || word.size() < 2 || word[0] != '-') return Argument::File;
  if (word == "--") return Argument::EndOfOptions;
  if (word == "--help") return Argument::Help;
  if (word == "--version") return Argument::Version;
  if (word == "--html") return Argument::Page;
  if (word == "--practice") return Argument::Practice;
  // The "=" is part of the comparison, so "--exercises" stays unknown rather than passing for
  // --exercise.
  if (word == kExercise || word.substr(0, kExercise.size() + 1) == "--exercise=") {
    return Argument::Exercise;
  }
  return Argument::Unknown;
}

}  // namespace

TraceCommand readTraceCommand(const Arguments& arguments) {
  const int argc = arguments.count;
  const char* const* argv = arguments.values;
  TraceCommand command{TraceCommand::Action::Run, nullptr, false, false, 0, nullptr, nullptr};
  bool optionsEnded = false;
  bool fileGiven = false;
  for (int i = 0; i < argc; ++i) {
    const char* argument = argv[i];
    switch (argumentOf(argument, optionsEnded)) {
      case Argument::EndOfOptions:
        optionsEnded = true;
        break;
      case Argument::Help:
        return {TraceCommand::Action::Help, nullptr, false, false, 0, nullptr, nullptr};
      case Argument::Version:
        return {TraceCommand::Action::Version, nullptr, false, false, 0, nullptr, nullptr};
      case Argument::Page:
        command.page = true;
        break;
      case Argument::Practice:
        command.practice = true;
        break;
      case Argument::Exercise:
        // On failure readExercise has already replaced the whole command with the misuse, so it is
        // returned as it is.
        if (!readExercise(argc, argv, &i, &command)) return command;
        break;
      case Argument::Unknown:
        return misused("unknown option ", argument);
      case Argument::File:
        if (fileGiven) return misused("one answer file at most: ", argument);
        fileGiven = true;
        // After "--" a "-" is the name of a file, no longer standard input. Since null also
        // results from a "-" that was given, fileGiven is what catches a second file, as in "-
        // keys.txt".
        command.file = std::string_view(argument) == "-" && !optionsEnded ? nullptr : argument;
        break;
    }
  }
  return command;
}

// The argument is shown as an answer is, so that a control character in it
// cannot drive the terminal; a long one is cut.
void writeMisuse(const char* misuse, const char* argument) {
  constexpr std::string_view kName = "hashprobe-trace: ";
  constexpr std::size_t kArgumentShown = 200;
  // The misuse is copied whole into the 128 bytes set aside for it, so its text must stay within
  // them. The last 8 bytes hold "...", the newline and the NUL.
  char line[kName.size() + 128 + kMostShownPerByte * kArgumentShown + 8];
  char* at = line;
  at = std::copy(kName.begin(), kName.end(), at);
  const std::string_view said(misuse);
  at = std::copy(said.begin(), said.end(), at);
  const std::string_view shown(argument);
  // The cut comes before the formatting because one byte may be shown as several, up to
  // kMostShownPerByte; the buffer is sized for 200 bytes of input, not of output.
  at = formatShown(at, shown.substr(0, kArgumentShown));
  if (shown.size() > kArgumentShown) at = std::copy_n("...", 3, at);
  *at++ = '\n';
  *at = '\0';
  writeStandardError(line);
  writeStandardError(kTraceUsage);
}

void writeCannotOpen(const char* name, int error) {
  constexpr std::string_view kStart = "hashprobe-trace: cannot open ";
  constexpr std::size_t kNameShown = 200;
  const char* const reason = error == EISDIR ? "it is a folder" : std::strerror(error);
  // The final 160 bytes take ": ", up to 150 bytes of the reason, the full stop, the newline and
  // the NUL, 155 at most.
  char line[kStart.size() + kMostShownPerByte * kNameShown + 3 + 160];
  char* at = std::copy(kStart.begin(), kStart.end(), line);
  at = formatShownCut(at, name, kNameShown);
  *at++ = ':';
  *at++ = ' ';
  const std::string_view said = std::string_view(reason).substr(0, 150);
  at = std::copy(said.begin(), said.end(), at);
  *at++ = '.';
  *at++ = '\n';
  *at = '\0';
  writeStandardError(line);
}

// hashprobe-trace: its command line, `hashprobe-trace [--html] [--practice]
// [--exercise N] [FILE]`, and the usage that explains it.

#ifndef HASHPROBE_COMMAND_LINE_H
#define HASHPROBE_COMMAND_LINE_H

#include <cstdint>

#include "console.h"

struct TraceCommand {
  enum class Action { Run, Help, Version, Misused };
  Action action;
  const char* file;       // null: standard input, as for "-"
  bool page;              // --html: write the lesson page instead of the trace
  bool practice;          // --practice: ask for the slot of every attempt
  std::int32_t exercise;  // --exercise N: the table of exercise N, or 0: from the input
  // When misused: what was wrong, as the line before the usage says it,
  // and the argument it was said of.
  const char* misuse;
  const char* argument;
};

// Reads the arguments after the program's name. "--" ends the options, so
// that a file whose name begins with "-" can be given after it.
TraceCommand readTraceCommand(const Arguments& arguments);

// The line that says a FILE cannot be opened, for the system's `error`,
// with the name shown as answers are: "hashprobe-trace: cannot open NAME:
// REASON.", REASON "it is a folder" for a folder.
void writeCannotOpen(const char* name, int error);

// What was wrong with a command line, in one line, then the usage, on
// standard error: for a misused command line, or for `misuse` and
// `argument` when the command line was well formed but cannot be run.
void writeMisuse(const char* misuse, const char* argument);

// The usage, which --help writes on standard output and a misuse on
// standard error.
extern const char kTraceUsage[];

// What --version writes.
extern const char kTraceVersion[];

#endif

// hashprobe-trace: its command line, `hashprobe-trace [--html] [--practice]
// [--exercise N] [FILE]`, read by its table of options.

#ifndef HASHPROBE_TRACE_COMMAND_H
#define HASHPROBE_TRACE_COMMAND_H

#include <cstdint>

#include "command_line.h"
#include "console.h"

// The trace's table, whose usage --help writes.
extern const CommandLine kTraceCommandLine;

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

// Reads the arguments after the program's name.
TraceCommand readTraceCommand(const Arguments& arguments);

#endif

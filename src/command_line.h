// hashprobe-trace: its command line, `hashprobe-trace [--html] [FILE]`, and
// the usage that explains it.

#ifndef HASHPROBE_COMMAND_LINE_H
#define HASHPROBE_COMMAND_LINE_H

struct TraceCommand {
  enum class Action { Run, Help, Version, Misused };
  Action action;
  const char* file;  // null: standard input, as for "-"
  bool page;         // --html: write the lesson page instead of the trace
};

// Reads the arguments after the program's name. "--" ends the options, so
// that a file whose name begins with "-" can be given after it.
TraceCommand readTraceCommand(int argc, const char* const* argv);

// The usage, which --help writes on standard output and a misuse on
// standard error.
extern const char kTraceUsage[];

// What --version writes.
extern const char kTraceVersion[];

#endif

// hashprobe-mark: its command line, `hashprobe-mark [--csv] [--exercise N]
// [--method M] SHEET...`, read by its table of options.

#ifndef HASHPROBE_MARK_COMMAND_H
#define HASHPROBE_MARK_COMMAND_H

#include "command_line.h"
#include "console.h"
#include "marking.h"

extern const CommandLine kMarkCommandLine;

struct MarkCommand {
  enum class Action { Run, Help, Version, Misused };
  Action action;
  bool csv;            // --csv: a row for each sheet, for a gradebook, not the report
  MarkingGiven given;  // --exercise N, --method M
  // The sheets' names, in the order given, "-" for standard input:
  // sheets[0, sheetCount), which point into the command line.
  const char* const* sheets;
  int sheetCount;
  const char* misuse;
  const char* argument;
};

// Reads the arguments after the program's name. The sheets' names are
// gathered in `names`, which has room for arguments.count of them.
MarkCommand readMarkCommand(const Arguments& arguments, const char** names);

#endif

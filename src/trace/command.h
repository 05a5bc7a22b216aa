// hashprobe-trace: its command line, `hashprobe-trace [--html] [--practice]
// [--exercise N] [--variant V] [--method M] [--worksheet] [--answer-key]
// [--paper SIZE] [--operations] [--task FILE] [-o FILE] [FILE]`, and for a class set
// `--roster FILE [--id COLUMN] --set NAME --like N [--out FOLDER]`, read by
// its table of options.

#ifndef HASHPROBE_TRACE_COMMAND_H
#define HASHPROBE_TRACE_COMMAND_H

#include <cstdint>

#include "core/command_line.h"
#include "core/console.h"
#include "core/dialogue.h"

// The trace's table, whose usage --help writes.
extern const CommandLine kTraceCommandLine;

struct TraceCommand {
  using Action = CommandAction;
  Action action;
  const char* file;       // null: standard input, as for "-"
  bool page;              // --html: write the lesson page instead of the trace
  bool practice;          // --practice: ask for the slot of every attempt
  std::int32_t exercise;  // --exercise N: the table of exercise N, or 0: from the input
  bool variantGiven;      // --variant V, with --exercise: the table of its variant V,
  std::int32_t variant;   // V, or 0: the exercise itself
  bool methodGiven;       // --method M: every option answered with
  Probing method;         // this method's number
  // --worksheet or --answer-key: write the exercise's sheet, to be filled
  // in, or filled in, instead of running the dialogue.
  enum class Sheet { None, Worksheet, AnswerKey };
  Sheet sheet;
  bool paperGiven;  // --paper SIZE, with --html: the page is made to print on
  Paper paper;      // this paper, Letter unless it is given
  // When misused: what was wrong, as the line before the usage says it,
  // and the argument it was said of.
  const char* misuse;
  const char* argument;
  const char* output;  // -o FILE: where the output goes; null: standard output
  bool operations;     // --operations: inserts, deletes and searches, by the method given
  // --task FILE, with --worksheet, --answer-key or --practice: a teacher's
  // own task (sheet/task.h) in place of an exercise; null: none.
  const char* task;
  // A class set, with --worksheet or --answer-key: a sheet for each student
  // of the roster (null: no class set), each of their own variant of
  // exercise `like`, drawn from the set's name and their identifier.
  struct ClassSet {
    const char* roster;    // --roster FILE
    const char* idColumn;  // --id COLUMN; null: the roster's first identifier column
    const char* name;      // --set NAME
    std::int32_t like;     // --like N: exercise N, 0 until given
    const char* folder;    // --out FOLDER: the text sheets and assignments.csv; null: none
  };
  ClassSet classSet;
};

// Whether the command runs the exercise's worked solution: every answer is
// given, and nothing is read.
inline bool isWorkedSolution(const TraceCommand& command) {
  return command.exercise > 0 && command.methodGiven && !command.practice;
}

// Reads the arguments after the program's name.
TraceCommand readTraceCommand(const Arguments& arguments);

#endif

// hashprobe-mark: its command line, `hashprobe-mark [--csv | --for FORM]
// [--assignment NAME] [--bom] [--points N] [--exercise N] [--variant V]
// [--task FILE] [--method M] [--operations] [--assignments FILE]
// [--roster FILE] [-o FILE] SHEET...`, read by its table of options.

#ifndef HASHPROBE_MARK_COMMAND_H
#define HASHPROBE_MARK_COMMAND_H

#include "core/command_line.h"
#include "core/console.h"
#include "mark/grade.h"
#include "mark/marking.h"

extern const CommandLine kMarkCommandLine;

// The outputs: the report, --csv (the same as --for csv), and --for FORM.
enum class MarkForm { Report, Csv, Moodle, Blackboard, Gradescope, Canvas };

struct MarkCommand {
  using Action = CommandAction;
  Action action;
  MarkForm form;         // --csv, --for FORM: a gradebook's form, not the report
  Grading grading;       // --points N, --bom, --assignment NAME
  MarkingGiven given;    // --exercise N, --method M; readClassFiles adds the files
  const char* taskFile;  // --task FILE; null: none
  int sheets;            // how many the command line names; forEachSheet gives them
  const char* misuse;
  const char* argument;
  const char* output;       // -o FILE: where the report or the CSV goes; null: standard output
  const char* assignments;  // --assignments FILE: each student's exercise; null: none
  const char* roster;       // --roster FILE: the class whose sheets these are; null: none
  bool readsStandardInput;  // a SHEET is -
};

// Reads the arguments after the program's name.
MarkCommand readMarkCommand(const Arguments& arguments);

// Calls `mark` with each sheet that the command line gives, in its order,
// as the Argument that names it: an Operand names a file, StandardInput
// standard input (as "-"), a NoMatch a wildcard that matched no file. The
// arguments are read again, so that nothing is kept of them, however many.
template <typename Mark>
void forEachSheet(const Arguments& arguments, Mark mark) {
  ArgumentReader reader(kMarkCommandLine, arguments);
  for (Argument argument = reader.next(); argument.kind != Argument::Kind::End;
       argument = reader.next()) {
    if (argument.kind == Argument::Kind::Operand || argument.kind == Argument::Kind::NoMatch ||
        argument.kind == Argument::Kind::StandardInput) {
      mark(argument);
    }
  }
}

#endif

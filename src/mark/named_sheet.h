// hashprobe-mark: a sheet as the command line names it (see forEachSheet in
// mark/command.h): the file opened and marked, and the line on standard
// error for a sheet that is not marked.

#ifndef HASHPROBE_MARK_NAMED_SHEET_H
#define HASHPROBE_MARK_NAMED_SHEET_H

#include "core/command_line.h"
#include "core/output.h"
#include "mark/marking.h"
#include "mark/sheet_mark.h"

// Marks the sheet that `sheet` names into `mark`: a file, standard input,
// or a wildcard that matched no file, which cannot be opened.
void markNamed(const Argument& sheet, const MarkingGiven& given, SheetMark& mark);

// The one line on standard error for a sheet that is not marked, `name` as
// the command line gives it, after the report so far in `output`, so that
// a terminal shows them in their order.
void sayNotMarked(Output& output, const char* name, const SheetMark& mark);

#endif

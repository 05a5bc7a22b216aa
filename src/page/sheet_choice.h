// hashprobe-trace --worksheet, --answer-key: the sheet that the command
// line asks for, of an exercise or of an operations exercise, as text or
// as a page to print.

#ifndef HASHPROBE_PAGE_SHEET_CHOICE_H
#define HASHPROBE_PAGE_SHEET_CHOICE_H

#include "core/output.h"
#include "trace/command.h"

// The sheet of `command`, which asks for one. Sets tsize to its table size.
void writeSheetOf(Output& output, const TraceCommand& command);

#endif

// hashprobe-trace --worksheet, --answer-key: the sheet that the command
// asks for, of an exercise or of a teacher's own task (--task FILE), as
// text or as a page to print, written to standard output or to -o FILE.

#ifndef HASHPROBE_PAGE_SHEET_COMMAND_H
#define HASHPROBE_PAGE_SHEET_COMMAND_H

#include "trace/command.h"

// Writes the sheet. Returns the exit status: 0, 1 when it could not be
// written, or 2 when --task FILE's task cannot be used, and nothing is
// written.
int runSheetCommand(const TraceCommand& command);

#endif

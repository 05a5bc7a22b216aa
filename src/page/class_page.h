// hashprobe-trace --worksheet --roster FILE ... --html: a class set as one
// page to print, a sheet for each student in the roster's order, each on
// its own sheet of paper, with the student's name and identifier and the
// set's name on it (see trace/class_set.h).

#ifndef HASHPROBE_PAGE_CLASS_PAGE_H
#define HASHPROBE_PAGE_CLASS_PAGE_H

#include "core/output.h"
#include "trace/class_set.h"
#include "trace/command.h"

// The page, a ClassPageWriter.
void writeClassPage(Output& output, const TraceCommand& command, const ClassSetDrawn& drawn);

#endif

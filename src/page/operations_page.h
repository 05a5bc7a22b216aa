// hashprobe-trace --operations --method M --html: the page of an
// operations run (trace/operations_run.h), one self-contained HTML5 page to
// look at in a browser, offline, or to print, written from the run's
// record once the run is over, as the lesson page is from the dialogue's.

#ifndef HASHPROBE_PAGE_OPERATIONS_PAGE_H
#define HASHPROBE_PAGE_OPERATIONS_PAGE_H

#include "core/console.h"
#include "trace/command.h"

// The page's styles after the lesson page's, which the build takes from
// page/operations.css: the tombstone's box, on screen and printed.
extern const char kOperationsStyle[];

// Runs the operations of `command` (--operations --html) with their own
// text going nowhere, read from its file (null: standard input), or taken
// from its operations exercise, which reads nothing; then writes the
// page: each operation a section with its probes, each drawn on the table
// as the search found it, its outcome and the table after it (the first
// and latest kOperationsKept in full, and how many are left out between),
// and the run's totals, or where its input ended. Returns the run's exit
// status, or 1 when the page could not be written.
int runOperationsPage(const Console& console, const TraceCommand& command);

#endif

// hashprobe-trace: the dialogue of hashprobe, showing every probe.

#ifndef HASHPROBE_TRACE_H
#define HASHPROBE_TRACE_H

#include "console.h"

// Runs hashprobe's dialogue, byte for byte, with whole lines of its own added:
// after every attempt its arithmetic and outcome, after every key stored a
// picture of the table, and after the listing a summary of what a search for
// each key would find. When the input is no terminal, every answer taken is
// echoed after its prompt, and answers left over at the end are counted.
// Returns the dialogue's exit status.
int runTrace(const Console& console);

#endif

// hashprobe-trace --html: the page's sections after the listing: the final
// table, where a search for each key stops, the totals and the load factor,
// practice's tally, the same keys placed by each method alone beside the
// user's table, and the answers left over.

#ifndef HASHPROBE_PAGE_LESSON_TABLE_H
#define HASHPROBE_PAGE_LESSON_TABLE_H

#include "core/output.h"
#include "trace/record.h"

// Writes the sections "final", "summary", "linear-only" and
// "quadratic-only", and "leftovers" when answers were left over or could
// not be read. The run's table comes from an exercise when `exerciseGiven`.
void writeFinishedTable(Output& output, const RunRecord& record, bool exerciseGiven);

// In practice: "Practice: your slots: 4 of 6 right." (or "so far", when the
// run ended early), then where the first wrong ones were, each kind of
// mistake, and how often the rule was asked for.
void writeTally(Output& output, const RunRecord& record, bool soFar);

// In practice: where the first wrong slots were, as items of a list, each a
// link to its attempt (or to the attempts not shown, when it is one of
// them), and how many more.
void putWrongSlots(Output& output, const RunRecord& record);

#endif

// hashprobe-trace --worksheet --operations, --answer-key --operations: the
// sheet of an operations task as text, in the format of
// sheet/operations_format.h: notes that say what to write, then the
// sheet's lines, empty after their colons, or, as the answer key, filled
// in.

#ifndef HASHPROBE_SHEET_OPERATIONS_SHEET_H
#define HASHPROBE_SHEET_OPERATIONS_SHEET_H

#include <string_view>

#include "core/output.h"
#include "sheet/operations_format.h"

// What to write for an operation, "write the slots that its search probes,
// ...", and for the table, as both the text sheet and the printed one say
// it.
extern const std::string_view kOperationsToWrite;
extern const std::string_view kOperationsTableToWrite;

// The sheet of `task`, its lines within kWidth columns, or, with
// `filledIn`, the answer key, which hashprobe-mark gives full marks. Sets
// tsize to the task's table size.
void writeOperationsSheet(Output& output, const OperationsTask& task, bool filledIn);

#endif

// hashprobe-trace --worksheet --operations --html, --answer-key
// --operations --html: the sheet of an operations task as a page to print
// and fill in by hand, or filled in: the task, the rule, a row of boxes for
// each operation, one for each attempt its search can make, under columns
// headed a0, a1, ... below the word "attempt", and one for what came of it;
// then the table after the last operation as its numbered slots, "x" for a
// tombstone and "-" for an empty one, as the text sheet has them. It
// prints on one sheet of Letter or A4, with the insert-only sheet's styles
// (page/sheet.css) and a few of its own, and reads the same without colour.

#ifndef HASHPROBE_PAGE_OPERATIONS_SHEET_PAGE_H
#define HASHPROBE_PAGE_OPERATIONS_SHEET_PAGE_H

#include "core/output.h"
#include "page/html.h"
#include "sheet/operations_format.h"

// The page of `task`, made to print on `paper`. Sets tsize to its size.
void writeOperationsSheetPage(Output& output, const OperationsTask& task, bool filledIn,
                              Paper paper);

// The styles it adds to the sheet's, which the build takes from
// page/operations_sheet.css.
extern const char kOperationsSheetStyle[];

#endif

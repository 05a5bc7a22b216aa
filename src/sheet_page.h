// hashprobe-trace --worksheet --html, --answer-key --html: the sheet of an
// exercise as a page to print and fill in by hand, or filled in: the task,
// the rule, a row of boxes for each key's attempts, and the table as its
// numbered slots. It prints on one sheet of Letter or A4, and reads the
// same without colour.

#ifndef HASHPROBE_SHEET_PAGE_H
#define HASHPROBE_SHEET_PAGE_H

#include <cstdint>

#include "dialogue.h"
#include "output.h"

// Sets tsize to the exercise's table size.
void writeSheetPage(Output& output, std::int32_t exercise, Probing method, bool filledIn);

// The sheet page's styles, which the build takes from sheet.css.
extern const char kSheetStyle[];

#endif

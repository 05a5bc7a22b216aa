// hashprobe-mark --csv: a row for each sheet given, as a gradebook imports
// it (RFC 4180: a header row, commas, CRLF, a field that holds a comma, a
// quote or a line break in quotes, quotes doubled), and as every
// spreadsheet reads it alike: a field that holds a semicolon or a tab is
// quoted too. Text from a sheet, and a file's name, is shown by the rule
// (see core/shown.h), and a field that a spreadsheet would run as a formula, one
// that begins with =, +, -, @, a tab or a CR, has a ' before it, and so has
// each piece of a field after a semicolon or a tab that begins so.

#ifndef HASHPROBE_MARK_CSV_H
#define HASHPROBE_MARK_CSV_H

#include <string_view>

#include "core/output.h"
#include "mark/marking.h"

// The header row, after a UTF-8 byte-order mark with `byteOrderMark`, by
// which spreadsheets that would read the file as Windows-1252 know it.
void writeCsvHeader(Output& output, bool byteOrderMark);
void writeCsvRow(Output& output, std::string_view file, const SheetMark& mark);

#endif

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
#include "mark/grade.h"
#include "mark/marking.h"

// The header row, after a UTF-8 byte-order mark with --bom, by which
// spreadsheets that would read the file as Windows-1252 know it.
void writeCsvHeader(Output& output, const Grading& grading);
// A sheet's row, its score, max_score and percent (see mark/grade.h) blank
// when it is not marked. True: every sheet has its row.
bool writeCsvRow(Output& output, std::string_view file, const SheetMark& mark,
                 const Grading& grading);

// A field, the first of its row or after a comma, as the rule above has
// it, for every form that a spreadsheet may open; in quotes with
// `alwaysQuoted`, for an importer that wants every field in them.
void putField(Output& output, std::string_view text, bool first = false, bool alwaysQuoted = false);
// The report's mistake lines for a sheet, "; " between them: its feedback.
std::string_view feedbackOf(const SheetMark& mark);

#endif

// hashprobe-mark: its outputs, the report and each gradebook's form, as
// the one loop over the sheets writes them.

#ifndef HASHPROBE_MARK_MARK_OUTPUTS_H
#define HASHPROBE_MARK_MARK_OUTPUTS_H

#include <string_view>

#include "core/output.h"
#include "mark/command.h"
#include "mark/grade.h"
#include "mark/report.h"
#include "mark/sheet_mark.h"

// The output, the report or a gradebook's form: what it writes before the first
// sheet, for each sheet, and after the last; `binary`: its line ends are
// its own, "\r\n" everywhere, and standard output leaves them as they are.
// A sheet's writer returns false for a sheet that it could give no row,
// which makes the status 1.
struct MarkOutput {
  bool binary;
  void (*begin)(Output& output, const Grading& grading);
  bool (*sheet)(Output& output, std::string_view file, const SheetMark& mark,
                const Grading& grading);
  void (*end)(Output& output, const ClassTally& tally);
};

const MarkOutput& markOutputOf(MarkForm form);

#endif

// hashprobe-mark: its outputs (see mark/mark_outputs.h).

#include "mark/mark_outputs.h"

#include "mark/canvas_form.h"
#include "mark/csv.h"
#include "mark/grade_forms.h"

namespace {

// Maps each MarkForm to the functions that write its output. A form with nothing to write before
// the first sheet or after the last has an empty function there, so the table holds no null
// pointer.
void nothingFirst(Output& /*output*/, const Grading& /*grading*/) {}
void nothingAtEnd(Output& /*output*/, const ClassTally& /*tally*/) {}

// In MarkForm's order.
constexpr MarkOutput kOutputs[] = {
    {false, nothingFirst, reportSheet, reportClass},
    {true, writeCsvHeader, writeCsvRow, nothingAtEnd},
    {true, writeMoodleHeader, writeMoodleRow, nothingAtEnd},
    {true, writeBlackboardHeader, writeBlackboardRow, nothingAtEnd},
    {true, nothingFirst, writeGradescope, nothingAtEnd},
    {true, beginCanvas, takeCanvasGrade, writeCanvas},
};

}  // namespace

// The form's value is the index, unchecked: a new form needs its row at the same place.
const MarkOutput& markOutputOf(MarkForm form) { return kOutputs[static_cast<int>(form)]; }

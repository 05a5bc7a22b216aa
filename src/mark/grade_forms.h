// hashprobe-mark --for moodle, --for blackboard, --for gradescope: the
// grade (see mark/grade.h) in the form that each gradebook imports.
//
// Moodle and Blackboard find a student by an identifier, the sheet's
// `student:`: a row for each sheet that has a grade and one, in the order
// given, and none for any other sheet, which is said on standard error and
// makes the status 1, so that no row without an identifier reaches the
// importer. Their fields are CSV's (see mark/csv.h), a formula's ' among
// them: no roster's identifier begins with =, +, -, @, a tab or a CR.
//
// Gradescope runs one submission at a time: one sheet, its results.json.

#ifndef HASHPROBE_MARK_GRADE_FORMS_H
#define HASHPROBE_MARK_GRADE_FORMS_H

#include <string_view>

#include "core/output.h"
#include "mark/grade.h"
#include "mark/sheet_mark.h"

// Moodle's grade import, "CSV file": the columns identifier, grade and
// feedback, which the teacher maps to the user's identifier, the grade
// item and its feedback.
void writeMoodleHeader(Output& output, const Grading& grading);
bool writeMoodleRow(Output& output, std::string_view file, const SheetMark& mark,
                    const Grading& grading);

// Blackboard Learn's offline grade upload: the columns Username and
// --assignment's "NAME |ID", every field in double quotes.
void writeBlackboardHeader(Output& output, const Grading& grading);
bool writeBlackboardRow(Output& output, std::string_view file, const SheetMark& mark,
                        const Grading& grading);

// Gradescope's autograder results.json: "score", "output" with what is
// said of the sheet but of its keys and its table, and "tests", one for
// each key, in the exercise's order, and one for the table, each with its
// name, score, max_score and output (its mistakes, or "no line"); the
// tests' scores, scaled each as the whole is, sum to "score". A sheet not
// marked scores 0, with no test, its output why.
bool writeGradescope(Output& output, std::string_view file, const SheetMark& mark,
                     const Grading& grading);

#endif

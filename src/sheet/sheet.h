// hashprobe: the sheet on which a student hands in an exercise set with one
// method, and the words of its format, which hashprobe-trace writes and
// hashprobe-mark reads.
//
// A sheet is plain text, as any editor saves it; a word that begins with #
// starts a note that runs to the end of its line. One line, wherever it
// stands, names the exercise and the method, its words in any case:
//
//   exercise 17 linear
//   student: Ada Lovelace
//   48: 9
//   70: 5 6
//   table: - - 48 ...
//
// Then, in any order, the student's name or ID as the teacher's roster has
// it, after "student:"; a line for each key, the key, a colon, and the slots
// its attempts probe, in order, the last where it is stored, or, for a key
// that quadratic probing cannot place, the slots up to the attempt after
// which every slot it reaches has been tried, then "none"; and the finished
// table after "table:", slot 0 first, a key or "-" for each slot (or any
// of the other ways in which people write an empty one).

#ifndef HASHPROBE_SHEET_SHEET_H
#define HASHPROBE_SHEET_SHEET_H

#include <cstdint>
#include <string_view>

#include "core/dialogue.h"
#include "core/output.h"
#include "core/probing.h"

/*** The format's words ***/

constexpr std::string_view kSheetExercise = "exercise";
constexpr std::string_view kSheetStudent = "student:";
constexpr std::string_view kSheetTable = "table:";
constexpr std::string_view kSheetNone = "none";  // a key left out
constexpr std::string_view kSheetEmpty = "-";    // an empty slot of the table
// Every word that stands for an empty slot: "-", the en dash and the em
// dash (the printed worksheet shows an en dash), "_", and "-1", which
// hashprobe's own listing prints.
constexpr std::string_view kSheetEmptyWords[] = {kSheetEmpty, "\xE2\x80\x93", "\xE2\x80\x94", "_",
                                                 "-1"};

/*** Writing it ***/

// An exercise set with one method, and its answer. Sets tsize to the
// exercise's table size.
struct SetExercise {
  GivenAnswers given;
  Solution answer;
};
SetExercise setExercise(std::int32_t exercise, Probing method);

// The sheet of `exercise`, set with `method`, its lines within kWidth
// columns: notes that say what to write, then the sheet's lines, empty
// after their colons, or, with `filledIn`, the answer key, which
// hashprobe-mark gives full marks. Sets tsize to the exercise's table size.
void writeSheet(Output& output, std::int32_t exercise, Probing method, bool filledIn);

#endif

// hashprobe: the sheet on which a student hands in an exercise set with one
// method, in the format that hashprobe-trace writes and hashprobe-mark
// reads: its words, the line that names its exercise, what it tells a
// student to write, and what each of its lines is and says.
//
// A sheet is plain text, as any editor saves it; a word that begins with #
// starts a note that runs to the end of its line. One line, wherever it
// stands, names the exercise and the method, and, for a variant but 0,
// "variant" and its number after them ("exercise 17 linear variant 5"),
// its words in any case:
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
//
// What a line is, and what it says, is told by its words alone, before the
// exercise it is marked against is known.

#ifndef HASHPROBE_SHEET_FORMAT_H
#define HASHPROBE_SHEET_FORMAT_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/dialogue.h"
#include "core/explain.h"
#include "core/hashtable.h"
#include "sheet/reader.h"
#include "sheet/task.h"

/*** Its words ***/

constexpr std::string_view kSheetExercise = "exercise";
constexpr std::string_view kSheetVariant = "variant";
constexpr std::string_view kSheetOperationsWord = "operations";  // an operations sheet's
constexpr std::string_view kSheetStudent = "student:";
constexpr std::string_view kSheetTable = "table:";
constexpr std::string_view kSheetNone = "none";  // a key left out
constexpr std::string_view kSheetEmpty = "-";    // an empty slot of the table
// Every word that stands for an empty slot: "-", the en dash and the em
// dash (the printed worksheet shows an en dash), "_", and "-1", which
// hashprobe's own listing prints.
constexpr std::string_view kSheetEmptyWords[] = {kSheetEmpty, "\xE2\x80\x93", "\xE2\x80\x94", "_",
                                                 "-1"};

/*** The exercise's line ***/

// The line's form, as a sheet that lacks it is told.
constexpr std::string_view kExerciseLineForm = "exercise N METHOD";

// "exercise 17 linear", which names the sheet's exercise and its method,
// or, for its variant 5, "exercise 17 linear variant 5".
Sentence exerciseLine(std::int32_t exercise, std::int32_t variant, Probing method);

// The exercise's variant that the line names, set with its method, as
// values: its table size, its keys and every option given. Its answer is
// what solve() works out for a table of its size, which whoever works it
// out sets tsize to.
GivenAnswers exerciseSet(std::int32_t exercise, std::int32_t variant, Probing method);

/*** What it tells a student ***/

// A piece of what both sheets tell a student, which the text sheet writes
// as it is and the printed sheet marks up by its kind: words, a name that
// stands for a number ("K", "i"), a word to be written on the sheet
// ("none"), or the table's size, which stands in its place.
struct TextPiece {
  enum class Kind { Words, Name, SheetWord, Size };
  Kind kind;
  std::string_view text;  // nothing for a Size
};

// The pieces of one text, in order.
class TextPieces {
 public:
  TextPieces& operator<<(const TextPiece& piece);
  [[nodiscard]] const TextPiece* begin() const { return pieces_; }
  [[nodiscard]] const TextPiece* end() const { return pieces_ + count_; }

 private:
  // pieces_[0, count_): room for the longest text; one past it would be a
  // fault in this program, which then stops rather than cut the text.
  TextPiece pieces_[16] = {};
  std::size_t count_ = 0;
};

// The rule of `method`'s attempts: "The home slot of key K is K % 13;
// attempt i probes (home + i*i) % 13".
TextPieces probingRule(Probing method);

// What to write for a key's attempts: "write the slots that its attempts
// probe, in order, the last where it is stored", and, by quadratic
// probing, ", or, for a key that quadratic probing cannot place, the slots
// until every slot it can reach has been tried, then none".
TextPieces attemptsToWrite(Probing method);

/*** What a line is ***/

// "exercise N METHOD", or "exercise N METHOD variant V", its words in any
// case; `wordsAfter` words follow it on its line, a mark stuck to METHOD
// counted as one ("linear." is linear, then "."), and `firstAfter` is the
// first of them.
struct ExerciseNamed {
  std::int32_t exercise;
  std::int32_t variant;  // 0 when the line names none
  Probing method;
  // "operations" after the method, a sheet of operations
  // (sheet/operations_format.h), which names no variant
  bool operations;
  std::size_t wordsAfter;
  std::string_view firstAfter;
};

struct LineRead {
  enum class Kind {
    Exercise,        // `named`
    ExerciseUnread,  // it begins with the word "exercise", but names no exercise and method
    Task,            // `task`, set with `named.method` (sheet/task.h)
    TaskUnread,      // it begins with the word "task", but names no task
    Student,         // "student: NAME"
    Key,             // "KEY: SLOT...", for `key`
    Table,           // "table: KEY..."
    Other,           // none of a sheet's lines
  };
  Kind kind;
  std::int32_t key;
  ExerciseNamed named;
  Task task;
};

// What `line`, which is not longer than what is kept of a line, is.
LineRead whatLineIs(const SheetLine& line);

/*** What a line says ***/

// The name or ID that a student's line gives after its colon, blanks at
// either end left out.
std::string_view studentName(const SheetLine& line);

// The most of a word from the sheet that a mistake shows.
constexpr std::size_t kWordShown = 16;

// A word after a colon, as marking needs it: what it is, and its first
// bytes, one more than a mistake shows, so that a word cut is known to be.
struct SheetWord {
  enum class Kind {
    Number,  // a whole number, by the input's rule
    None,    // "none", in any case
    Empty,   // a word for an empty slot, "-1" among them
    Other,
  };
  Kind kind;
  std::int32_t number;  // when a Number
  char start[kWordShown + 1];
  std::size_t length;

  [[nodiscard]] std::string_view text() const { return {start, length}; }
};

struct SlotWords {
  std::int64_t line;  // the line's number
  std::size_t count;  // the words after the colon, all of them
  // The first of them, as many as a key's attempts, its none and a word
  // more take, or a table and a word more, or an operation's probes, its
  // last two words ("into 5") and a word more.
  SheetWord words[kTableCapacity + 3];
};

// The words after the colon of a key's line or the table's.
void keepSlotWords(const SheetLine& line, SlotWords& words);
// The words of `line` from its word `first` on.
void keepWordsFrom(const SheetLine& line, std::size_t first, SlotWords& words);

#endif

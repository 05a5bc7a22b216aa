// hashprobe-mark: what a line of a sheet is, told by its words alone,
// before the exercise it is marked against is known: the exercise's line,
// the student's, a key's, the table's, or none of a sheet's; and the words
// after a key's colon or the table's, as marking keeps them.

#ifndef HASHPROBE_SHEET_LINES_H
#define HASHPROBE_SHEET_LINES_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/dialogue.h"
#include "core/hashtable.h"
#include "sheet/reader.h"

// The most of a word from the sheet that a mistake shows.
constexpr std::size_t kWordShown = 16;

/*** What a line is ***/

// "exercise N METHOD", its words in any case; `wordsAfter` words follow it
// on its line, a mark stuck to METHOD counted as one ("linear." is linear,
// then "."), and `firstAfter` is the first of them.
struct ExerciseNamed {
  std::int32_t exercise;
  Probing method;
  std::size_t wordsAfter;
  std::string_view firstAfter;
};

struct LineRead {
  enum class Kind {
    Exercise,        // `named`
    ExerciseUnread,  // it begins with the word "exercise", but names no exercise and method
    Student,         // "student: NAME"
    Key,             // "KEY: SLOT...", for `key`
    Table,           // "table: KEY..."
    Other,           // none of a sheet's lines
  };
  Kind kind;
  std::int32_t key;
  ExerciseNamed named;
};

// What `line`, which is not longer than what is kept of a line, is.
LineRead whatLineIs(const SheetLine& line);

/*** The words after a key's colon or the table's ***/

// A word after a colon, as marking needs it: what it is, and its first
// bytes, one more than a mistake shows, so that a word cut is known to be.
struct SheetWord {
  enum class Kind {
    Number,  // a whole number, by the input's rule
    None,    // "none", in any case
    Empty,   // a word for an empty slot (see sheet/sheet.h), "-1" among them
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
  // more take, or a table and a word more.
  SheetWord words[kTableCapacity + 2];
};

// The words after the colon of a key's line or the table's.
void keepSlotWords(const SheetLine& line, SlotWords& words);

#endif

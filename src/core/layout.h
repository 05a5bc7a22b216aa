// hashprobe: text laid out for a console of kWidth columns: lines put
// together from words and numbers, lists that go on to a new line rather
// than break an item, and the picture of a table. Any output that writes
// to the console uses these.
//
// Everything is put straight into the output, so a text of any length is
// written whole.

#ifndef HASHPROBE_CORE_LAYOUT_H
#define HASHPROBE_CORE_LAYOUT_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "core/answers.h"
#include "core/console.h"
#include "core/explain.h"
#include "core/output.h"

// Lines written to the output, knowing the column they have reached. The
// first starts at the start of a line.
class TextLine {
 public:
  explicit TextLine(Output& output) : output_(output) {}

  TextLine& operator<<(std::string_view text);
  TextLine& operator<<(std::int64_t number);
  TextLine& operator<<(std::int32_t number) { return *this << std::int64_t{number}; }
  TextLine& operator<<(const Sentence& sentence) { return *this << sentence.text(); }

  // How many columns the line being written takes so far.
  [[nodiscard]] std::size_t column() const { return column_; }
  // How many lines have been ended so far.
  [[nodiscard]] std::size_t lines() const { return lines_; }

 private:
  Output& output_;
  std::size_t column_ = 0;
  std::size_t lines_ = 0;
};

// The items of a list, with `separator` between them. An item that would
// pass kWidth starts a new line, indented by `indent`, so that no item is
// broken; the separator's blanks then stay at the end of the line before.
class ListOnLine {
 public:
  ListOnLine(TextLine& line, std::string_view separator, std::string_view indent)
      : line_(line), separator_(separator), indent_(indent) {}

  void add(std::string_view item);
  void add(std::int64_t number);
  void add(const AnswerStart& answer);
  // The answers that a list keeps; returns how many of its answers those are.
  std::int64_t addListed(const AnswerList& answers);

 private:
  TextLine& line_;
  std::string_view separator_;
  std::string_view indent_;
  bool first_ = true;
};

// `text`, its parts one after the other (at most kWrappedMost bytes of
// them), after `opening`, its words on lines that fit kWidth, each line
// after the first begun with `indent`, and a line break at the end. Returns
// how many lines that is.
constexpr std::size_t kWrappedMost = 8192;
std::size_t putWrapped(Output& output, std::string_view opening,
                       std::initializer_list<std::string_view> text, std::string_view indent);

// The same, its lines broken where a clause ends (at ";", ":" or "," and a
// blank) where one fits, and else at a blank, so that a reason's arithmetic
// stays whole: "; attempt 1 probes (7 + 1) % 9 = 8" goes on to a line of its
// own rather than break inside its sum.
std::size_t putBrokenAtClauses(Output& output, std::string_view opening,
                               std::initializer_list<std::string_view> text,
                               std::string_view indent);

// The picture of slots 0 to tsize - 1, in rows of 10, or of 5 when a key has
// more than three digits: each slot is its index and its key, or "--" when
// empty ("xx" when a tombstone), in columns as wide as the longest key, so that a row of 5 fits
// kWidth even for keys of ten digits. It ends with a line break. Returns
// how many lines it takes.
std::size_t drawTablePicture(Output& output, const std::int32_t* slots);

#endif

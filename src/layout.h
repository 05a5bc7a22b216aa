// hashprobe: text laid out for a console of kWidth columns: lines put
// together from words and numbers, lists that go on to a new line rather
// than break an item, the picture of a table, and answers echoed after their
// prompts. Any output that writes to the console uses these.
//
// Everything is put straight into the output, so a text of any length is
// written whole.

#ifndef HASHPROBE_LAYOUT_H
#define HASHPROBE_LAYOUT_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "explain.h"
#include "output.h"
#include "shown.h"

constexpr std::size_t kWidth = 79;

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

 private:
  Output& output_;
  std::size_t column_ = 0;
};

// "1 attempt", "3 attempts".
TextLine& plural(TextLine& line, std::int64_t count, std::string_view one, std::string_view many);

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

// The picture of slots 0 to tsize - 1, in rows of 10, or of 5 when a key has
// more than three digits: each slot is its index and its key, or "--" when
// empty, in columns as wide as the longest key, so that a row of 5 fits
// kWidth even for keys of ten digits. It ends with a line break.
void drawTablePicture(Output& output, const std::int32_t* slots);

// An answer's piece after its prompt, shown by the rule (see shown.h), with
// the line break that ends a complete answer. A trace echoes every answer,
// so the common case, a short answer, is inline.
void echoLongAnswer(Output& output, std::string_view text, bool complete);
inline void echoAnswer(Output& output, std::string_view text, bool complete) {
  constexpr std::size_t kShort = 64;
  if (text.size() > kShort) {
    echoLongAnswer(output, text, complete);
    return;
  }
  char* const start = outputSpace(output, kMostShownPerByte * kShort + 1);
  char* at = formatShown(start, text);
  if (complete) *at++ = '\n';
  commitOutput(output, static_cast<std::size_t>(at - start));
}

// An answer that is plain (see AnswerPiece), as echoAnswer shows it: as it
// is. A short one, as nearly every answer is, is copied byte by byte, which
// for an option of one byte costs less than a call to copy it.
inline void echoPlainAnswer(Output& output, std::string_view text) {
  constexpr std::size_t kShort = 8;
  if (text.size() > kShort) {
    put(output, text);
    put(output, "\n");
    return;
  }
  char* const start = outputSpace(output, kShort + 1);
  if (text.size() == 1) {
    start[0] = text[0];  // an option, as nearly every answer is
  } else {
    for (std::size_t i = 0; i < text.size(); ++i) start[i] = text[i];
  }
  start[text.size()] = '\n';
  commitOutput(output, text.size() + 1);
}

// The first bytes of a character that a piece of an answer ended inside,
// held back to be shown whole with the rest of it.
struct EchoCarry {
  char bytes[4];
  std::size_t length = 0;  // bytes[0, length) are held; 0 to 3 of them
};

// An answer's piece, as echoAnswer, when pieces may end inside a character:
// any piece but the last, or any piece after one that did.
void echoPiece(Output& output, EchoCarry& carry, std::string_view text, bool complete);

#endif

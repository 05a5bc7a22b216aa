// hashprobe: how a word from the input is shown, and what is kept of it to
// be shown later.
//
// An answer may hold any bytes. Shown on a console, a control character
// (below 0x20, or 0x7F), which would drive the terminal, becomes \xHH; every
// other byte is shown as it is. In a list only its start is shown, cut where
// a UTF-8 character begins, then "...". The page shows answers by the same
// codes, and also the bytes of broken UTF-8, which a page cannot hold: it
// tells a well-formed character by utf8Length.

#ifndef HASHPROBE_SHOWN_H
#define HASHPROBE_SHOWN_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "reader.h"

/*** Bytes shown ***/

// The most that showing a byte writes: \xHH.
constexpr std::size_t kMostShownPerByte = 4;

// Writes `byte` as \xHH at `at` and returns the end.
char* formatByteCode(char* at, unsigned char byte);

// Writes `text` with its control characters as \xHH at `at`, at most
// kMostShownPerByte * text.size() bytes, and returns the end.
char* formatShown(char* at, std::string_view text);

// Whether `byte` is shown as a code on a console.
inline bool isControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// The length of the well-formed UTF-8 character that starts `text` (2 to 4
// bytes: no overlong form, no surrogate, nothing past U+10FFFF), or 0 when
// `text` starts with none of them. ASCII is not asked about.
std::size_t utf8Length(std::string_view text);

/*** Answers kept ***/

// The start of an answer, as much of it as a list shows: its first
// kShownLength bytes or fewer, cut where a UTF-8 character begins, then
// "..." when it was longer.
constexpr std::size_t kShownLength = 24;
constexpr std::size_t kLongestShown = kMostShownPerByte * kShownLength + 3;
struct AnswerStart {
  char bytes[kShownLength + 1];  // bytes[0, min(length, kShownLength + 1)) are the answer's
  std::size_t length;            // of the whole answer, which may be far longer
};

// Adds a piece of an answer to what is kept of its start. Inline, with
// fixed copies for the common case, a whole short answer in one piece: a
// trace keeps every answer.
void keepLongStart(AnswerStart& start, std::string_view piece);
inline void keepStart(AnswerStart& start, std::string_view piece) {
  if (start.length != 0 || piece.size() > 8) {
    keepLongStart(start, piece);
    return;
  }
  for (std::size_t i = 0; i < piece.size(); ++i) start.bytes[i] = piece[i];
  start.length = piece.size();
}

// How many of its first bytes a list shows, and whether "..." follows.
struct Cut {
  std::size_t length;
  bool shortened;
};
Cut cutOf(const AnswerStart& start);

// Writes the answer as a list on a console shows it: at most kLongestShown bytes.
char* formatCut(char* at, const AnswerStart& start);

// The answer read latest, or being read: its start, and whether it is
// complete, so that the next piece begins another.
struct LatestAnswer {
  AnswerStart start = {};
  bool complete = true;
};
inline void keepLatest(LatestAnswer& latest, const AnswerPiece& piece) {
  if (latest.complete) latest.start.length = 0;
  keepStart(latest.start, piece.text);
  latest.complete = piece.complete;
}

// Answers of one kind, however many: how many came, and the first few.
constexpr std::int64_t kAnswersListed = 3;
struct AnswerList {
  std::int64_t count = 0;
  AnswerStart first[kAnswersListed] = {};  // first[0, min(count, kAnswersListed))
};
void addAnswer(AnswerList& list, const AnswerStart& answer);
inline std::int64_t listedCount(const AnswerList& list) {
  return list.count < kAnswersListed ? list.count : kAnswersListed;
}

#endif

// hashprobe: how a word from the input is shown, and what is kept of it to
// be shown later.
//
// An answer may hold any bytes, and so may a file's name. One rule shows
// them, on the console, on the page and in error lines: every byte of what
// would act rather than show becomes \xHH, and everything else, accented
// letters and CJK included, is shown as it is. What acts: a control
// character (below 0x20, or 0x7F), every byte of broken UTF-8, and the
// well-formed characters that are C1 controls (U+0080-U+009F), which drive
// a terminal, bidirectional controls (U+061C, U+200E, U+200F, U+202A-U+202E,
// U+2066-U+2069), which turn text around, and noncharacters (U+FDD0-U+FDEF,
// and U+xFFFE and U+xFFFF in every plane), which no page may hold. In a list
// only an answer's start is shown, cut where a UTF-8 character begins, then
// "...".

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

// Writes `text` as the rule shows it at `at`, at most
// kMostShownPerByte * text.size() bytes, and returns the end.
char* formatShown(char* at, std::string_view text);

// Whether an ASCII byte is a control character, shown as a code.
inline bool isControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// The first character of `text`, not empty: how many bytes it takes (1 for
// a byte of broken UTF-8), and whether it is shown as it is.
struct Character {
  std::size_t length;
  bool plain;
};
Character firstCharacter(std::string_view text);

// How many bytes a UTF-8 character whose first byte is `lead` takes: 2 to 4,
// or 1 for a byte that starts none.
std::size_t expectedLength(unsigned char lead);

// Writes at most the first `most` bytes of `text` as the rule shows them,
// cut where a character begins, then "..." when it was longer: at most
// kMostShownPerByte * most + 3 bytes. For a long name in one error line.
char* formatShownCut(char* at, std::string_view text, std::size_t most);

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

// Copies `text`, at most kShortCopy bytes, to `to`, without a call: for an
// option of one byte, as nearly every answer is, a call to copy it costs
// more than the byte.
constexpr std::size_t kShortCopy = 8;
static_assert(kShortCopy <= kShownLength, "a short answer is kept whole");
inline void copyShort(char* to, std::string_view text) {
  if (text.size() == 1) {
    to[0] = text[0];
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) to[i] = text[i];
}

// Adds a piece of an answer to what is kept of its start. Inline for the
// common case, a whole short answer in one piece: a trace keeps every
// answer.
void keepLongStart(AnswerStart& start, std::string_view piece);
inline void keepStart(AnswerStart& start, std::string_view piece) {
  if (start.length != 0 || piece.size() > kShortCopy) {
    keepLongStart(start, piece);
    return;
  }
  copyShort(start.bytes, piece);
  start.length = piece.size();
}

// How many of its first bytes a list shows, and whether "..." follows.
struct Cut {
  std::size_t length;
  bool shortened;
};
Cut cutOf(const AnswerStart& start);

// Writes the answer as a list shows it: at most kLongestShown bytes.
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

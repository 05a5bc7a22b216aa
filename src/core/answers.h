// hashprobe: what is kept of the answers that a run reads, to be shown
// after them: in the summary's lists, in the record, on the page.
//
// An answer may be of any length; what is kept of it is its start, as much
// as a list shows, and its length. A list shows the start cut where a UTF-8
// character begins (see core/shown.h), then "..." when the answer was longer.

#ifndef HASHPROBE_CORE_ANSWERS_H
#define HASHPROBE_CORE_ANSWERS_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/reader.h"
#include "core/shown.h"

// The start of an answer: as much as a list shows, its first kShownLength
// bytes or fewer, and the byte after them, which says where a character
// begins.
constexpr std::size_t kShownLength = 24;
constexpr std::size_t kLongestShown = kMostShownPerByte * kShownLength + kCutMarker.size();
struct AnswerStart {
  char bytes[kShownLength + 1];  // bytes[0, min(length, kShownLength + 1)) are the answer's
  std::size_t length;            // of the whole answer, which may be far longer
};

// Adds a piece of an answer to what is kept of its start.
void keepStart(AnswerStart& start, std::string_view piece);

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
  bool digitsPastStart = true;  // every byte of it past those `start` keeps is a digit
};
void keepLatest(LatestAnswer& latest, const AnswerPiece& piece);

// Whether the latest answer has the form of a number, digits after at most
// a sign, of any length: one that does not fit 32 bits is still a number,
// though the reader takes it for none.
bool hasNumberForm(const LatestAnswer& latest);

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

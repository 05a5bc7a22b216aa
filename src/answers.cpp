// hashprobe: what is kept of the answers (see answers.h).

#include "answers.h"

#include <algorithm>

void keepStart(AnswerStart& start, std::string_view piece) {
  const std::size_t kept = std::min(start.length, sizeof start.bytes);
  std::copy_n(piece.data(), std::min(piece.size(), sizeof start.bytes - kept), start.bytes + kept);
  start.length += piece.size();
}

namespace {

// What is kept of the answer: all of it, or the kShownLength + 1 bytes of
// its start, which the cut needs.
std::string_view keptOf(const AnswerStart& start) {
  return {start.bytes, std::min(start.length, sizeof start.bytes)};
}

}  // namespace

Cut cutOf(const AnswerStart& start) {
  return {cutWhereACharacterBegins(keptOf(start), kShownLength), start.length > kShownLength};
}

char* formatCut(char* at, const AnswerStart& start) {
  return formatShownCut(at, keptOf(start), kShownLength);
}

void keepLatest(LatestAnswer& latest, const AnswerPiece& piece) {
  if (latest.complete) latest.start.length = 0;
  keepStart(latest.start, piece.text);
  latest.complete = piece.complete;
}

void addAnswer(AnswerList& list, const AnswerStart& answer) {
  if (list.count < kAnswersListed) list.first[list.count] = answer;
  ++list.count;
}

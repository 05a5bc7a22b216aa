// hashprobe: what is kept of the answers (see core/answers.h).

#include "core/answers.h"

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

bool isSign(char c) { return c == '+' || c == '-'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Cut cutOf(const AnswerStart& start) {
  return {cutWhereACharacterBegins(keptOf(start), kShownLength), start.length > kShownLength};
}

char* formatCut(char* at, const AnswerStart& start) {
  return formatShownCut(at, keptOf(start), kShownLength);
}

// Only the bytes past the start are looked at as they come, which a short
// answer, as nearly every one is, has none of: the trace reads millions.
void keepLatest(LatestAnswer& latest, const AnswerPiece& piece) {
  if (latest.complete) {
    latest.start.length = 0;
    latest.digitsPastStart = true;
  }
  const std::size_t room = sizeof latest.start.bytes - keptOf(latest.start).size();
  if (piece.text.size() > room) {
    const std::string_view past = piece.text.substr(room);
    latest.digitsPastStart =
        latest.digitsPastStart && std::all_of(past.begin(), past.end(), isDigit);
  }
  keepStart(latest.start, piece.text);
  latest.complete = piece.complete;
}

bool hasNumberForm(const LatestAnswer& latest) {
  std::string_view digits = keptOf(latest.start);
  if (!digits.empty() && isSign(digits[0])) digits.remove_prefix(1);
  return latest.digitsPastStart && !digits.empty() &&
         std::all_of(digits.begin(), digits.end(), isDigit);
}

void addAnswer(AnswerList& list, const AnswerStart& answer) {
  if (list.count < kAnswersListed) list.first[list.count] = answer;
  ++list.count;
}

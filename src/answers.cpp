// hashprobe: what is kept of the answers (see answers.h).

#include "answers.h"

#include <algorithm>

// Keeps a bounded start of an answer that may arrive in pieces, with its full length, and judges
// whether the latest one looks like a number. Pieces go through keepLatest, which starts afresh
// after a complete answer and hands the bytes to keepStart. The length also counts bytes that were
// not kept, so it can exceed the buffer, and keptOf clamps it before cutOf and formatCut read the
// bytes.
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

}  // namespace

Cut cutOf(const AnswerStart& start) {
  return {cutWhereACharacterBegins(keptOf(start), kShownLength), start.length > kShownLength};
}

char* formatCut(char* at, const AnswerStart& start) {
  return formatShownCut(at, keptOf(start), kShownLength);
}

void keepLatest(LatestAnswer& latest, const AnswerPiece& piece) {
  if (latest.complete) {
    latest.start.length = 0;
    latest.digitsAfterSign = true;
  }
  std::string_view text = piece.text;
  // A sign is allowed only as the first byte of the whole answer, so this has to look at the
  // length before keepStart adds to it.
  if (latest.start.length == 0 && !text.empty() && isSign(text[0])) text.remove_prefix(1);
  latest.digitsAfterSign =
      latest.digitsAfterSign &&
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  keepStart(latest.start, piece.text);
  latest.complete = piece.complete;
}

bool hasNumberForm(const LatestAnswer& latest) {
  const AnswerStart& start = latest.start;
  return latest.digitsAfterSign && start.length > 0 &&
         (start.length > 1 || !isSign(start.bytes[0]));
}

void addAnswer(AnswerList& list, const AnswerStart& answer) {
  if (list.count < kAnswersListed) list.first[list.count] = answer;
  ++list.count;
}

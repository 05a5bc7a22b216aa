// hashprobe: what the trace and the page tell of a run (see explain.h).

#include "explain.h"

#include <algorithm>
#include <cstdio>

/*** Probing ***/

std::int32_t slotOfAttempt(std::int32_t key, std::int64_t attempt, Probing probing) {
  const auto inPeriod = static_cast<std::int32_t>(attempt % tsize);
  return probing == Probing::Linear ? rehashl(key, inPeriod) : rehashq(key, inPeriod);
}

SlotSet quadraticReach(std::int32_t key) {
  SlotSet reach = 0;
  for (std::int32_t attempt = 0; attempt < tsize; ++attempt) reach |= 1U << rehashq(key, attempt);
  return reach;
}

// One period after `after` holds every slot that this way will ever reach.
NextEmpty nextEmpty(std::int32_t key, std::int64_t after, Probing probing,
                    const std::int32_t* slots) {
  for (std::int64_t attempt = after + 1; attempt <= after + tsize; ++attempt) {
    const std::int32_t slot = slotOfAttempt(key, attempt, probing);
    if (slots[slot] == kEmptySlot) return {attempt, slot};
  }
  return {-1, 0};
}

SearchStop searchStop(std::int32_t key, Probing probing, const std::int32_t* slots) {
  for (std::int32_t probe = 0; probe < tsize; ++probe) {
    const std::int32_t slot = slotOfAttempt(key, probe, probing);
    if (slots[slot] == key) return {true, slot, probe + 1};
    if (slots[slot] == kEmptySlot) return {false, slot, probe + 1};
  }
  return {false, -1, tsize};
}

std::int64_t loadFactorHundredths(std::int32_t count) {
  return (std::int64_t{count} * 200 + tsize) / (std::int64_t{tsize} * 2);
}

Hint hintFor(const Attempt& attempt, std::int64_t number) {
  Hint hint{attempt.slot,
            hasht(attempt.key),
            quadraticReach(attempt.key),
            nextEmpty(attempt.key, number, Probing::Quadratic, attempt.slots),
            {-1, 0}};
  if (hint.quadratic.attempt < 0) {
    hint.linear = nextEmpty(attempt.key, number, Probing::Linear, attempt.slots);
  }
  return hint;
}

char* putAttemptText(char* at, std::int32_t key, std::int64_t number, Probing probing,
                     std::int32_t slot, std::int32_t holder) {
  const bool quadratic = probing == Probing::Quadratic;
  const long long n = number;
  char* const start = at;
  int length = 0;
  if (quadratic) {
    length = std::snprintf(at, kLongestAttemptText,
                           "attempt %lld, quadratic: (%d %% %d + %lld*%lld) %% %d = %d", n,
                           static_cast<int>(key), static_cast<int>(tsize), n, n,
                           static_cast<int>(tsize), static_cast<int>(slot));
  } else {
    length =
        std::snprintf(at, kLongestAttemptText, "attempt %lld, linear: (%d %% %d + %lld) %% %d = %d",
                      n, static_cast<int>(key), static_cast<int>(tsize), n, static_cast<int>(tsize),
                      static_cast<int>(slot));
  }
  at += length;
  const std::size_t room = kLongestAttemptText - static_cast<std::size_t>(at - start);
  length = holder == kEmptySlot
               ? std::snprintf(at, room, ": empty, %d stored", static_cast<int>(key))
               : std::snprintf(at, room, ": taken by %d", static_cast<int>(holder));
  return at + length;
}

/*** Answers made safe to show ***/

char* putByteCode(char* at, unsigned char byte) {
  constexpr char kHex[] = "0123456789ABCDEF";
  *at++ = '\\';
  *at++ = 'x';
  *at++ = kHex[byte >> 4];
  *at++ = kHex[byte & 0xFU];
  return at;
}

char* putShown(char* at, std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      at = putByteCode(at, byte);
    } else {
      *at++ = c;
    }
  }
  return at;
}

void keepStart(AnswerStart& start, std::string_view piece) {
  const std::size_t kept = std::min(start.length, sizeof start.bytes);
  std::copy_n(piece.data(), std::min(piece.size(), sizeof start.bytes - kept), start.bytes + kept);
  start.length += piece.size();
}

Cut cutOf(const AnswerStart& start) {
  if (start.length <= kShownLength) return {start.length, false};
  // The byte after the cut continues a character (10xxxxxx) when the cut
  // falls inside one: then the cut moves back to where it began, by at most
  // the three bytes that may come before a continuation byte.
  std::size_t cut = kShownLength;
  const auto continues = [&start](std::size_t index) {
    return (static_cast<unsigned char>(start.bytes[index]) & 0xC0U) == 0x80U;
  };
  for (int back = 0; back < 3 && cut > 0 && continues(cut); ++back) --cut;
  if (continues(cut)) cut = kShownLength;  // no character at all: cut where it stands
  return {cut, true};
}

char* putCut(char* at, const AnswerStart& start) {
  const Cut cut = cutOf(start);
  at = putShown(at, {start.bytes, cut.length});
  if (!cut.shortened) return at;
  constexpr std::string_view kMore = "...";
  return std::copy(kMore.begin(), kMore.end(), at);
}

void addAnswer(AnswerList& list, const AnswerStart& answer) {
  if (list.count < kAnswersListed) list.first[list.count] = answer;
  ++list.count;
}

// hashprobe: how a word from the input is shown (see shown.h).

#include "shown.h"

#include <algorithm>

/*** Bytes shown ***/

char* formatByteCode(char* at, unsigned char byte) {
  constexpr char kHex[] = "0123456789ABCDEF";
  *at++ = '\\';
  *at++ = 'x';
  *at++ = kHex[byte >> 4];
  *at++ = kHex[byte & 0xFU];
  return at;
}

char* formatShown(char* at, std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (isControl(byte)) {
      at = formatByteCode(at, byte);
    } else {
      *at++ = c;
    }
  }
  return at;
}

std::size_t utf8Length(std::string_view text) {
  const auto byte = [&text](std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0U;
  };
  const auto inRange = [](unsigned value, unsigned low, unsigned high) {
    return value >= low && value <= high;
  };
  const unsigned lead = byte(0);
  if (inRange(lead, 0xC2, 0xDF)) return inRange(byte(1), 0x80, 0xBF) ? 2 : 0;
  if (inRange(lead, 0xE0, 0xEF)) {
    const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    return inRange(byte(1), low, high) && inRange(byte(2), 0x80, 0xBF) ? 3 : 0;
  }
  if (inRange(lead, 0xF0, 0xF4)) {
    const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    return inRange(byte(1), low, high) && inRange(byte(2), 0x80, 0xBF) &&
                   inRange(byte(3), 0x80, 0xBF)
               ? 4
               : 0;
  }
  return 0;
}

/*** Answers kept ***/

void keepLongStart(AnswerStart& start, std::string_view piece) {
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

char* formatCut(char* at, const AnswerStart& start) {
  const Cut cut = cutOf(start);
  at = formatShown(at, {start.bytes, cut.length});
  if (!cut.shortened) return at;
  constexpr std::string_view kMore = "...";
  return std::copy(kMore.begin(), kMore.end(), at);
}

void addAnswer(AnswerList& list, const AnswerStart& answer) {
  if (list.count < kAnswersListed) list.first[list.count] = answer;
  ++list.count;
}

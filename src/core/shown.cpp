// hashprobe: how a word from the input is shown (see core/shown.h).

#include "core/shown.h"

#include <algorithm>
#include <cstdint>

/*** Bytes shown ***/

char* formatByteCode(char* at, unsigned char byte) {
  constexpr char kHex[] = "0123456789ABCDEF";
  *at++ = '\\';
  *at++ = 'x';
  *at++ = kHex[byte >> 4];
  *at++ = kHex[byte & 0xFU];
  return at;
}

namespace {

// The length of the well-formed UTF-8 character that starts `text` (2 to 4
// bytes: no overlong form, no surrogate, nothing past U+10FFFF), or 0 when
// `text` starts with none of them; and its code point.
std::size_t utf8Length(std::string_view text, std::uint32_t* code) {
  const auto byte = [&text](std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0U;
  };
  const auto inRange = [](unsigned value, unsigned low, unsigned high) {
    return value >= low && value <= high;
  };
  const unsigned lead = byte(0);
  std::size_t length = 0;
  if (inRange(lead, 0xC2, 0xDF)) {
    length = inRange(byte(1), 0x80, 0xBF) ? 2 : 0;
  } else if (inRange(lead, 0xE0, 0xEF)) {
    const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    length = inRange(byte(1), low, high) && inRange(byte(2), 0x80, 0xBF) ? 3 : 0;
  } else if (inRange(lead, 0xF0, 0xF4)) {
    const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    length =
        inRange(byte(1), low, high) && inRange(byte(2), 0x80, 0xBF) && inRange(byte(3), 0x80, 0xBF)
            ? 4
            : 0;
  }
  if (length == 0) return 0;
  std::uint32_t point = lead & (0x7FU >> length);
  for (std::size_t i = 1; i < length; ++i) point = point << 6U | (byte(i) & 0x3FU);
  *code = point;
  return length;
}

// A well-formed character that acts rather than shows, or that shows as
// nothing: a word that holds one cannot be told from one that does not.
bool acts(std::uint32_t code) {
  const auto in = [code](std::uint32_t low, std::uint32_t high) {
    return code >= low && code <= high;
  };
  return in(0x80, 0x9F) || code == 0x061C || code == 0x200E || code == 0x200F ||
         in(0x202A, 0x202E) || in(0x2066, 0x2069) || in(0xFDD0, 0xFDEF) ||
         (code & 0xFFFEU) == 0xFFFEU || code == 0x200B || code == 0x2060 || code == 0xFEFF ||
         code == 0x2028 || code == 0x2029;
}

char* copyByte(char* at, char byte) {
  *at = byte;
  return at + 1;
}

}  // namespace

std::size_t expectedLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

Character firstCharacter(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {1, !isControl(lead)};
  std::uint32_t code = 0;
  const std::size_t length = utf8Length(text, &code);
  if (length == 0) return {1, false};
  return {length, !acts(code)};
}

char* formatShown(char* at, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {  // the common case, at every answer of a trace
      at = isControl(byte) ? formatByteCode(at, byte) : copyByte(at, text[i]);
      ++i;
      continue;
    }
    const Character character = firstCharacter(text.substr(i));
    for (std::size_t end = i + character.length; i < end; ++i) {
      at = character.plain ? copyByte(at, text[i])
                           : formatByteCode(at, static_cast<unsigned char>(text[i]));
    }
  }
  return at;
}

/*** Words cut ***/

std::size_t cutWhereACharacterBegins(std::string_view text, std::size_t most) {
  if (text.size() <= most) return text.size();
  // The byte after the cut continues a character (10xxxxxx) when the cut
  // falls inside one: then the cut moves back to where it began, by at most
  // the three bytes that may come before a continuation byte.
  const auto continues = [&text](std::size_t index) {
    return (static_cast<unsigned char>(text[index]) & 0xC0U) == 0x80U;
  };
  std::size_t cut = most;
  for (int back = 0; back < 3 && cut > 0 && continues(cut); ++back) --cut;
  return continues(cut) ? most : cut;  // no character at all: cut where it stands
}

char* formatShownCut(char* at, std::string_view text, std::size_t most) {
  const std::size_t cut = cutWhereACharacterBegins(text, most);
  at = formatShown(at, text.substr(0, cut));
  if (cut == text.size()) return at;
  return std::copy(kCutMarker.begin(), kCutMarker.end(), at);
}

/*** Names shown ***/

ShownName::ShownName(std::string_view name)
    : size_(static_cast<std::size_t>(formatShownCut(text_, name, kNameShown) - text_)) {}

// hashprobe-mark: a sheet read line by line (see sheet/reader.h).

#include "sheet/reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "core/shown.h"

namespace {

constexpr int kEnd = -1;
constexpr int kCtrlZ = 0x1A;

// A line read as Windows-1252 before it is decoded: one sheet is read at a
// time.
char rawLine[kLineKept];

/*** Characters ***/

// Writes `code` in UTF-8 at `at` and returns the end.
char* putUtf8(char* at, std::uint32_t code) {
  const auto byte = [](std::uint32_t bits) { return static_cast<char>(bits); };
  if (code < 0x80) {
    *at++ = byte(code);
  } else if (code < 0x800) {
    *at++ = byte(0xC0U | code >> 6U);
    *at++ = byte(0x80U | (code & 0x3FU));
  } else if (code < 0x10000) {
    *at++ = byte(0xE0U | code >> 12U);
    *at++ = byte(0x80U | (code >> 6U & 0x3FU));
    *at++ = byte(0x80U | (code & 0x3FU));
  } else {
    *at++ = byte(0xF0U | code >> 18U);
    *at++ = byte(0x80U | (code >> 12U & 0x3FU));
    *at++ = byte(0x80U | (code >> 6U & 0x3FU));
    *at++ = byte(0x80U | (code & 0x3FU));
  }
  return at;
}

// Whether `text`, which holds a byte of 0x80 or more, is UTF-8 throughout.
bool isUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = firstCharacter(text.substr(i)).length;
    if (length == 1 && static_cast<unsigned char>(text[i]) >= 0x80) return false;
    i += length;
  }
  return true;
}

bool hasHighByte(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Windows-1252's characters for its bytes 0x80 to 0x9F; the five that it
// leaves undefined stand for the C1 controls of their own number, as
// Windows maps them. From 0xA0 on its characters are Latin-1's, U+00A0 to
// U+00FF.
constexpr std::uint16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char* fromWindows1252(char* at, std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    at = putUtf8(at, byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte);
  }
  return at;
}

/*** Blanks ***/

bool isAsciiBlank(int byte) {
  return byte == ' ' || byte == '\t' || byte == '\v' || byte == '\f' || byte == ',';
}

// How many bytes the blank that starts `text` takes when it is not ASCII:
// U+00A0, U+2007, U+202F or U+3000; 0 when it starts with none of them.
std::size_t wideBlankAtStart(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead != 0xC2 && lead != 0xE2 && lead != 0xE3) return 0;
  constexpr std::string_view kSpaces[] = {"\xC2\xA0", "\xE2\x80\x87", "\xE2\x80\xAF",
                                          "\xE3\x80\x80"};
  const std::string_view* const space = std::find_if(
      std::begin(kSpaces), std::end(kSpaces),
      [text](std::string_view blank) { return text.substr(0, blank.size()) == blank; });
  return space == std::end(kSpaces) ? 0 : space->size();
}

// How many bytes the blank that starts `text` takes: an ASCII blank or a
// comma, or one of the wide blanks; 0 when it starts with no blank.
inline std::size_t blankAtStart(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return isAsciiBlank(lead) ? 1 : 0;
  return wideBlankAtStart(text);
}

// The same for the blank that ends `text`.
std::size_t blankAtEnd(std::string_view text) {
  for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
    const std::string_view end = text.substr(text.size() - length);
    if (blankAtStart(end) == length) return length;
  }
  return 0;
}

// The decoded line cut into its words, up to its note.
void cutIntoWords(SheetLine& line) {
  const std::string_view text(line.bytes, line.length);
  line.wordCount = 0;
  bool inWord = false;
  const auto endWord = [&line, &inWord](std::size_t at) {
    if (!inWord) return;
    if (line.wordCount < kWordsKept) {
      SheetLine::Word& word = line.words[line.wordCount];
      word.length = at - word.start;
    }
    ++line.wordCount;
    inWord = false;
  };
  const auto startWord = [&line, &inWord](std::size_t at) {
    if (line.wordCount < kWordsKept) line.words[line.wordCount].start = at;
    inWord = true;
  };
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t blank = blankAtStart(text.substr(i));
    if (blank > 0) {
      endWord(i);
      i += blank;
      continue;
    }
    if (!inWord && text[i] == kNoteStart) {
      line.length = i;
      return;
    }
    if (text[i] == ':') endWord(i);
    if (!inWord) startWord(i);
    ++i;
    if (text[i - 1] == ':') endWord(i);
  }
  endWord(text.size());
}

}  // namespace

// The first bytes are taken at once, which tells the encoding.
SheetReader::SheetReader(const Console& input) : input_(input), bytes_(takeBytes(input_)) {
  encoding_ = input_.encoding;
  ended_ = bytes_.empty();
}

/*** Bytes ***/

int SheetReader::inputByte() {
  if (bytes_.empty()) {
    if (ended_) return kEnd;
    bytes_ = takeBytes(input_);
    ended_ = bytes_.empty();
    if (ended_) return kEnd;
  }
  const char byte = bytes_.front();
  bytes_.remove_prefix(1);
  return static_cast<unsigned char>(byte);
}

// A code unit of UTF-16, or kEnd; an odd byte at the very end is no unit.
int SheetReader::utf16Unit() {
  if (unitAhead_ != kEnd) {
    const int unit = unitAhead_;
    unitAhead_ = kEnd;
    return unit;
  }
  const int first = inputByte();
  const int second = first == kEnd ? kEnd : inputByte();
  if (second == kEnd) return kEnd;
  return encoding_ == Encoding::Utf16LittleEndian ? first | second << 8 : first << 8 | second;
}

// The next byte of the text in UTF-8, or kEnd at the sheet's end or its Ctrl-Z.
int SheetReader::textByte() {
  if (characterAt_ < characterEnd_) return static_cast<unsigned char>(character_[characterAt_++]);
  const int unit = encoding_ == Encoding::Readable ? inputByte() : utf16Unit();
  if (unit == kCtrlZ) {
    ended_ = true;
    bytes_ = {};
    unitAhead_ = kEnd;
  }
  if (unit == kEnd || unit == kCtrlZ) return kEnd;
  anyText_ = true;
  if (encoding_ == Encoding::Readable || unit < 0x80) return unit;
  // A surrogate pair is one character; a surrogate on its own is none, and
  // stands as U+FFFD, as editors show it.
  auto code = static_cast<std::uint32_t>(unit);
  if (code >= 0xD800 && code < 0xDC00) {
    const int low = utf16Unit();
    if (low >= 0xDC00 && low < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10U) + (static_cast<std::uint32_t>(low) - 0xDC00);
    } else {
      unitAhead_ = low;
      code = 0xFFFD;
    }
  } else if (code >= 0xDC00 && code < 0xE000) {
    code = 0xFFFD;
  }
  characterEnd_ = static_cast<std::size_t>(putUtf8(character_, code) - character_);
  characterAt_ = 1;
  return static_cast<unsigned char>(character_[0]);
}

/*** Lines ***/

namespace {

// Whether an 8-bit sheet's byte is one that each byte of a line must be
// looked at for: a line end, a Ctrl-Z or a NUL. One bit each.
bool stopsPlainBytes(char c) {
  constexpr std::uint32_t kStops = (1U << 0U) | (1U << static_cast<unsigned>('\n')) |
                                   (1U << static_cast<unsigned>('\r')) |
                                   (1U << static_cast<unsigned>(kCtrlZ));
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32U && ((kStops >> byte) & 1U) != 0;
}

}  // namespace

// Copies the bytes of an 8-bit sheet's line that are at hand, up to the
// line's end, a Ctrl-Z, a NUL or the last at hand, into into[kept,
// kLineKept), at the speed of a copy: what most sheets are. Returns the new
// kept.
std::size_t SheetReader::keepPlainBytes(char* into, std::size_t kept) {
  const char* const from = bytes_.data();
  const char* const stop = from + std::min(bytes_.size(), kLineKept - kept);
  const char* at = from;
  while (at < stop && !stopsPlainBytes(*at)) ++at;
  const auto taken = static_cast<std::size_t>(at - from);
  std::memcpy(into + kept, from, taken);
  anyText_ = anyText_ || taken > 0;
  bytes_.remove_prefix(taken);
  return kept + taken;
}

// Reads the line's bytes to its end, keeping the first kLineKept in
// line.bytes, and decodes them there.
void SheetReader::readLine(SheetLine& line) {
  char* const kept = line.bytes;
  std::size_t length = 0;
  // Past what is kept: whether a word goes on, outside a note.
  bool past = false;
  bool afterBlank = false;
  bool inNote = false;
  line.longer = false;
  int byte = textByte();
  if (endedByCr_ && byte == '\n') byte = textByte();
  while (byte != kEnd && byte != '\n' && byte != '\r') {
    sawNul_ = sawNul_ || byte == 0;
    if (length < kLineKept) {
      kept[length++] = static_cast<char>(byte);
    } else if (!past) {
      past = true;
      afterBlank = isAsciiBlank(static_cast<unsigned char>(kept[kLineKept - 1]));
    }
    if (!past) {
      // The bytes that follow, as many as are at hand, at once.
      if (encoding_ == Encoding::Readable) length = keepPlainBytes(kept, length);
    } else if (!inNote && isAsciiBlank(byte)) {
      afterBlank = true;
    } else if (!inNote) {
      inNote = byte == kNoteStart && afterBlank;
      line.longer = line.longer || !inNote;
      afterBlank = false;
    }
    byte = textByte();
  }
  endedByCr_ = byte == '\r';
  lineEnded_ = byte != kEnd;
  line.length = length;
  if (encoding_ == Encoding::Readable && !told_ && hasHighByte({kept, length})) {
    told_ = true;
    windows1252_ = !isUtf8({kept, length});
  }
  if (windows1252_) {
    std::memcpy(rawLine, kept, length);
    line.length = static_cast<std::size_t>(fromWindows1252(kept, {rawLine, length}) - kept);
  }
}

bool SheetReader::next(SheetLine& line) {
  for (;;) {
    line.number = ++lines_;
    readLine(line);
    const std::size_t decoded = line.length;
    cutIntoWords(line);
    // A note that begins in what is kept takes the rest of the line.
    line.longer = line.longer && line.length == decoded;
    if (line.longer) line.wordCount = 0;
    if (line.wordCount > 0 || line.longer) return true;
    if (!lineEnded_) return false;
  }
}

std::string_view SheetLine::after(std::size_t i) const {
  std::string_view rest(bytes + words[i].start + words[i].length,
                        length - words[i].start - words[i].length);
  while (!rest.empty() && blankAtStart(rest) > 0) rest.remove_prefix(blankAtStart(rest));
  while (!rest.empty() && blankAtEnd(rest) > 0) rest.remove_suffix(blankAtEnd(rest));
  return rest;
}

// hashprobe: the reader (see core/reader.h): blocks, byte-order marks, Ctrl-Z,
// the pieces of an answer handed to the hook, and bytes taken as they come.

#include "core/reader.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/word_loop.h"

namespace {

char inputBuffer[kInputBlockSize];

constexpr char kCtrlZ = '\x1a';

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// Reads what the input has at hand into `into`, waiting for at least one
// byte, once the output is flushed. 0 when there is nothing more to read.
std::size_t readAtHand(Reader& reader, char* into, std::size_t size) {
  if (reader.output != nullptr) {
    flushOutput(*reader.output);
    reader.ended = reader.ended || reader.output->failed;
  }
  if (reader.ended) return 0;
  const Console& input = *reader.input;
  const std::size_t got = input.read(input.context, into, size, &reader.readError);
  if (reader.output != nullptr) reader.flushesAtRead = reader.output->flushes;
  reader.ended = got == 0;
  return got;
}

// The same for words, which stop for good at a Ctrl-Z: what comes after it
// is not used.
std::size_t readMore(Reader& reader, char* into, std::size_t size) {
  const std::size_t got = readAtHand(reader, into, size);
  const void* mark = std::memchr(into, kCtrlZ, got);
  if (mark == nullptr) return got;
  reader.ended = true;
  return static_cast<std::size_t>(static_cast<const char*>(mark) - into);
}

// Whether `start`, all the input there is so far, may still grow into a
// byte-order mark.
bool mayBecomeMark(std::string_view start) {
  const std::string_view marks[] = {kUtf8Mark, kUtf16LittleEndianMark, kUtf16BigEndianMark};
  return std::any_of(std::begin(marks), std::end(marks), [start](std::string_view mark) {
    return start.size() < mark.size() && mark.substr(0, start.size()) == start;
  });
}

// UTF-16 saved without a mark: its first character is ASCII, a byte beside
// a NUL, which no text in another encoding begins with (and a person at a
// terminal types no NUL). Those two bytes tell, and reading the second never
// reads past an answer: neither a NUL nor a byte beside one that starts the
// input ends a word.
bool isAscii(char c) { return c != '\0' && static_cast<unsigned char>(c) < 0x80; }

Encoding unmarkedEncoding(std::string_view start) {
  if (start.size() < 2) return Encoding::Readable;
  if (isAscii(start[0]) && start[1] == '\0') return Encoding::Utf16LittleEndian;
  if (start[0] == '\0' && isAscii(start[1])) return Encoding::Utf16BigEndian;
  return Encoding::Readable;
}

// Whether `start`, all the input there is so far, may still be unmarked
// UTF-16, so that more must be read to tell: its first byte alone.
bool mayBecomeUnmarked(std::string_view start) {
  return start.size() == 1 && (start[0] == '\0' || isAscii(start[0]));
}

// What the first bytes of an input, `start`, all there is of it so far,
// tell of its encoding: a byte-order mark (UTF-8, whose `markLength` bytes
// are skipped, or UTF-16), or UTF-16 saved without one, its first character
// an ASCII byte beside a NUL. `mayTellMore`: a byte more could still tell
// otherwise, so it is to be read before the encoding is taken.
struct InputStart {
  Encoding encoding;
  std::size_t markLength;
  bool mayTellMore;
};

InputStart inputStartOf(std::string_view start) {
  InputStart told{Encoding::Readable, 0, mayBecomeMark(start) || mayBecomeUnmarked(start)};
  if (start.substr(0, kUtf8Mark.size()) == kUtf8Mark) told.markLength = kUtf8Mark.size();
  if (start.substr(0, 2) == kUtf16LittleEndianMark) told.encoding = Encoding::Utf16LittleEndian;
  if (start.substr(0, 2) == kUtf16BigEndianMark) told.encoding = Encoding::Utf16BigEndian;
  if (told.encoding != Encoding::Readable) {
    told.markLength = 2;
  } else {
    told.encoding = unmarkedEncoding(start);
  }
  return told;
}

// Reads the input's first bytes with `read`, as far as they must go to tell
// its encoding and no further, so that an answer typed at a terminal is
// never waited past; buffer[next, end) is then what follows a byte-order
// mark.
void readStart(Reader& reader, std::size_t (*read)(Reader&, char*, std::size_t)) {
  reader.started = true;
  reader.end = read(reader, reader.buffer, kInputBlockSize);
  while (reader.end > 0 && inputStartOf({reader.buffer, reader.end}).mayTellMore) {
    const std::size_t got = read(reader, reader.buffer + reader.end, kInputBlockSize - reader.end);
    if (got == 0) break;
    reader.end += got;
  }
  const InputStart start = inputStartOf({reader.buffer, reader.end});
  reader.encoding = start.encoding;
  reader.next = start.markLength;
}

}  // namespace

Reader::Reader(Output& flushedBeforeReads, const AnswerHook* answerHook)
    : input(flushedBeforeReads.console),
      output(&flushedBeforeReads),
      hook(answerHook),
      buffer(inputBuffer) {}

Reader::Reader(const Console& source)
    : input(&source), output(nullptr), hook(nullptr), buffer(inputBuffer) {}

bool reading::refill(Reader& reader) {
  if (!reader.started) {
    startInput(reader);
    if (reader.next < reader.end || reader.ended) return reader.next < reader.end;
  }
  if (reader.hook != nullptr && reader.wordStart != Reader::kNoWord) {
    reading::handPiece(reader, reader.end, false);
    reader.wordStart = 0;
  }
  reader.next = 0;
  reader.end = readMore(reader, reader.buffer, kInputBlockSize);
  return reader.end > 0;
}

// Skips the rest of a comment, whose '#' has just been read, and returns
// the line end after it, or kEndOfInput.
int reading::skipComment(Reader& reader) {
  for (;;) {
    const int byte = nextByte(reader);
    if (byte == '\n' || byte == '\r' || byte == kEndOfInput) return byte;
  }
}

Encoding startInput(Reader& reader) {
  readStart(reader, readMore);
  if (reader.encoding != Encoding::Readable) {
    reader.ended = true;
    reader.next = reader.end = 0;
  }
  return reader.encoding;
}

std::string_view takeBytes(Reader& reader) {
  if (!reader.started) readStart(reader, readAtHand);
  if (reader.next == reader.end) {
    reader.next = 0;
    reader.end = readAtHand(reader, reader.buffer, kInputBlockSize);
  }
  const std::string_view bytes(reader.buffer + reader.next, reader.end - reader.next);
  reader.next = reader.end;
  return bytes;
}

Word readWord(Reader& reader) {
  return reader.hook == nullptr ? readWordOf<false>(reader) : readWordOf<true>(reader);
}

bool skipAnswer(Reader& reader) { return readWord(reader).kind != WordKind::End; }

Word wordOfText(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  const bool hasSign = !text.empty() && (text[0] == '-' || text[0] == '+');
  if (hasSign) text.remove_prefix(1);
  std::int64_t magnitude = 0;
  bool isNumber = !text.empty();
  for (const char c : text) {
    isNumber = isNumber && c >= '0' && c <= '9';
    if (isNumber && magnitude <= reading::kPastAnyValue) magnitude = magnitude * 10 + (c - '0');
  }
  return reading::wordOf(isNumber, negative, magnitude);
}

bool isKeyword(std::string_view word, std::string_view keyword) {
  if (word.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c =
        word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
    if (c != keyword[i]) return false;
  }
  return true;
}

// hashprobe: the reader, which takes the input as a stream of words.
//
// Words are separated by white space (the six characters that scanf's %d
// skips). A word is a number only when the whole of it is an optionally
// signed decimal integer that fits in 32 bits, so on well-formed input this
// reads what scanf("%d") reads, and on anything else it knows that it was not
// given a number.
//
// A word that begins with '#' (kNoteStart) starts a comment, which runs to
// the end of its line (a line feed or a carriage return) and is skipped as
// white space is. A '#' inside a word is part of it. A sheet's notes follow
// the same rule (see sheet/reader.h).
//
// The input is read as bytes on every platform, so that one answer file gives
// one table everywhere: a UTF-8 byte-order mark at its very start is skipped,
// and a Ctrl-Z ends it, as Windows has always taken it to. A file in UTF-16,
// with a byte-order mark or without one, has no words that can be read at all;
// startInput says so before any word is read, and a reader that was not
// started looks at the start of its input before its first word.
//
// The reader flushes its output before every read (see core/output.h), and hands
// each answer, as it arrives, to an optional hook. A reader that takes the
// input as bytes rather than words, as a sheet's does, takes them a block at
// a time through takeBytes, its start told as the dialogue's is.

#ifndef HASHPROBE_CORE_READER_H
#define HASHPROBE_CORE_READER_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/output.h"

// The input is read in blocks of this size, and an answer handed on in
// pieces no longer.
constexpr std::size_t kInputBlockSize = std::size_t{1} << 16;

// The byte that starts a note, when a word begins with it.
constexpr char kNoteStart = '#';

// A piece of an answer, as much of it as has arrived.
struct AnswerPiece {
  std::string_view text;
  bool complete;  // this piece ends the answer
  // The answer had begun to arrive before the latest output was put, as
  // when several answers are typed on one line: at a terminal it then
  // stands before the prompt that asks for it, not after it.
  bool typedAhead;
};

// Told every answer that is read, refused ones included, piece by piece as
// the input arrives. Comments are no answers and are not handed on.
struct AnswerHook {
  void* context;
  void (*piece)(void* context, Output& output, const AnswerPiece& piece);
};

enum class WordKind { Number, NotNumber, End };

struct Word {
  WordKind kind;
  std::int32_t value;  // the number, when kind is Number
};

enum class Encoding { Readable, Utf16LittleEndian, Utf16BigEndian };

struct Reader {
  static constexpr std::size_t kNoWord = std::numeric_limits<std::size_t>::max();

  // Reads the console of `flushedBeforeReads`, as the dialogue reads its
  // answers.
  Reader(Output& flushedBeforeReads, const AnswerHook* answerHook);
  // Reads `source` for itself, as a sheet is read (see takeBytes): nothing
  // is flushed before a read, and nothing is handed on.
  explicit Reader(const Console& source);

  const Console* input;
  Output* output;          // null: nothing is flushed before a read
  const AnswerHook* hook;  // null: nobody is told the answers, and nothing is kept for it
  // kInputBlockSize bytes, static like the output's: one reader reads at a
  // time, a dialogue's or a sheet's.
  char* buffer;

  std::size_t next = 0;  // buffer[next, end) has been read but not yet used
  std::size_t end = 0;
  // The word being read starts at buffer[wordStart], or began in an earlier
  // block when wordStart is 0 after a refill; kNoWord between words, and
  // always when there is no hook, which is all it is kept for.
  std::size_t wordStart = kNoWord;
  bool wordTypedAhead = false;  // of the word being handed on: see AnswerPiece
  // The output's flush count just after the latest read: output was put
  // since then when it has been flushed again or holds something now.
  std::size_t flushesAtRead = 0;

  bool ended = false;    // ended, a Ctrl-Z came, or the output failed: nothing more is read
  int readError = 0;     // not 0: the input could not be read, and this is the system's error
  bool started = false;  // startInput or takeBytes has looked at the input's first bytes
  Encoding encoding = Encoding::Readable;  // what it found; not Readable: no word is read
};

// Looks at the first bytes of the input, before any word is read: skips a
// UTF-8 byte-order mark and recognises a UTF-16 one, after which the input
// has ended. Reads only as far as it must to tell, so that an answer typed
// at a terminal is never waited past.
Encoding startInput(Reader& reader);

// The input's next bytes, as they come, for a reader that takes bytes
// rather than words, as a sheet's reader does: the first call looks at the
// input's start as startInput does (reader.encoding then says what it
// found) and gives what follows a byte-order mark, each later call what the
// next read gives, a block at most. Nothing is cut at a Ctrl-Z, which such
// a reader meets in its own encoding, a unit of UTF-16 among them. At least
// one byte, but when the input has ended or cannot be read
// (reader.readError); it is not read again then.
std::string_view takeBytes(Reader& reader);

// Reads the next word only to hand it to the hook. False once the input has ended.
bool skipAnswer(Reader& reader);

// What `text` is when read as a word: a number or not, by the same rule.
Word wordOfText(std::string_view text);

// Whether `word` is `keyword`, which is in lower case, its ASCII letters in
// either case: the words of a sheet and of a command line, "help" and "q".
bool isKeyword(std::string_view word, std::string_view keyword);

/*** The word loop, inline so that hashprobe's many options cost no call ***/

// Inline even where the compiler would rather call: the word loop is the
// whole of hashprobe's work per answer. Elsewhere, a plain inline.
#if defined(__GNUC__) || defined(__clang__)
#define HASHPROBE_INLINE inline __attribute__((always_inline))
#elif defined(_MSC_VER)
#define HASHPROBE_INLINE __forceinline
#else
#define HASHPROBE_INLINE inline
#endif

namespace reading {

constexpr int kEndOfInput = -1;

// A number's magnitude stops growing once it is past 2^31, more than any
// 32-bit value has, so no run of digits can overflow it.
constexpr std::int64_t kPastAnyValue = std::int64_t{1} << 31;

// The rare paths, out of line: a new block and a comment.
bool refill(Reader& reader);
int skipComment(Reader& reader);

// Hands the hook what it has not seen of the word in progress, which ends
// at buffer[pieceEnd].
inline void handPiece(Reader& reader, std::size_t pieceEnd, bool complete) {
  const AnswerPiece piece{{reader.buffer + reader.wordStart, pieceEnd - reader.wordStart},
                          complete,
                          reader.wordTypedAhead};
  reader.hook->piece(reader.hook->context, *reader.output, piece);
}

// The word whose first byte has just been read, at buffer[next - 1], which
// came with the latest read: it was typed ahead if output was put since.
inline void startWord(Reader& reader) {
  reader.wordStart = reader.next - 1;
  reader.wordTypedAhead = reader.output->used > 0 || reader.output->flushes != reader.flushesAtRead;
}

// The rest of the word that has just ended, at the end of the input or at
// the blank before buffer[next].
inline void finishWord(Reader& reader, bool atEndOfInput) {
  handPiece(reader, atEndOfInput ? reader.end : reader.next - 1, true);
  reader.wordStart = Reader::kNoWord;
}

inline int nextByte(Reader& reader) {
  if (reader.next == reader.end && !refill(reader)) return kEndOfInput;
  return static_cast<unsigned char>(reader.buffer[reader.next++]);
}

// Blank, tab, line feed, vertical tab, form feed and carriage return: one
// bit each, so that a byte is tested at once. kEndOfInput is no blank.
inline bool isBlank(int byte) {
  constexpr std::uint64_t kBlanks = (std::uint64_t{1} << ' ') | (std::uint64_t{1} << '\t') |
                                    (std::uint64_t{1} << '\n') | (std::uint64_t{1} << '\v') |
                                    (std::uint64_t{1} << '\f') | (std::uint64_t{1} << '\r');
  return static_cast<unsigned>(byte) <= ' ' && ((kBlanks >> byte) & 1U) != 0;
}

// A word read: a number when it has the form of one (digits, after at most
// a sign) and its value fits in 32 bits.
inline Word wordOf(bool hasNumberForm, bool negative, std::int64_t magnitude) {
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (!hasNumberForm || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return {WordKind::NotNumber, 0};
  }
  return {WordKind::Number, static_cast<std::int32_t>(value)};
}

// Skips blanks and comments, and returns the first byte of the next word, or
// kEndOfInput. A comment ends at a line end, which is a blank.
inline int skipToWord(Reader& reader) {
  for (;;) {
    int byte = nextByte(reader);
    if (byte == '#') byte = skipComment(reader);
    if (!isBlank(byte)) return byte;
  }
}

}  // namespace reading

// Reads the next word, of any length, in constant memory. The blank that ends
// it is taken too, which changes nothing: the next read skips blanks anyway.
// Only when `kHanded` does it keep track of where the word starts, to hand
// it to the hook: without one, as in hashprobe, the loop over every byte
// does nothing for it.
template <bool kHanded>
HASHPROBE_INLINE Word readWordOf(Reader& reader) {
  using namespace reading;
  int byte = skipToWord(reader);
  if (byte == kEndOfInput) return {WordKind::End, 0};
  if (kHanded) startWord(reader);
  std::int64_t magnitude = 0;
  const bool hasSign = byte == '-' || byte == '+';
  const bool negative = byte == '-';
  if (hasSign) byte = nextByte(reader);
  bool hasDigit = false;
  bool isNumber = true;
  for (; byte != kEndOfInput && !isBlank(byte); byte = nextByte(reader)) {
    if (byte >= '0' && byte <= '9') {
      hasDigit = true;
      if (magnitude <= kPastAnyValue) magnitude = magnitude * 10 + (byte - '0');
    } else {
      isNumber = false;
    }
  }
  if (kHanded) finishWord(reader, byte == kEndOfInput);
  return wordOf(isNumber && hasDigit, negative, magnitude);
}

// Reads the next word and returns what it is.
inline Word readWord(Reader& reader) {
  return reader.hook == nullptr ? readWordOf<false>(reader) : readWordOf<true>(reader);
}

#endif

// hashprobe: the reader's word loop (see core/reader.h), inline, for the
// reader itself and for the one caller whose speed is the loop's: the
// dialogue's placing of a key, which reads an option at every attempt, the
// whole of hashprobe's work per answer. Every other caller reads through
// readWord, out of line, and only core/reader.cpp and core/dialogue.cpp
// include this header. Callgrind counts 32.6 M instructions for hashprobe
// on bench/'s reference stream with the loop inline in the placing, 44.5 M
// with a call for every option.

#ifndef HASHPROBE_CORE_WORD_LOOP_H
#define HASHPROBE_CORE_WORD_LOOP_H

#include <cstddef>
#include <cstdint>
#include <limits>

#include "core/output.h"
#include "core/reader.h"

// Inline even where the compiler would rather call; elsewhere, a plain inline.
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
    if (byte == kNoteStart) byte = skipComment(reader);
    if (!isBlank(byte)) return byte;
  }
}

}  // namespace reading

// readWord (see core/reader.h), inline. Only when `kHanded` does it keep
// track of where the word starts, to hand it to the hook: without one, as
// in hashprobe, the loop over every byte does nothing for it.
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

#endif

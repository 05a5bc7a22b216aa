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

// Reads the next word, of any length, in constant memory, and returns what
// it is. The blank that ends it is taken too, which changes nothing: the
// next read skips blanks anyway. The dialogue's placing of a key reads the
// options through the same loop inline (core/word_loop.h).
Word readWord(Reader& reader);

// Reads the next word only to hand it to the hook. False once the input has ended.
bool skipAnswer(Reader& reader);

// What `text` is when read as a word: a number or not, by the same rule.
Word wordOfText(std::string_view text);

// Whether `word` is `keyword`, which is in lower case, its ASCII letters in
// either case: the words of a sheet and of a command line, "help" and "q".
bool isKeyword(std::string_view word, std::string_view keyword);

#endif

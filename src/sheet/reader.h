// hashprobe-mark: a sheet read line by line, each line cut into its words,
// in constant memory, as any editor saves it.
//
// Its bytes come through the reader's takeBytes (see core/reader.h), which
// tells its encoding from its start as the dialogue's reader tells it: a
// UTF-8 byte-order mark is skipped, and UTF-16, little- or big-endian, is
// told by its byte-order mark or, without one, by its first character, an
// ASCII byte beside a NUL, and read as UTF-16. Any other sheet is read as
// UTF-8 until its first line that holds a byte of 0x80 or more: when that
// line is not valid UTF-8, it and every line after it are read as
// Windows-1252, what "ANSI" is on a Western Windows. Every line is handed
// on in UTF-8, whatever the sheet's encoding.
//
// A line ends at \n, \r\n or a lone \r, and a Ctrl-Z ends the sheet. The
// words of a line are separated by blanks (spaces, tabs, the no-break
// spaces U+00A0, U+2007 and U+202F, and the ideographic space U+3000) and
// commas; a colon is a word of its own, so "48: 9, 10" is "48", ":", "9",
// "10"; and a word that begins with # (kNoteStart) starts a note, which
// runs to the end of its line, as in an answer file. A line is read to its
// end, however long; what is kept of it is its first kLineKept bytes, and a
// line that goes on past them, its note aside, is handed on as longer, with
// nothing of it kept.

#ifndef HASHPROBE_SHEET_READER_H
#define HASHPROBE_SHEET_READER_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/console.h"
#include "core/reader.h"

constexpr std::size_t kLineKept = 4096;
constexpr std::size_t kWordsKept = 48;

// One line that has words, less its note.
struct SheetLine {
  std::int64_t number;  // its line number in the file, from 1
  bool longer;          // it goes on past kLineKept bytes: its words are not to be read
  // words[0, wordsKept()) of its wordCount words: bytes[start, start + length) each.
  struct Word {
    std::size_t start;
    std::size_t length;
  };
  Word words[kWordsKept];
  std::size_t wordCount;
  // bytes[0, length): the line in UTF-8, its note left out. Read as
  // Windows-1252, each of its kLineKept bytes may take up to three.
  std::size_t length;
  char bytes[3 * kLineKept];

  [[nodiscard]] std::size_t wordsKept() const {
    return wordCount < kWordsKept ? wordCount : kWordsKept;
  }
  [[nodiscard]] std::string_view word(std::size_t i) const {
    return {bytes + words[i].start, words[i].length};
  }
  // What follows word i on the line, blanks at either end left out.
  [[nodiscard]] std::string_view after(std::size_t i) const;
};

class SheetReader {
 public:
  // Reads the sheet that `input` reads, from its start.
  explicit SheetReader(const Console& input);

  // The next line that has a word or is longer; false at the end of the
  // file, or when it cannot be read (see readError()).
  bool next(SheetLine& line);

  // The file held nothing before its end, or its Ctrl-Z, but a byte-order mark.
  [[nodiscard]] bool empty() const { return !anyText_; }
  [[nodiscard]] int readError() const { return input_.readError; }
  // A NUL came, as it does in no text file.
  [[nodiscard]] bool sawNul() const { return sawNul_; }

 private:
  int inputByte();
  int textByte();
  int utf16Unit();
  std::size_t keepPlainBytes(char* into, std::size_t kept);
  void readLine(SheetLine& line);

  Reader input_;
  std::string_view bytes_;  // taken from the input but not yet used
  bool ended_ = false;      // the sheet has ended, or its Ctrl-Z has come
  Encoding encoding_ = Encoding::Readable;
  // Readable: whether a line with a byte of 0x80 or more has told UTF-8
  // from Windows-1252 yet, and which it told.
  bool told_ = false;
  bool windows1252_ = false;
  // UTF-16: the UTF-8 of the character being handed on, bytes [at, end)
  // still to come, and a code unit read ahead after a lone surrogate.
  char character_[4] = {};
  std::size_t characterAt_ = 0;
  std::size_t characterEnd_ = 0;
  int unitAhead_ = -1;
  bool anyText_ = false;
  bool endedByCr_ = false;  // the last line ended with \r, which a \n may follow
  bool lineEnded_ = false;  // the last line ended with a line end, not with the file
  std::int64_t lines_ = 0;
  bool sawNul_ = false;
};

#endif

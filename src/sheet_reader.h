// hashprobe-mark: a sheet read line by line, each line cut into its words,
// by the reader that answer files go through: a byte-order mark at the
// start, any line end (\n, \r\n or a lone \r), a Ctrl-Z that ends the file,
// and a word that begins with # starting a note to the end of its line. A
// file in UTF-16 cannot be read, as the reader says.
//
// The words of a line are separated by blanks and commas, and a colon is a
// word of its own: "48: 9, 10" is "48", ":", "9", "10". However long a
// file or a line, what is kept is one line's first kLineKept bytes.

#ifndef HASHPROBE_SHEET_READER_H
#define HASHPROBE_SHEET_READER_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console.h"
#include "reader.h"

constexpr std::size_t kLineKept = 256;
constexpr std::size_t kWordsKept = 48;

// One line that has words, less its note.
struct SheetLine {
  std::int64_t number;    // its line number in the file, from 1
  char bytes[kLineKept];  // bytes[0, kept) are the line's first, its note left out
  std::size_t kept;
  bool longer;  // more of the line was left out than its note
  // words[0, wordCount) of the line's words that stand in what is kept:
  // bytes[start, start + length) each.
  struct Word {
    std::size_t start;
    std::size_t length;
  };
  Word words[kWordsKept];
  std::size_t wordCount;
  bool moreWords;  // the line has words past those kept

  [[nodiscard]] std::string_view word(std::size_t i) const {
    return {bytes + words[i].start, words[i].length};
  }
  // What follows word i on the line, blanks at either end left out.
  [[nodiscard]] std::string_view after(std::size_t i) const;
};

class SheetReader {
 public:
  explicit SheetReader(const Console& file);

  // The next line that has a word; false at the end of the file, or when
  // it cannot be read (see encoding() and readError()).
  bool next(SheetLine& line);

  [[nodiscard]] Encoding encoding() const { return reader_.encoding; }
  [[nodiscard]] int readError() const { return reader_.readError; }
  // A NUL byte came, as it does in no text file.
  [[nodiscard]] bool sawNul() const { return sawNul_; }

 private:
  Reader reader_;
  std::int64_t lines_ = 0;
  bool sawNul_ = false;
};

// Whether `word` is `keyword`, its ASCII letters in either case.
bool isKeyword(std::string_view word, std::string_view keyword);

#endif

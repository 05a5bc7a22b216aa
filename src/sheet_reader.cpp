// hashprobe-mark: a sheet read line by line (see sheet_reader.h).

#include "sheet_reader.h"

namespace {

// Turns the reader's bytes into lines of words, held in a SheetLine that the caller owns. next()
// resets that line, feeds a fresh LineCutter until a line end, and repeats until a line has words.
// The cutter records words as offsets into the kept bytes, so a view from after() holds good only
// until the line is filled again.
bool isBlank(int byte) {
  return byte == ' ' || byte == '\t' || byte == '\v' || byte == '\f' || byte == ',';
}

}  // namespace

SheetReader::SheetReader(const Console& file) : reader_(file) { startInput(reader_); }

namespace {

// A line being cut into its words, byte by byte, as they come.
struct LineCutter {
  SheetLine& line;
  bool inWord = false;
  bool inNote = false;  // from a word that begins with #, to the line's end

  void take(int byte) {
    if (inNote) return;
    if (!inWord && byte == '#') {
      inNote = true;
      return;
    }
    if (line.kept == kLineKept) {
      line.longer = true;
      return;
    }
    const bool colon = byte == ':';
    // Ends the word before this byte is counted in kept, so that its length leaves out the blank
    // or colon. In "48:" kept is 2 when the colon comes: the first word gets length 2, and the
    // colon becomes a word with start 2 and length 1.
    if (isBlank(byte) || colon) endWord();
    line.bytes[line.kept] = static_cast<char>(byte);
    if (colon || (!isBlank(byte) && !inWord)) startWord();
    ++line.kept;
    if (colon) endWord();
  }

  void startWord() {
    if (line.wordCount == kWordsKept) {
      line.moreWords = true;
      return;
    }
    line.words[line.wordCount].start = line.kept;
    inWord = true;
  }

  void endWord() {
    if (!inWord) return;
    SheetLine::Word& word = line.words[line.wordCount++];
    word.length = line.kept - word.start;
    inWord = false;
  }
};

}  // namespace

bool SheetReader::next(SheetLine& line) {
  using reading::kEndOfInput;
  if (reader_.encoding != Encoding::Readable) return false;
  for (;;) {
    line.number = ++lines_;
    line.kept = 0;
    line.longer = false;
    line.wordCount = 0;
    line.moreWords = false;
    LineCutter cutter{line};
    int byte = reading::nextByte(reader_);
    for (; byte != kEndOfInput && byte != '\n' && byte != '\r'; byte = reading::nextByte(reader_)) {
      sawNul_ = sawNul_ || byte == 0;
      cutter.take(byte);
    }
    cutter.endWord();
    // Tested before the end of input, so that a last line with no line end is still returned.
    if (line.wordCount > 0 || line.moreWords) return true;
    if (byte == kEndOfInput) return false;
  }
}

std::string_view SheetLine::after(std::size_t i) const {
  std::string_view rest(bytes + words[i].start + words[i].length,
                        kept - words[i].start - words[i].length);
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
  return rest;
}

// Only `word` is folded to lower case, so `keyword` must be given in lower case to match.
bool isKeyword(std::string_view word, std::string_view keyword) {
  if (word.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c =
        word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
    if (c != keyword[i]) return false;
  }
  return true;
}

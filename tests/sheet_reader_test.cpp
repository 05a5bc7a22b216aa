// hashprobe-mark's sheet reader alone, on a table of sheets, each handed
// over whole and a few bytes at a time: the lines it gives, their numbers
// and words, in UTF-8 from every encoding that it reads.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "memory_console.h"
#include "sheet/reader.h"

namespace {

// One line as the reader gave it, copied out so that it outlasts the next call. Blank lines are
// not given but still counted, so number can jump; longer tells that the line had more than is
// kept.
struct ReadLine {
  std::int64_t number;
  std::vector<std::string> words;
  bool longer;

  bool operator==(const ReadLine& other) const {
    return number == other.number && words == other.words && longer == other.longer;
  }
};

// Printed when a comparison fails. The brackets show where each word begins and ends, which
// matters when a word holds unusual bytes.
std::ostream& operator<<(std::ostream& out, const ReadLine& line) {
  out << line.number << (line.longer ? " (longer)" : "") << ":";
  for (const std::string& word : line.words) out << " [" << word << "]";
  return out;
}

// The lines of a whole sheet and what the reader says of it afterwards. A sheet of blank lines
// gives no lines but is not empty, while a byte-order mark alone is.
struct Read {
  std::vector<ReadLine> lines;
  bool empty;
  bool sawNul;
};

Read readSheet(const std::string& bytes, std::size_t readSize) {
  MemoryConsole memory;
  memory.input = bytes;
  memory.readSize = readSize;
  const Console console = memory.console();
  SheetReader reader(console);
  Read read{{}, false, false};
  // One SheetLine serves every sheet and every line, so next must leave nothing in it from the
  // line before.
  static SheetLine line;
  while (reader.next(line)) {
    ReadLine got{line.number, {}, line.longer};
    for (std::size_t i = 0; i < line.wordsKept(); ++i) got.words.emplace_back(line.word(i));
    // No line in the table has more words than are kept, so the two counts have to agree, also for
    // a line that is too long and gives no words.
    EXPECT_EQ(line.wordCount, line.wordsKept());
    read.lines.push_back(got);
  }
  // Asked only after next has returned false, when the whole sheet has been gone through.
  read.empty = reader.empty();
  read.sawNul = reader.sawNul();
  return read;
}

// The bytes of a literal, its NULs among them.
template <std::size_t kSize>
std::string bytesOf(const char (&text)[kSize]) {
  // kSize counts the literal's closing NUL, which is dropped. "ab\0c" is an array of 5 and gives 4
  // bytes; a string made from the pointer alone would stop after "ab".
  return {text, kSize - 1};
}

// `text`, ASCII, as UTF-16 in either byte order.
std::string utf16(const std::string& text, bool bigEndian) {
  std::string out;
  for (const char c : text) {
    // The zero byte comes first in big-endian order: "a" becomes 00 61, and 61 00 in
    // little-endian. One side is made a string because adding two chars would add their numbers.
    out += bigEndian ? std::string(1, '\0') + c : std::string(1, c) + '\0';
  }
  return out;
}

TEST(SheetReader, ReadsLinesAndWordsHoweverTheSheetArrives) {
  // A row that leaves out the last two fields expects a sheet that is not empty and has no NUL.
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<ReadLine> lines;
    bool empty = false;
    bool sawNul = false;
  };
  // Longer than a line's kept bytes. Past that limit only words count: a note or blanks running on
  // do not make the line a longer one.
  const std::string longLine(5000, 'x');
  // The first line with bytes past ASCII settles the encoding for the rest. After "Ren\xE9e",
  // which is no UTF-8, even the valid pair C3 A9 is read as two Windows-1252 characters; after a
  // UTF-8 line, a lone E9 is kept as it is. In the surrogate case, D83D DE00 joins to 0x10000 +
  // 0x3D * 0x400 + 0x200 = U+1F600, and the D83D before "b" becomes U+FFFD.
  const std::vector<Case> cases = {
      {"every line end, each one line",
       "a b\r\nc\rd\n\r\n\re\r\n",
       {{1, {"a", "b"}, false}, {2, {"c"}, false}, {3, {"d"}, false}, {6, {"e"}, false}}},
      {"a colon a word of its own, commas and notes blanks",
       "48:9,10 #a note\n # all\n97 : 6",
       {{1, {"48", ":", "9", "10"}, false}, {3, {"97", ":", "6"}, false}}},
      {"the blanks that editors write",
       "48:\xC2\xA0"
       "9\xE2\x80\x87"
       "10\xE2\x80\xAF"
       "11\xE3\x80\x80#12\n\xC2\xA0\xE3\x80\x80x",
       {{1, {"48", ":", "9", "10", "11"}, false}, {2, {"x"}, false}}},
      {"a byte-order mark skipped, a Ctrl-Z the end",
       "\xEF\xBB\xBF"
       "a\nb\x1A"
       "c\nd",
       {{1, {"a"}, false}, {2, {"b"}, false}}},
      {"UTF-16, little-endian, with its mark",
       "\xFF\xFE" + utf16("a:\r\nb\rc", false) + bytesOf("\xE9\x00"),
       {{1, {"a", ":"}, false}, {2, {"b"}, false}, {3, {"c\xC3\xA9"}, false}}},
      {"UTF-16, big-endian, without a mark",
       utf16("ab\n\nc d", true) + std::string("\x20\xAC", 2),
       {{1, {"ab"}, false}, {3, {"c", "d\xE2\x82\xAC"}, false}}},
      {"UTF-16: a pair past the BMP, a surrogate alone, a Ctrl-Z",
       bytesOf("\xFF\xFE"
               "a\x00=\xD8\x00\xDE \x00=\xD8"
               "b\x00\x1A\x00"
               "c\x00"),
       {{1,
         {"a\xF0\x9F\x98\x80",
          "\xEF\xBF\xBD"
          "b"},
         false}}},
      {"UTF-16: the byte of a Ctrl-Z in a character is none",
       bytesOf("\xFF\xFE\x1A\x01:\x00\n\x00\x00\x1A"
               "b\x00"),
       {{1, {"\xC4\x9A", ":"}, false},
        {2,
         {"\xE1\xA8\x80"
          "b"},
         false}}},
      {"UTF-16 without a mark: its Ctrl-Z first",
       bytesOf("\x1A\x00"
               "a\x00"),
       {},
       true},
      {"Windows-1252, from the first line that is not UTF-8",
       "x\nRen\xE9"
       "e \x96 \x80\n\xC3\xA9",
       {{1, {"x"}, false},
        {2,
         {"Ren\xC3\xA9"
          "e",
          "\xE2\x80\x93", "\xE2\x82\xAC"},
         false},
        {3, {"\xC3\x83\xC2\xA9"}, false}}},
      {"UTF-8, told at the first line past ASCII",
       "Ren\xC3\xA9"
       "e\ncaf\xE9",
       {{1,
         {"Ren\xC3\xA9"
          "e"},
         false},
        {2, {"caf\xE9"}, false}}},
      {"a line past what is kept, and one whose note is",
       longLine + "\na #" + longLine + "\nb",
       {{1, {}, true}, {2, {"a"}, false}, {3, {"b"}, false}}},
      {"a line past what is kept with blanks alone",
       "a" + std::string(5000, ' ') + "\n",
       {{1, {"a"}, false}}},
      {"nothing", "", {}, true},
      {"a byte-order mark alone", "\xEF\xBB\xBF", {}, true},
      {"a Ctrl-Z first",
       "\x1A"
       "a",
       {},
       true},
      {"blank lines", "\n \n", {}},
      {"a NUL", bytesOf("ab\0c"), {{1, {bytesOf("ab\0c")}, false}}, false, true},
  };
  for (const Case& c : cases) {
    // One byte a read cuts every mark, character and "\r\n" apart. Three bytes a read fall out of
    // step with the two-byte units of UTF-16, so that some are cut and others are not.
    for (const std::size_t readSize : {MemoryConsole::kNoLimit, std::size_t{1}, std::size_t{3}}) {
      const Read read = readSheet(c.bytes, readSize);
      EXPECT_EQ(read.lines, c.lines) << c.name << ", " << readSize << " bytes a read";
      EXPECT_EQ(read.empty, c.empty) << c.name;
      EXPECT_EQ(read.sawNul, c.sawNul) << c.name;
    }
  }
}

// What follows a word, as a student's name is taken, blanks of every kind
// left out at either end.
TEST(SheetReader, GivesWhatFollowsAWord) {
  MemoryConsole memory;
  memory.input = "student:\xC2\xA0 Ada \xE3\x80\x80Lovelace, ja\t\xE2\x80\xAF # a note";
  const Console console = memory.console();
  SheetReader reader(console);
  static SheetLine line;
  ASSERT_TRUE(reader.next(line));
  // Words count from 0 and the colon is one of its own, so "student" is word 0 and the name
  // follows word 1. The blanks and the comma inside the name stay as typed, though they separate
  // words elsewhere; the note is gone.
  EXPECT_EQ(line.after(1), "Ada \xE3\x80\x80Lovelace, ja");
}

}  // namespace

// The reader alone: bytes in, words out, with the input split at every byte.

#include "core/reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"
#include "core/output.h"

namespace {

// Input handed over in two reads, split at `split`, and then read to its end.
struct SplitInput {
  // The whole input, NULs among it where a case has them; taken is an offset into it.
  std::string bytes;
  // Where the first read stops. It must not exceed bytes.size(), since read would then copy from
  // past the end; the loops below run it from 0 up to that size.
  std::size_t split;
  // Bytes handed over so far, which is all that read remembers between calls.
  std::size_t taken = 0;

  static std::size_t read(void* context, char* buffer, std::size_t size, int* /*error*/) {
    // Until the split is reached a read stops there, and from then on at the end of the bytes. "1
    // 22" split at 3 comes as "1 2", then "2", then a count of 0, which is how the end of the
    // input is told. A split at 0 or at the full size hands everything over in one read, as long
    // as the buffer has room for it.
    auto& self = *static_cast<SplitInput*>(context);
    const std::size_t stop = self.taken < self.split ? self.split : self.bytes.size();
    const std::size_t count = std::min(size, stop - self.taken);
    std::copy_n(self.bytes.data() + self.taken, count, buffer);
    self.taken += count;
    return count;
  }
  // Output is accepted and dropped, as these tests look only at what is read.
  static bool write(void* /*context*/, const char* /*bytes*/, std::size_t /*size*/) { return true; }
  static void report(void* /*context*/, const char* /*line*/) {}
};

// A word as the reader gives it, and as the hook was handed it.
struct ReadWord {
  // The kind and value come from readWord, the text from the hook. The text stays empty for the
  // end, and for every word of a run without a hook.
  WordKind kind;
  std::int32_t value;
  std::string text;

  // Lets EXPECT_EQ compare whole vectors of words, text included.
  bool operator==(const ReadWord& other) const {
    return kind == other.kind && value == other.value && text == other.text;
  }
};

// Used by the test library to print words when a comparison fails. The names are indexed by the
// enumerator's value, so they have to stay in the order of WordKind.
std::ostream& operator<<(std::ostream& out, const ReadWord& word) {
  const char* kinds[] = {"number", "not a number", "end"};
  return out << kinds[static_cast<int>(word.kind)] << " " << word.value << " \"" << word.text
             << "\"";
}

// What the hook has gathered: current grows piece by piece, and moves to complete once a piece is
// marked as a word's last.
struct Handed {
  std::string current;
  std::vector<std::string> complete;
};

// When the encoding is not Readable, words stays empty, without even an end.
struct Result {
  Encoding encoding;
  std::vector<ReadWord> words;  // up to and with the end
};

// Runs one reader over the input, from startInput to the word of kind End, and checks the hook's
// calls along the way. The expectations in here do not stop the run, so a failure shows up
// together with the words that were read.
Result readAll(const std::string& bytes, std::size_t split, bool withHook) {
  SplitInput input{bytes, split};
  const Console console{&input, SplitInput::read, SplitInput::write, SplitInput::report, false};
  Output output(console);
  Handed handed;
  // The lambda captures nothing and reaches its state through the context pointer, so handed must
  // outlive the reader.
  const AnswerHook hook{&handed, [](void* context, Output&, const AnswerPiece& piece) {
                          auto& self = *static_cast<Handed*>(context);
                          // A word may come in several pieces, for instance when the split falls
                          // inside it, so the text is appended and only counts as a word when the
                          // piece says complete.
                          self.current.append(piece.text.data(), piece.text.size());
                          if (piece.complete) {
                            self.complete.push_back(self.current);
                            self.current.clear();
                          }
                        }};
  Reader reader(output, withHook ? &hook : nullptr);
  Result result{startInput(reader), {}};
  // Input in UTF-16 is not cut into words here; the cases for it expect the encoding and no words.
  if (result.encoding != Encoding::Readable) return result;
  for (;;) {
    // Counted before the read, so that the check after it sees what this one word added: exactly
    // one for a word with a hook, none for the end or without a hook.
    const std::size_t before = handed.complete.size();
    const Word word = readWord(reader);
    // The hook is handed each word whole by the time it is read, and nothing else.
    const bool handedOne = word.kind != WordKind::End && withHook;
    EXPECT_EQ(handed.complete.size(), before + (handedOne ? 1 : 0));
    const std::string text = handedOne ? handed.complete.back() : "";
    result.words.push_back({word.kind, word.value, text});
    if (word.kind == WordKind::End) break;
  }
  // A word that runs up to the end of the input, like "22" in "1 22", must still have been
  // completed, so nothing may be left half gathered.
  EXPECT_TRUE(handed.current.empty());
  return result;
}

constexpr WordKind kNumber = WordKind::Number;
constexpr WordKind kNot = WordKind::NotNumber;
constexpr WordKind kEnd = WordKind::End;

TEST(Reader, CutsTheInputIntoWordsHoweverItArrives) {
  // The words are written as a run with a hook gives them; the loop below clears the texts for a
  // run without one.
  struct Case {
    const char* name;
    std::string bytes;
    Encoding encoding;
    std::vector<ReadWord> words;
  };
  // Literals are broken after some hex escapes because an escape takes in every hex digit that
  // follows: "\xBF5" would be one escape, not a byte and a 5. The lowest 32-bit value is written
  // as -2147483647 - 1, since 2147483648 does not fit an int.
  const Case cases[] = {
      {"nothing", "", Encoding::Readable, {{kEnd, 0, ""}}},
      {"blanks of every kind",
       " \t\n\v\f\r 3\r\n",
       Encoding::Readable,
       {{kNumber, 3, "3"}, {kEnd, 0, ""}}},
      {"signs and zeros",
       "+3 -0 007 -12",
       Encoding::Readable,
       {{kNumber, 3, "+3"},
        {kNumber, 0, "-0"},
        {kNumber, 7, "007"},
        {kNumber, -12, "-12"},
        {kEnd, 0, ""}}},
      {"the edges of 32 bits",
       "2147483647 2147483648 -2147483648 -2147483649 99999999999999999999",
       Encoding::Readable,
       {{kNumber, 2147483647, "2147483647"},
        {kNot, 0, "2147483648"},
        {kNumber, -2147483647 - 1, "-2147483648"},
        {kNot, 0, "-2147483649"},
        {kNot, 0, "99999999999999999999"},
        {kEnd, 0, ""}}},
      {"words that are no numbers",
       "12abc - + 4-2 3+ 1.5 x",
       Encoding::Readable,
       {{kNot, 0, "12abc"},
        {kNot, 0, "-"},
        {kNot, 0, "+"},
        {kNot, 0, "4-2"},
        {kNot, 0, "3+"},
        {kNot, 0, "1.5"},
        {kNot, 0, "x"},
        {kEnd, 0, ""}}},
      {"a UTF-8 mark at the start is skipped",
       "\xEF\xBB\xBF"
       "5 6",
       Encoding::Readable,
       {{kNumber, 5, "5"}, {kNumber, 6, "6"}, {kEnd, 0, ""}}},
      {"a UTF-8 mark later is part of a word",
       "5 \xEF\xBB\xBF"
       "6",
       Encoding::Readable,
       {{kNumber, 5, "5"},
        {kNot, 0,
         "\xEF\xBB\xBF"
         "6"},
        {kEnd, 0, ""}}},
      {"half a mark is a word",
       "\xEF\xBB",
       Encoding::Readable,
       {{kNot, 0, "\xEF\xBB"}, {kEnd, 0, ""}}},
      {"UTF-16, little-endian",
       "\xFF\xFE"
       "5",
       Encoding::Utf16LittleEndian,
       {}},
      {"UTF-16, big-endian", "\xFE\xFF", Encoding::Utf16BigEndian, {}},
      {"a Ctrl-Z ends a word and the input",
       "3 4\x1a"
       "5 6",
       Encoding::Readable,
       {{kNumber, 3, "3"}, {kNumber, 4, "4"}, {kEnd, 0, ""}}},
      {"a word at the very end",
       "1 22",
       Encoding::Readable,
       {{kNumber, 1, "1"}, {kNumber, 22, "22"}, {kEnd, 0, ""}}},
      {"control characters and other bytes inside words",
       "a\x01 \x7F \x80\xFF 1\x1b[2J caf\xC3\xA9",
       Encoding::Readable,
       {{kNot, 0, "a\x01"},
        {kNot, 0, "\x7F"},
        {kNot, 0, "\x80\xFF"},
        {kNot, 0, "1\x1b[2J"},
        {kNot, 0, "caf\xC3\xA9"},
        {kEnd, 0, ""}}},
  };
  for (const Case& c : cases) {
    // Both ends are included, so n bytes make n + 1 splits: the 4 bytes of "1 22" are read at 5
    // splits, each with and without a hook. Some splits cut a byte-order mark, a sign from its
    // digits or a number in two.
    for (std::size_t split = 0; split <= c.bytes.size(); ++split) {
      for (const bool withHook : {true, false}) {
        SCOPED_TRACE(testing::Message() << c.name << ", split at " << split
                                        << (withHook ? ", with a hook" : ", without"));
        const Result result = readAll(c.bytes, split, withHook);
        EXPECT_EQ(result.encoding, c.encoding);
        std::vector<ReadWord> expected = c.words;
        // Without a hook readAll has no text to give, so only kind and value are compared.
        if (!withHook) {
          for (ReadWord& word : expected) word.text.clear();
        }
        EXPECT_EQ(result.words, expected);
      }
    }
  }
}

// The bytes that takeBytes hands a reader of its own, which reads bytes
// rather than words: all of them, after a byte-order mark, a Ctrl-Z and a
// byte 0x1A of UTF-16 among them, since such a reader meets the Ctrl-Z in
// its own encoding; each take at least a byte, until the input has ended.
TEST(Reader, HandsOverItsBytesAsTheyCome) {
  // Here taken is the joined bytes of every take. Cases with NULs give std::string a length, as it
  // would otherwise stop at the first one.
  struct Case {
    const char* name;
    std::string bytes;
    Encoding encoding;
    std::string taken;
  };
  const Case cases[] = {
      {"nothing", "", Encoding::Readable, ""},
      {"a byte-order mark alone", "\xEF\xBB\xBF", Encoding::Readable, ""},
      {"after a UTF-8 mark",
       "\xEF\xBB\xBF"
       "5 6",
       Encoding::Readable, "5 6"},
      {"half a mark", "\xEF\xBB", Encoding::Readable, "\xEF\xBB"},
      {"a Ctrl-Z, not cut",
       "3 4\x1a"
       "5 6",
       Encoding::Readable,
       "3 4\x1a"
       "5 6"},
      {"UTF-16 with its mark, U+011A's byte 0x1A kept", std::string("\xFF\xFE\x1A\x01:\x00", 6),
       Encoding::Utf16LittleEndian, std::string("\x1A\x01:\x00", 4)},
      {"UTF-16 without one, its first character a Ctrl-Z", std::string("\x1A\x00\x31\x00", 4),
       Encoding::Utf16LittleEndian, std::string("\x1A\x00\x31\x00", 4)},
      {"big-endian UTF-16 without one", std::string("\x00\x31\x00\x1A", 4),
       Encoding::Utf16BigEndian, std::string("\x00\x31\x00\x1A", 4)},
  };
  for (const Case& c : cases) {
    for (std::size_t split = 0; split <= c.bytes.size(); ++split) {
      SCOPED_TRACE(testing::Message() << c.name << ", split at " << split);
      SplitInput input{c.bytes, split};
      const Console console{&input, SplitInput::read, SplitInput::write, SplitInput::report, false};
      // This reader is made from the console and startInput is not called: the first takeBytes has
      // to settle the encoding and skip a UTF-8 or UTF-16 mark by itself.
      Reader reader(console);
      std::string taken;
      // An empty view means the end, so a take may not be empty before that. How many takes there
      // are is left open; only their sum is compared.
      for (std::string_view bytes = takeBytes(reader); !bytes.empty(); bytes = takeBytes(reader)) {
        EXPECT_EQ(reader.encoding, c.encoding);
        taken += bytes;
      }
      // Checked again after the loop, because an input with nothing to take, such as a mark alone,
      // never enters its body.
      EXPECT_EQ(reader.encoding, c.encoding);
      EXPECT_EQ(taken, c.taken);
      // The end lasts: asking once more gives nothing again.
      EXPECT_TRUE(takeBytes(reader).empty());
      // The input was read to its last byte, with the mark and whatever follows a Ctrl-Z: all 7
      // bytes of "3 4\x1a5 6".
      EXPECT_EQ(input.taken, c.bytes.size());
    }
  }
}

}  // namespace

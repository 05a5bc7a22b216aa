// The dialogue as its users see it: whole transcripts of standard output,
// standard error and exit status, each case run both in-process and through
// the real executable fed from a file.

#include "dialogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

/*** The program's texts, as a user sees them ***/

const std::string kSize = "Enter the size of the hash table:  ";
const std::string kCount = "\nEnter the number of elements: ";
const std::string kElements = "Enter Elements: ";
const std::string kMenu = "\n1.Linear Probing\n2.Quadratic Probing \nEnter your option: ";
const std::string kInvalid = "Invalid option. Using linear probing by default.\n";
const std::string kSizeRefused = "The table size must be a whole number, at most 20.\n" + kSize;
const std::string kKeyRefused =
    "The key must be a whole number from 0 to 2147483647.\nEnter the key again: ";

std::string countRefused(int slots) {
  return "The number of elements must be a whole number from 0 to " + std::to_string(slots) +
         ": the table has no room for more.\n" + kCount;
}

std::string menus(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += kMenu;
  return text;
}

std::string listing(const std::vector<int>& slots) {
  std::string text = "\nThe elements in the array are: ";
  for (std::size_t position = 0; position < slots.size(); ++position) {
    text += "\n  Element at position " + std::to_string(position) + ": " +
            std::to_string(slots[position]);
  }
  return text;
}

std::string ended(const std::string& awaited) {
  return "hashprobe: the input ended before " + awaited + " was given.\n";
}

/*** Running the dialogue ***/

struct Run {
  std::string out;
  std::string err;
  int status;
};

Run runInProcess(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = runDialogue(in, out, err);
  return {out.str(), err.str(), status};
}

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs the built program with its standard streams on files, as a prepared
// input file would be piped in.
Run runExecutable(const std::string& input) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  static int runs = 0;
  const std::string base = testing::TempDir() + "hashprobe_" + test->test_suite_name() + "_" +
                           test->name() + "_" + std::to_string(++runs);
  std::ofstream(base + ".in", std::ios::binary) << input;
  const std::string command = std::string("\"") + HASHPROBE_EXE + "\" < \"" + base + ".in\" > \"" +
                              base + ".out\" 2> \"" + base + ".err\"";
  int status = std::system(command.c_str());
#ifndef _WIN32
  status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  Run run{readFile(base + ".out"), readFile(base + ".err"), status};
  for (const char* suffix : {".in", ".out", ".err"}) std::remove((base + suffix).c_str());
  return run;
}

struct Case {
  const char* name;
  std::string input;
  std::string out;
  int status;
  std::string err;
};

void expectTranscripts(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    for (const bool inProcess : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (inProcess ? ", in-process" : ", executable"));
      const Run run = inProcess ? runInProcess(c.input) : runExecutable(c.input);
      EXPECT_EQ(run.out, c.out);
      EXPECT_EQ(run.err, c.err);
      EXPECT_EQ(run.status, c.status);
    }
  }
}

/*** Transcripts of well-formed dialogues ***/

TEST(Dialogue, PlacesEachKeyWhereItsChosenAttemptsLead) {
  const std::string head = kSize + kCount + kElements;
  expectTranscripts({
      {"7 and 12 linearly, 17 by three quadratic attempts", "5\n3\n7\n1\n12\n1\n1\n17\n2\n2\n2\n",
       "Enter the size of the hash table:  \n"
       "Enter the number of elements: Enter Elements: \n"
       "1.Linear Probing\n2.Quadratic Probing \nEnter your option: \n"
       "1.Linear Probing\n2.Quadratic Probing \nEnter your option: \n"
       "1.Linear Probing\n2.Quadratic Probing \nEnter your option: \n"
       "1.Linear Probing\n2.Quadratic Probing \nEnter your option: \n"
       "1.Linear Probing\n2.Quadratic Probing \nEnter your option: \n"
       "1.Linear Probing\n2.Quadratic Probing \nEnter your option: \n"
       "The elements in the array are: \n"
       "  Element at position 0: -1\n"
       "  Element at position 1: 17\n"
       "  Element at position 2: 7\n"
       "  Element at position 3: 12\n"
       "  Element at position 4: -1",
       0, ""},
      {"a linear third attempt after two quadratic ones uses attempt number 2",
       "5 3 7 1 12 1 1 17 2 2 1", head + menus(6) + listing({-1, -1, 7, 12, 17}), 0, ""},
      {"all on one line without a final line break", "5 3 7 1 12 1 1 17 2 2 2",
       head + menus(6) + listing({-1, 17, 7, 12, -1}), 0, ""},
      {"answers with Windows line ends",
       "5\r\n3\r\n7\r\n1\r\n12\r\n1\r\n1\r\n17\r\n2\r\n2\r\n2\r\n",
       head + menus(6) + listing({-1, 17, 7, 12, -1}), 0, ""},
      {"invalid option 3 on a free home slot", "3 1 4 3",
       head + kMenu + kInvalid + listing({-1, 4, -1}), 0, ""},
      {"invalid option 0 on a free home slot", "3 1 4 0",
       head + kMenu + kInvalid + listing({-1, 4, -1}), 0, ""},
      {"invalid option -1 on a free home slot", "3 1 4 -1",
       head + kMenu + kInvalid + listing({-1, 4, -1}), 0, ""},
      {"an invalid option counts as an attempt", "3 2 4 1 7 5 1",
       head + kMenu + kMenu + kInvalid + kMenu + listing({-1, 4, 7}), 0, ""},
      {"a key already stored is stored again", "3 2 5 1 5 1 1",
       head + menus(3) + listing({5, -1, 5}), 0, ""},
      {"no keys", "4 0", head + listing({-1, -1, -1, -1}), 0, ""},
      {"a negative number of keys means none", "2 -3", head + listing({-1, -1}), 0, ""},
      {"one slot, one key", "1 1 42 2", head + kMenu + listing({42}), 0, ""},
      {"size 0 with no keys lists the header alone", "0 0", head + listing({}), 0, ""},
      {"the largest key", "5 1 2147483647 1", head + kMenu + listing({-1, -1, 2147483647, -1, -1}),
       0, ""},
  });
}

/*** Answers the dialogue cannot use ***/

TEST(Dialogue, RefusesWhatItCannotUseAndAsksAgain) {
  const std::string head = kSize + kCount + kElements;
  expectTranscripts({
      {"signs and leading zeros are numbers", "+3 002 +7 +1 007 01 1",
       head + menus(3) + listing({-1, 7, 7}), 0, ""},
      {"sizes that are no 32-bit numbers",
       // 18446744073709551619 is 2^64 + 3: a 64-bit sum would wrap round to 3.
       "12abc 2.5 0x10 - + 99999999999 -99999999999 2147483648 18446744073709551619 3 0",
       kSize + kSizeRefused + kSizeRefused + kSizeRefused + kSizeRefused + kSizeRefused +
           kSizeRefused + kSizeRefused + kSizeRefused + kSizeRefused + kCount + kElements +
           listing({-1, -1, -1}),
       0, ""},
      {"the smallest size is taken", "-2147483648 0", head + listing({}), 0, ""},
      {"a size above the capacity", "21 20 0",
       kSize + kSizeRefused + kCount + kElements + listing(std::vector<int>(20, -1)), 0, ""},
      {"a count that is no number", "3 many 1 4 1",
       kSize + kCount + countRefused(3) + kElements + kMenu + listing({-1, 4, -1}), 0, ""},
      {"more keys than slots", "3 4 3 0 1 1 1 2 1",
       kSize + kCount + countRefused(3) + kElements + menus(3) + listing({0, 1, 2}), 0, ""},
      {"keys in a table of negative size", "-5 1 0",
       kSize + kCount + countRefused(0) + kElements + listing({}), 0, ""},
      {"a key that is no number", "3 1 four 4 1", head + kKeyRefused + kMenu + listing({-1, 4, -1}),
       0, ""},
      {"negative keys", "3 1 -1 -7 -2147483648 5 1",
       head + kKeyRefused + kKeyRefused + kKeyRefused + kMenu + listing({-1, -1, 5}), 0, ""},
      {"options that are no numbers", "3 1 4 1.5", head + kMenu + kInvalid + listing({-1, 4, -1}),
       0, ""},
      {"an option too large for 32 bits", "3 1 4 4294967297",
       head + kMenu + kInvalid + listing({-1, 4, -1}), 0, ""},
      {"an option of 2 with junk after it", "3 1 4 2x",
       head + kMenu + kInvalid + listing({-1, 4, -1}), 0, ""},
  });
}

TEST(Dialogue, StopsWithStatus1WhenTheInputEndsEarly) {
  const std::string head = kSize + kCount + kElements;
  expectTranscripts({
      {"no input at all", "", kSize, 1, ended("the table size")},
      {"only blanks", " \n\t\r\n", kSize, 1, ended("the table size")},
      {"after a refused size", "abc", kSize + kSizeRefused, 1, ended("the table size")},
      {"at the count", "3\n", kSize + kCount, 1, ended("the number of elements")},
      {"after a refused count", "3 9", kSize + kCount + countRefused(3), 1,
       ended("the number of elements")},
      {"at the first key", "3 2", head, 1, ended("key 1 of 2")},
      {"after a refused key", "3 2 -4", head + kKeyRefused, 1, ended("key 1 of 2")},
      {"at the first option", "3 2 4", head + kMenu, 1, ended("an option for key 1 of 2")},
      {"at the second key", "3 2 4 1", head + kMenu, 1, ended("key 2 of 2")},
      {"at a later attempt", "3 2 4 1 7 1", head + menus(3), 1, ended("an option for key 2 of 2")},
  });
}

/*** Streams too long to keep ***/

// Counts what is written and keeps only the end of it.
class TailBuffer : public std::streambuf {
 public:
  std::string tail;
  long long written = 0;

 protected:
  int_type overflow(int_type byte) override {
    if (traits_type::eq_int_type(byte, traits_type::eof())) return traits_type::not_eof(byte);
    const char c = traits_type::to_char_type(byte);
    return xsputn(&c, 1) == 1 ? byte : traits_type::eof();
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    written += count;
    tail.append(text, static_cast<std::size_t>(count));
    if (tail.size() > 8192) tail.erase(0, tail.size() - 4096);
    return count;
  }
};

TEST(Dialogue, FollowsMillionsOfAttemptsForOneKey) {
  // Ten keys fill every slot that quadratic probing reaches from slot 0 of 19;
  // key 19 then misses 2,999,990 times quadratically, and linearly four times
  // more (attempts 2,999,990 to 2,999,993 land on the taken slots 4 to 7).
  std::string input = "19 11 0 1 1 1 4 1 5 1 6 1 7 1 9 1 11 1 16 1 17 1 19\n";
  constexpr long long kQuadraticMisses = 2999990;
  input.reserve(input.size() + 2 * kQuadraticMisses + 16);
  for (long long i = 0; i < kQuadraticMisses; ++i) input += "2\n";
  input += "1 1 1 1 1\n";

  std::istringstream in(input);
  TailBuffer outBuffer;
  std::ostream out(&outBuffer);
  std::ostringstream err;
  ASSERT_EQ(runDialogue(in, out, err), 0);
  EXPECT_EQ(err.str(), "");
  const std::string expected =
      listing({0, 1, -1, -1, 4, 5, 6, 7, 19, 9, -1, 11, -1, -1, -1, -1, 16, 17, -1});
  ASSERT_GE(outBuffer.tail.size(), expected.size());
  EXPECT_EQ(outBuffer.tail.substr(outBuffer.tail.size() - expected.size()), expected);
  const long long menuCount = 10 + kQuadraticMisses + 5;
  EXPECT_EQ(outBuffer.written, static_cast<long long>(kSize.size() + kCount.size() +
                                                      kElements.size() + expected.size()) +
                                   menuCount * static_cast<long long>(kMenu.size()));
}

/*** Output that cannot be written ***/

class RefusingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(Dialogue, ReportsOutputThatCouldNotBeWritten) {
  std::istringstream in("3 1 4 1");
  RefusingBuffer refusing;
  std::ostream out(&refusing);
  std::ostringstream err;
  EXPECT_EQ(runDialogue(in, out, err), 1);
  EXPECT_EQ(err.str(), "hashprobe: the output could not be written.\n");
}

}  // namespace

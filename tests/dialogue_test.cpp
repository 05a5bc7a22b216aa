// hashprobe as its users see it: whole transcripts of standard output,
// standard error and exit status, each case run both in-process and through
// the real executable fed from a file.

#include "core/dialogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_console.h"
#include "transcripts.h"

namespace {

/*** Running the dialogue ***/

int runHashprobe(const Console& console) { return runDialogue(console); }

// The function runs inside the test process and the path names the built program, so one list of
// cases serves both.
const Program kHashprobe{runHashprobe, HASHPROBE_EXE};

// An overload with the program filled in; the call inside passes two arguments and so reaches the
// shared version, not itself.
void expectTranscripts(const std::vector<Case>& cases) { expectTranscripts(kHashprobe, cases); }

/*** Transcripts of well-formed dialogues ***/

TEST(Dialogue, PlacesEachKeyWhereItsChosenAttemptsLead) {
  // The prompts of a run whose size and count are both taken at once. Keys have no prompt of their
  // own, so after this head come only menus, refusals and the listing.
  const std::string head = kSize + kCount + kElements;
  // The first case spells out its whole output, so that it also checks the texts the other cases
  // build from constants. In its table of 5, key 7 goes to slot 2. Key 12 also starts at 2, and
  // its linear attempt 1 takes slot 3. Key 17 finds 2 taken, then 2 + 1 = 3 taken, and its
  // quadratic attempt 2 gives (2 + 4) % 5 = 1. That makes 1 + 2 + 3 = 6 menus. With a linear last
  // attempt, 17 lands on 2 + 2 = 4 instead. An invalid option still stores the key when its home
  // slot is free.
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
      {"every kind of blank separates answers", "3\t1\v4\f1", head + kMenu + listing({-1, 4, -1}),
       0, ""},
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
  // Each refused word costs one message and the next word is tried in its place, so the messages
  // must match the bad words in number: nine bad sizes, nine refusals. A word is judged whole, so
  // 1.5 is one invalid option and not a 1 with something after it. 4294967297 is 2^32 + 1 and
  // would pass as option 1 if it were cut to 32 bits. A negative size is accepted but has no
  // slots, so its count may be at most 0: after -5, a count of 1 is refused and 0 is taken.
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
       kSize + kCount + countNotNumber(3) + kElements + kMenu + listing({-1, 4, -1}), 0, ""},
      {"more keys than slots", "3 4 3 0 1 1 1 2 1",
       kSize + kCount + countTooLarge(3) + kElements + menus(3) + listing({0, 1, 2}), 0, ""},
      {"a count that is no number for a table of negative size", "-5 none 0",
       kSize + kCount + countNotNumber(0) + kElements + listing({}), 0, ""},
      {"keys in a table of negative size", "-5 1 0",
       kSize + kCount + countTooLarge(0) + kElements + listing({}), 0, ""},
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
      // A sign anywhere but first, or more than one, makes no number.
      {"sizes with signs inside or at the end", "4-2 3+ +-5 --1 3 0",
       kSize + kSizeRefused + kSizeRefused + kSizeRefused + kSizeRefused + kCount + kElements +
           listing({-1, -1, -1}),
       0, ""},
      {"counts with signs inside or at the end", "3 1-1 1+ +-1 --1 1 4 1",
       kSize + kCount + countNotNumber(3) + countNotNumber(3) + countNotNumber(3) +
           countNotNumber(3) + kElements + kMenu + listing({-1, 4, -1}),
       0, ""},
      {"keys with signs inside or at the end", "3 1 4-2 4+ +-4 --4 4 1",
       head + kKeyRefused + kKeyRefused + kKeyRefused + kKeyRefused + kMenu + listing({-1, 4, -1}),
       0, ""},
      {"options with signs inside or at the end", "4 4 0 2-1 1 1+ 2 +-2 3 --1",
       head + kMenu + kInvalid + kMenu + kInvalid + kMenu + kInvalid + kMenu + kInvalid +
           listing({0, 1, 2, 3}),
       0, ""},
  });
}

// The output stops at the last prompt or refusal, without a listing, and the error line names the
// answer that was due. That line can be the only difference: "3 2 4" and "3 2 4 1" both end after
// one menu, the first waiting for an option and the second for key 2. In the last case 7 % 3 = 1
// is taken by key 4, so a third menu appears before the input ends.
TEST(Dialogue, StopsWithStatus1WhenTheInputEndsEarly) {
  const std::string head = kSize + kCount + kElements;
  expectTranscripts({
      {"no input at all", "", kSize, 1, ended("the table size")},
      {"only blanks", " \n\t\r\n", kSize, 1, ended("the table size")},
      {"after a refused size", "abc", kSize + kSizeRefused, 1, ended("the table size")},
      {"at the count", "3\n", kSize + kCount, 1, ended("the number of elements")},
      {"after a refused count", "3 9", kSize + kCount + countTooLarge(3), 1,
       ended("the number of elements")},
      {"at the first key", "3 2", head, 1, ended("key 1 of 2")},
      {"after a refused key", "3 2 -4", head + kKeyRefused, 1, ended("key 1 of 2")},
      {"at the first option", "3 2 4", head + kMenu, 1, ended("an option for key 1 of 2")},
      {"at the second key", "3 2 4 1", head + kMenu, 1, ended("key 2 of 2")},
      {"at a later attempt", "3 2 4 1 7 1", head + menus(3), 1, ended("an option for key 2 of 2")},
  });
}

/*** Answer files as editors and shells save them ***/

// The worked example in UTF-16, each character followed (little-endian) or
// preceded (big-endian) by a zero byte.
std::string utf16(const std::string& mark, const std::string& text, bool littleEndian) {
  std::string bytes = mark;
  // Each pair is built as a std::string of two characters, because a zero byte would end a C
  // string and be lost. The character 5 becomes the bytes 35 00 in little-endian order and 00 35
  // in big-endian. This holds for ASCII text only, whose high bytes are all zero.
  for (const char c : text) bytes += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
  return bytes;
}

TEST(Dialogue, ReadsAnswerFilesAlikeOnEveryPlatform) {
  // A string of its own, joined with +, because a hex escape takes in every hex digit that
  // follows: a 5 written straight after \xBF would become part of the escape. The literals with
  // \x1a before a digit are split for the same reason.
  const std::string bom = "\xEF\xBB\xBF";
  const std::string example = "5\n3\n7\n1\n12\n1\n1\n17\n2\n2\n2\n";
  const std::string exampleOut =
      kSize + kCount + kElements + menus(6) + listing({-1, 17, 7, 12, -1});
  // Strings with a NUL inside are given their length, since otherwise "5\0" would shrink to a
  // plain 5, which is a valid size. In "5 \0 0" the second byte is a blank, so the text is not
  // taken for UTF-16 and the NUL is merely a refused count. The UTF-16 cases still show the size
  // prompt, which is written before the first answer is read. A '#' opens a comment only where a
  // word would start, so "1#" is an invalid option, while "4 # 1" leaves key 4 without one.
  const std::vector<Case> cases = {
      {"a UTF-8 byte-order mark at the start is skipped", bom + example, exampleOut, 0, ""},
      {"a byte-order mark and Windows line ends",
       bom + "5\r\n3\r\n7\r\n1\r\n12\r\n1\r\n1\r\n17\r\n2\r\n2\r\n2\r\n", exampleOut, 0, ""},
      {"a byte-order mark anywhere else is part of a word", "3 " + bom + "1 0",
       kSize + kCount + countNotNumber(3) + kElements + listing({-1, -1, -1}), 0, ""},
      {"the start of a mark is part of the first word", "\xEF\xBB 3 0",
       kSize + kSizeRefused + kCount + kElements + listing({-1, -1, -1}), 0, ""},
      {"UTF-16, little-endian", utf16("\xFF\xFE", example, true), kSize, 1, kUtf16LittleEndian},
      {"UTF-16, big-endian", utf16("\xFE\xFF", example, false), kSize, 1, kUtf16BigEndian},
      {"a UTF-16 mark alone", "\xFF\xFE", kSize, 1, kUtf16LittleEndian},
      {"half a UTF-16 mark is a word", "\xFF", kSize + kSizeRefused, 1, ended("the table size")},
      {"UTF-16 without a mark, little-endian", utf16("", example, true), kSize, 1,
       kUtf16LittleEndian},
      {"UTF-16 without a mark, big-endian", utf16("", example, false), kSize, 1, kUtf16BigEndian},
      {"a file of one UTF-16 character without a mark", std::string("5\0", 2), kSize, 1,
       kUtf16LittleEndian},
      {"a NUL after the first character is a word's", std::string("5 \0 0", 5),
       kSize + kCount + countNotNumber(5) + kElements + listing({-1, -1, -1, -1, -1}), 0, ""},
      {"one byte alone is read as ever", "1", kSize + kCount, 1, ended("the number of elements")},
      {"Ctrl-Z at the end", example + "\x1a", exampleOut, 0, ""},
      {"Ctrl-Z on a line of its own, then more answers", "3 2 4 1\n\x1a\n7 1\n",
       kSize + kCount + kElements + kMenu, 1, ended("key 2 of 2")},
      {"Ctrl-Z stuck to a word ends it and the input",
       "3 1 4\x1a"
       "1",
       kSize + kCount + kElements + kMenu, 1, ended("an option for key 1 of 1")},
      {"Ctrl-Z before anything",
       "\x1a"
       "3 0",
       kSize, 1, ended("the table size")},
      {"lines ended by a lone CR", "5\r3\r7\r1\r12\r1\r1\r17\r2\r2\r2\r", exampleOut, 0, ""},
      {"comments on lines of their own and after answers",
       "# the worked example\n5 3 # five slots, three keys\n7 1\n12 1 1 # 2 is taken\n"
       "17 2 2 2\n# that is all\n",
       exampleOut, 0, ""},
      {"comments ended by Windows line ends and by lone CRs",
       bom + "#a\r\n5 3 #b\r7 1 #c\r\n12 1 1 17 2 2 2 #d\r", exampleOut, 0, ""},
      {"a comment at the very end, without a line break", example + "# done", exampleOut, 0, ""},
      {"a comment where an answer is due is skipped, not refused", "3 #no size here\n1 4 1",
       kSize + kCount + kElements + kMenu + listing({-1, 4, -1}), 0, ""},
      {"a '#' inside a word is part of it", "3 1 4 1#",
       kSize + kCount + kElements + kMenu + kInvalid + listing({-1, 4, -1}), 0, ""},
      {"a comment runs to the end of its line, answers and all", "3 1 4 # 1\n",
       kSize + kCount + kElements + kMenu, 1, ended("an option for key 1 of 1")},
      {"a Ctrl-Z inside a comment ends the input", "3 1 4 #x\x1a\n1\n",
       kSize + kCount + kElements + kMenu, 1, ended("an option for key 1 of 1")},
  };
  expectTranscripts(cases);

  // hashprobe-trace shares the reader: the same status, the same error line,
  // and the same listing, followed by its summary.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", hashprobe-trace");
    // The trace is run only as an executable here, on the same input bytes as the dialogue.
    const Outcome run = runExecutable(kTrace, c.input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, asWritten(asTheTraceSays(c.err)));
    // The search finds nothing when the run ended before its listing, as in the UTF-16 cases; then
    // only the status and the error line are compared.
    const std::size_t listed = c.out.find("\nThe elements in the array are: ");
    if (listed != std::string::npos) {
      // Only the listing is looked for, because the trace adds lines of its own between the
      // prompts and the whole output would differ. The listing ends without a line break, so the
      // first \n closes its last line, the second leaves a blank line, and the two spaces require
      // an indented line of the summary to follow directly.
      EXPECT_NE(run.out.find(asWritten(c.out.substr(listed) + "\n\n  ")), std::string::npos);
    }
  }
}

}  // namespace

// hashprobe-trace --operations: the run's input, as the reader gives it
// (notes, byte-order marks, UTF-16, Ctrl-Z, line ends), at a terminal and
// from a file, its refusals, and its early ends.

#include "trace/operations_run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/hashtable.h"
#include "memory_console.h"
#include "trace/operations_trace.h"

namespace {

const std::string kSize = "Enter the size of the hash table:  ";
const std::string kFirst = "Enter an operation (insert, delete or search): ";
const std::string kToInsert = "Enter a key to insert, or another operation: ";
const std::string kToSearch = "Enter a key to search for, or another operation: ";

// The run of "3 insert 4 search 4", from a file, and its summary.
const std::string kInsertSearch = kSize + "3\n" + kFirst + "insert\n" + kToInsert + "4\n" +
                                  "  attempt 0, linear: (4 % 3 + 0) % 3 = 1: empty, 4 stored\n"
                                  "  table  0:--   1:4    2:--\n" +
                                  kToInsert + "search\n" + kToSearch + "4\n" +
                                  "  attempt 0, linear: (4 % 3 + 0) % 3 = 1: holds 4, found\n"
                                  "  table  0:--   1:4    2:--\n" +
                                  kToSearch +
                                  "\n\n"
                                  "  2 operations: 1 insert, 0 deletes, 1 search\n"
                                  "  2 probes in all: 1 by inserts, 0 by deletes, 1 by searches\n"
                                  "  searches that found their key: 1, in 1 probe\n"
                                  "  searches that did not: 1, in 1 probe\n"
                                  "  keys in the table: 1 of 3 slots\n"
                                  "  tombstones left in the table: 0\n";

struct Ran {
  int status;
  std::string out;
  std::string err;
};

Ran run(const std::string& input, bool terminal = false,
        std::size_t writesAllowed = MemoryConsole::kNoLimit) {
  MemoryConsole memory;
  memory.input = input;
  memory.writesAllowed = writesAllowed;
  Console console = memory.console();
  console.inputIsTerminal = terminal;
  const int status = runOperationsTrace(console, Probing::Linear, 0);
  return {status, memory.out, memory.err};
}

TEST(OperationsRun, ReadsWordsAsTheReaderGivesThem) {
  struct Case {
    const char* what;
    std::string input;
  };
  for (const Case& c : {
           Case{"blanks", "3 insert 4 search 4"},
           Case{"line ends of every kind", "3\r\ninsert\r4\nsearch\r\n4\r\n"},
           Case{"notes", "# a run\n3 insert 4 # the key\nsearch 4 #"},
           Case{"a byte-order mark",
                "\xEF\xBB\xBF"
                "3 insert 4 search 4\n"},
           Case{"a Ctrl-Z ends it", "3 insert 4 search 4\x1A insert 5"},
           Case{"short words in capitals", "3 I 4 S 4"},
       }) {
    const Ran done = run(c.input);
    EXPECT_EQ(done.status, 0) << c.what;
    EXPECT_EQ(done.err, "") << c.what;
    std::string wanted = kInsertSearch;
    if (c.input.find(" I 4") != std::string::npos) {
      wanted.replace(wanted.find("insert\n"), 7, "I\n");
      wanted.replace(wanted.find("search\n"), 7, "S\n");
    }
    EXPECT_EQ(done.out, wanted) << c.what;
  }
}

TEST(OperationsRun, RefusesWhatIsNoOperationAndNoKey) {
  const Ran done = run("0 21 3 7 insrt i -1 4444444444 \x1B[2J 5 s 5");
  EXPECT_EQ(done.status, 0);
  const std::string refusals =
      kSize + "0\nThe table size must be a whole number from 1 to 20.\n" + kSize +
      "21\nThe table size must be a whole number from 1 to 20.\n" + kSize + "3\n" + kFirst +
      "7\nA key comes after insert, delete or search.\n" + kFirst +
      "insrt\nThe word must be insert, delete or search (or i, d, s), or a key.\n" + kFirst +
      "i\n" + kToInsert + "-1\nThe key must be a whole number from 0 to 2147483647.\n" + kToInsert +
      "4444444444\nThe key must be a whole number from 0 to 2147483647.\n" + kToInsert +
      "\\x1B[2J\nThe word must be insert, delete or search (or i, d, s), or a key.\n" + kToInsert +
      "5\n";
  EXPECT_EQ(done.out.substr(0, refusals.size()), refusals);
  EXPECT_NE(done.out.find("  words refused: 7\n"), std::string::npos) << done.out;
}

// At a terminal, which shows what is typed, only words typed ahead of their
// prompt are echoed; each operation has its prompt all the same.
TEST(OperationsRun, AtATerminalPromptsForEachWord) {
  const Ran done = run("3 insert 4 search 4", true);
  std::string wanted = kInsertSearch;
  // Read in one piece, every word after the first was typed ahead.
  wanted.replace(wanted.find(kSize + "3\n"), kSize.size() + 2, kSize);
  EXPECT_EQ(done.status, 0);
  EXPECT_EQ(done.out, wanted);
}

TEST(OperationsRun, EndsEarlyOnlyWithoutASizeOrAnOutput) {
  struct Case {
    const char* what;
    std::string input;
    std::size_t writesAllowed;
    std::string err;
  };
  for (const Case& c : {
           Case{"no input", "", MemoryConsole::kNoLimit,
                "hashprobe-trace: the input ended before the table size was given.\n"},
           Case{"refused sizes only", "0 x", MemoryConsole::kNoLimit,
                "hashprobe-trace: the input ended before the table size was given.\n"},
           Case{"UTF-16",
                std::string("\xFF\xFE"
                            "3\0 \0",
                            6),
                MemoryConsole::kNoLimit,
                "hashprobe-trace: the input is UTF-16 (little-endian) text, which this program\n"
                "cannot read;"},
           Case{"no output", "3 insert 4", 0,
                "hashprobe-trace: the output could not be written.\n"},
       }) {
    const Ran done = run(c.input, false, c.writesAllowed);
    EXPECT_EQ(done.status, 1) << c.what;
    EXPECT_EQ(done.err.substr(0, c.err.size()), c.err) << c.what;
  }
  // An input that cannot be read to its end: what was read is done, and
  // the summary says so, before the line.
  MemoryConsole failing;
  failing.input = "3 insert 4";
  failing.readError = EIO;
  EXPECT_EQ(runOperationsTrace(failing.console(), Probing::Linear, 0), 1);
  EXPECT_NE(failing.out.find("  1 operation: 1 insert, 0 deletes, 0 searches\n"), std::string::npos)
      << failing.out;
  EXPECT_EQ(failing.err, "hashprobe-trace: the input could not be read: " +
                             std::string(std::strerror(EIO)) + ".\n");
  // Operations given, and none: a table and its summary, status 0.
  const Ran none = run("3");
  EXPECT_EQ(none.status, 0);
  EXPECT_NE(none.out.find("  0 operations: 0 inserts, 0 deletes, 0 searches\n"), std::string::npos);
}

// Memory does not grow with the stream: the record keeps the first and the
// latest operations in full, and counts the rest.
TEST(OperationsRun, KeepsTheFirstAndLatestOperations) {
  std::string input = "5 insert 1";
  for (int i = 0; i < 100; ++i) input += " search " + std::to_string(i);
  MemoryConsole memory;
  memory.input = input;
  static OperationsRecord record;
  record = OperationsRecord{};
  const OperationsObserver observer{nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    [](void*, Output&, const OperationsRecord&, const Probe&) {},
                                    nullptr,
                                    nullptr,
                                    nullptr};
  EXPECT_EQ(runOperations(memory.console(), Probing::Linear, observer, record, nullptr), 0);
  EXPECT_EQ(record.operations, 101);
  EXPECT_EQ(record.first[0].operation.key, 1);
  EXPECT_EQ(record.first[0].end.outcome, Outcome::StoredInEmpty);
  EXPECT_EQ(record.first[1].operation.key, 0);
  EXPECT_EQ(record.latest[100 % kOperationsKept].operation.key, 99);
  EXPECT_EQ(record.latest[100 % kOperationsKept].probeCount, 1);
  EXPECT_EQ(record.latest[(100 - 1) % kOperationsKept].operation.key, 98);
  // Search 1 probes slot 1, which holds it.
  EXPECT_EQ(record.first[2].probes[0].end, ProbeEnd::Found);
  EXPECT_EQ(record.found, 1);  // search 1; the insert's search did not find it
}

}  // namespace

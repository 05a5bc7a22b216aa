// Whole transcripts of a program: standard output, standard error and exit
// status, each case run in-process (its input handed over whole and byte by
// byte) and through the built executable fed from a file.

#ifndef HASHPROBE_TRANSCRIPTS_H
#define HASHPROBE_TRANSCRIPTS_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dialogue.h"
#include "memory_console.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

/*** The programs' texts, as a user sees them ***/

const std::string kSize = "Enter the size of the hash table:  ";
const std::string kCount = "\nEnter the number of elements: ";
const std::string kElements = "Enter Elements: ";
const std::string kMenu = "\n1.Linear Probing\n2.Quadratic Probing \nEnter your option: ";
const std::string kInvalid = "Invalid option. Using linear probing by default.\n";
const std::string kSizeRefused = "The table size must be a whole number, at most 20.\n" + kSize;
const std::string kKeyRefused =
    "The key must be a whole number from 0 to 2147483647.\nEnter the key again: ";

inline std::string countNotNumber(int slots) {
  return "The number of elements must be a whole number, at most " + std::to_string(slots) + ".\n" +
         kCount;
}

inline std::string countTooLarge(int slots) {
  return "The number of elements must be at most " + std::to_string(slots) +
         ": the table has no room for more.\n" + kCount;
}

inline std::string menus(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += kMenu;
  return text;
}

inline std::string listing(const std::vector<int>& slots) {
  std::string text = "\nThe elements in the array are: ";
  for (std::size_t position = 0; position < slots.size(); ++position) {
    text += "\n  Element at position " + std::to_string(position) + ": " +
            std::to_string(slots[position]);
  }
  return text;
}

inline std::string ended(const std::string& awaited) {
  return "hashprobe: the input ended before " + awaited + " was given.\n";
}

const std::string kUtf16LittleEndian =
    "hashprobe: the input is UTF-16 (little-endian) text, which this program cannot read;"
    " save it as UTF-8 or ANSI text and try again.\n";
const std::string kUtf16BigEndian =
    "hashprobe: the input is UTF-16 (big-endian) text, which this program cannot read;"
    " save it as UTF-8 or ANSI text and try again.\n";

/*** Running a program ***/

struct Program {
  int (*run)(const Console& console);  // in-process
  const char* executable;
};

struct Outcome {
  std::string out;
  std::string err;
  int status;
};

// Runs the program on memory, handing over the input at most readSize bytes
// per read, so that words and line ends can be split between reads.
inline Outcome runInProcess(const Program& program, const std::string& input, std::size_t readSize,
                            bool inputIsTerminal = false) {
  MemoryConsole memory;
  memory.input = input;
  memory.readSize = readSize;
  Console console = memory.console();
  console.inputIsTerminal = inputIsTerminal;
  const int status = program.run(console);
  return {memory.out, memory.err, status};
}

inline std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs the built program with its standard streams on files, as a prepared
// input file would be piped in.
inline Outcome runExecutable(const Program& program, const std::string& input) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  static int runs = 0;
  const std::string base = testing::TempDir() + "hashprobe_" + test->test_suite_name() + "_" +
                           test->name() + "_" + std::to_string(++runs);
  std::ofstream(base + ".in", std::ios::binary) << input;
  std::string command = std::string("\"") + program.executable + "\" < \"" + base + ".in\" > \"" +
                        base + ".out\" 2> \"" + base + ".err\"";
#ifdef _WIN32
  // cmd /c drops the first and the last quote of its command line.
  command = "\"" + command + "\"";
  const int status = std::system(command.c_str());
#else
  int status = std::system(command.c_str());
  status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  Outcome run{readFile(base + ".out"), readFile(base + ".err"), status};
  // A file left behind in the temporary folder does no harm.
  for (const char* suffix : {".in", ".out", ".err"}) {
    static_cast<void>(std::remove((base + suffix).c_str()));
  }
  return run;
}

// What the program writes for `text` on standard output or error: Windows
// writes every line break in text mode, as \r\n.
inline std::string asWritten(const std::string& text) {
#ifdef _WIN32
  std::string written;
  for (const char c : text) written += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return written;
#else
  return text;
#endif
}

struct Case {
  const char* name;
  std::string input;
  std::string out;
  int status;
  std::string err;
};

inline void expectTranscripts(const Program& program, const std::vector<Case>& cases) {
  enum class Way { InProcess, InProcessByteByByte, Executable };
  for (const Case& c : cases) {
    for (const Way way : {Way::InProcess, Way::InProcessByteByByte, Way::Executable}) {
      SCOPED_TRACE(std::string(c.name) + (way == Way::InProcess             ? ", in-process"
                                          : way == Way::InProcessByteByByte ? ", byte by byte"
                                                                            : ", executable"));
      const Outcome run = way == Way::InProcess
                              ? runInProcess(program, c.input, MemoryConsole::kNoLimit)
                          : way == Way::InProcessByteByByte ? runInProcess(program, c.input, 1)
                                                            : runExecutable(program, c.input);
      // Only the program writes through the C runtime; in-process runs see the
      // dialogue's own bytes.
      EXPECT_EQ(run.out, way == Way::Executable ? asWritten(c.out) : c.out);
      EXPECT_EQ(run.err, way == Way::Executable ? asWritten(c.err) : c.err);
      EXPECT_EQ(run.status, c.status);
    }
  }
}

#endif

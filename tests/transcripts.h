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

#include "core/console.h"
#include "memory_console.h"
#include "texts.h"
#include "trace/trace.h"

#ifdef _WIN32
#include <process.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

/*** Reading a transcript ***/

inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

/*** Running a program ***/

struct Program {
  int (*run)(const Console& console);  // in-process
  const char* executable;
  const char* arguments = "";  // the executable's, before the redirections
};

inline int runTraceAlone(const Console& console) { return runTrace(console); }

inline const Program kTrace{runTraceAlone, HASHPROBE_TRACE_EXE};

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
  // The process id keeps the names apart from those of another copy of the
  // suite that runs at the same time.
#ifdef _WIN32
  const int process = _getpid();
#else
  const int process = static_cast<int>(getpid());
#endif
  static int runs = 0;
  const std::string base = testing::TempDir() + "hashprobe_" + std::to_string(process) + "_" +
                           test->test_suite_name() + "_" + test->name() + "_" +
                           std::to_string(++runs);
  std::ofstream(base + ".in", std::ios::binary) << input;
  std::string command = std::string("\"") + program.executable + "\" " + program.arguments +
                        " < \"" + base + ".in\" > \"" + base + ".out\" 2> \"" + base + ".err\"";
#ifdef _WIN32
  // cmd /c drops the first and the last quote of its command line.
  command = "\"" + command + "\"";
  int status = std::system(command.c_str());
  // Wine's cmd has been seen, once in thousands of runs, to say that it
  // cannot find a program that is there (status 9009, "not recognized").
  // A program really missing is missing the second time too.
  constexpr int kCommandNotFound = 9009;
  if (status == kCommandNotFound) status = std::system(command.c_str());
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

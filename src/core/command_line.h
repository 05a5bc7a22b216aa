// hashprobe: a program's command line, read by the program's table of
// options, and the usage, --help and --version that the table explains.
// "--" ends the options, so that a file whose name begins with "-" can be
// given after it; "-" alone is no option. A name that a wildcard matched is
// a name, whatever it begins with.

#ifndef HASHPROBE_CORE_COMMAND_LINE_H
#define HASHPROBE_CORE_COMMAND_LINE_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/console.h"
#include "core/dialogue.h"

// One row of a program's table: an option, and what the usage says of it.
struct Option {
  std::string_view name;      // "--exercise"
  std::string_view argument;  // "N": it takes one, as --exercise N or --exercise=N; empty: none
  std::string_view help;      // its lines in the usage, a line break between two
  bool standsAlone;           // --help, --version: left out of the usage's first line
  // "-o": the same option in one letter, as the usage shows it; its argument
  // follows it as the next word.
  std::string_view letter = {};
};

// -o FILE, in every program that takes files but hashprobe.
constexpr Option kOutputOption{"--output", "FILE",
                               "write the output to FILE rather than to standard output, as\n"
                               "a whole or, when it cannot be written, not at all (--output)",
                               false, "-o"};

// The rows that every program's table ends with.
constexpr Option kHelpOption{"--help", "", "show this help and exit", true};
constexpr Option kVersionOption{"--version", "", "show the version and exit", true};

// What a command line asks of its program: a run, --help, --version, or,
// misused, nothing but the line that says what was wrong.
enum class CommandAction { Run, Help, Version, Misused };

struct CommandLine {
  std::string_view program;   // its name, which begins its usage and its lines on standard error
  std::string_view operands;  // what the usage's first line ends with: "[FILE]"
  std::string_view about;     // the lines after the usage's first one, each with its line break
  const Option* options;      // options[0, count)
  std::size_t count;
};

/*** Reading it ***/

// An argument, as the table reads it.
struct Argument {
  // StandardInput: "-" typed before any "--", which names standard input.
  // NoMatch: a wildcard that matched no file, as it was given.
  enum class Kind { Option, Operand, StandardInput, NoMatch, Unknown, End };
  Kind kind;
  std::size_t option;  // for an Option, its row in the table
  // For an Option that takes an argument, the argument ("" when none is
  // given); for an Operand, a NoMatch or an Unknown, the word.
  const char* value;
  const char* word;  // the argument as it was given
};

class ArgumentReader {
 public:
  ArgumentReader(const CommandLine& table, const Arguments& arguments)
      : table_(table), arguments_(arguments) {}

  // The next argument, or End after the last.
  Argument next();

 private:
  [[nodiscard]] ArgumentOrigin originAt(int at) const;
  // The option that `word`, which begins with "-", names, or an Unknown.
  Argument optionOf(const char* word);

  const CommandLine& table_;
  Arguments arguments_;
  int at_ = 0;
  bool optionsEnded_ = false;
};

/*** Options' values, each option given once ***/

// What was wrong with an argument, as writeMisuse says it.
struct Misuse {
  const char* what;
  const char* argument;
};

// Each of these reads the value of its option, `argument`, where the
// option may be given once: false, with the misuse, when it is given again
// ("one exercise at most: --exercise=4") or its value is none.

// --exercise N: N, from 1 to 999999999, by the input's rule for numbers;
// *exercise is 0 until it is given.
bool readExerciseOption(const Argument& argument, std::int32_t* exercise, Misuse* misuse);
// --variant V: V, from 0 to 999999, in digits; *given as for --method.
bool readVariantOption(const Argument& argument, bool* given, std::int32_t* variant,
                       Misuse* misuse);
// --method M: linear or quadratic, in capitals or not, as a sheet names
// them; *given is false until it is given, and true after.
bool readMethodOption(const Argument& argument, bool* given, Probing* method, Misuse* misuse);
// The paper that a page is made to print on.
enum class Paper { Letter, A4 };
// --paper SIZE: a4 or letter, in any case; *given as for --method.
bool readPaperOption(const Argument& argument, bool* given, Paper* paper, Misuse* misuse);
// -o FILE: *file is null until it is given; no FILE is a misuse too.
bool readOutputOption(const Argument& argument, const char** file, Misuse* misuse);
// An option that takes a word (--task FILE, --roster FILE): *word is null
// until it is given; an empty word is a misuse too.
bool readWordOption(const Argument& argument, const char** word, Misuse* misuse);

/*** What it says ***/

// The usage: "Usage: PROGRAM [OPTION]... OPERANDS", within kWidth columns,
// then `about`, a blank line, and each option beside its help.
std::string_view usageOf(const CommandLine& table);

// --help and --version, on standard output: 0, or 1 with the line that says
// it could not be written.
int writeUsage(const CommandLine& table);
int writeVersion(const CommandLine& table);

// A command line that asks for no run, answered: the usage for --help, the
// version, or the misuse `misuse` of `argument` (see writeMisuse). Returns
// the exit status: 0, or 1 when the answer could not be written, or 2 for
// a misuse; for a run, nothing is written, and it returns 0.
int answerWithoutRun(const CommandLine& table, CommandAction action, const char* misuse,
                     const char* argument);

// What was wrong with the command line, "PROGRAM: WHAT ARGUMENT" with the
// argument shown as answers are and cut where a character begins when it is
// long, then the usage, on standard error.
void writeMisuse(const CommandLine& table, std::string_view what, std::string_view argument);

// "PROGRAM: cannot open NAME: REASON.", on standard error, with the name
// shown as answers are.
void writeCannotOpen(std::string_view program, std::string_view name, int error);

/*** -o FILE ***/

// The run's standard output sent to `file` (see beginOutputFile): true, or
// false after "PROGRAM: cannot write FILE: REASON.". With no file, true.
bool beginWritingTo(std::string_view program, const char* file);
// The end of that run: its `status`, or 1 when FILE could not be written,
// with the line that says so unless the run has said it.
int endWritingTo(std::string_view program, const char* file, int status);

#endif

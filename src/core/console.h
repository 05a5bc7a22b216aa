// hashprobe: the console that the programs talk to, and every difference
// between the platforms that they meet there.
//
// A Console is three functions and a context: read what the input has at
// hand, write output now, report one line. The programs use the standard
// streams through openStandardConsole(); the tests put memory behind the same
// three functions. Nothing above this unit knows which platform it runs on.
// core/console.cpp holds the standard console and the arguments, and
// core/console_files.cpp the files that a program opens by name.

#ifndef HASHPROBE_CORE_CONSOLE_H
#define HASHPROBE_CORE_CONSOLE_H

#include <cstddef>
#include <initializer_list>
#include <string_view>

/*** What every program says, and how wide ***/

// Every line that a program writes for a person fits this many columns: one
// line of a console of 80, whose last column some consoles keep for the
// cursor.
constexpr std::size_t kWidth = 79;

// The programs' names. Each line that a program writes on standard error
// begins with its own name and ": ".
constexpr std::string_view kHashprobeName = "hashprobe";
constexpr std::string_view kTraceName = "hashprobe-trace";
constexpr std::string_view kMarkName = "hashprobe-mark";

// Breaks the text [start, end) into lines that fit kWidth columns: each
// ends at the last blank that lets it fit, which becomes its line break. A
// word longer than a line stays whole.
void breakToFit(char* start, const char* end);

/*** The console ***/

// What the dialogue talks to: standard input, output and error in the
// programs, memory in the tests. Each function is called with `context`.
struct Console {
  void* context;
  // Takes into `buffer` what the input has at hand, at most `size` bytes,
  // waiting for at least one. Returns how many it took: 0 when the input has
  // ended, and also when it cannot be read, which sets *error to the
  // system's error number (an errno value, never 0).
  std::size_t (*read)(void* context, char* buffer, std::size_t size, int* error);
  // Writes all of `bytes` to the output, now; false when it could not.
  bool (*write)(void* context, const char* bytes, std::size_t size);
  // Writes one line, which ends with a line break, to the error output.
  void (*report)(void* context, const char* line);
  // Whether a person types the input: the terminal then shows the answers.
  bool inputIsTerminal;
};

// A file opened to be read as a console's input, by its C runtime file
// descriptor, or standard input (descriptor 0).
struct InputFile {
  int descriptor = 0;
};

// Opens the file at `path`, in UTF-8, to be read as bytes. False when it
// cannot be opened, with the system's error number in *error, EISDIR for a
// folder on every platform.
bool openInputFile(const char* path, InputFile* file, int* error);
void closeInputFile(const InputFile& file);

// A wildcard that matched no file, as openFailureReason says it. No system
// error number is negative.
constexpr int kNoFileMatches = -1;

// Why a file could not be opened, in words: "it is a folder", "no file
// matches it" or the system's own.
const char* openFailureReason(int error);

// Makes the standard streams ready for the dialogue and returns the console
// on them, reading `input` (standard input when null), which must stay open
// while the console is used. Input is read as it arrives, as bytes, the same
// on every platform.
Console openStandardConsole(InputFile* input = nullptr);

// Clears the console, when there is one to clear.
void clearScreen();

// Has standard output written byte for byte, as a file format wants it: on
// Windows text mode would write every \n as \r\n. Elsewhere it is so.
void setOutputBinary();

/*** Standard output sent to a file ***/

// -o FILE. Standard output goes to a new file beside FILE, with a name that
// no other run shares, in text mode as standard output is; FILE takes its
// place, by a rename, only once all of it is written and closed. So FILE is
// written whole, and a run that cannot write all of it leaves FILE as it
// was. A FILE that is a device or a pipe (/dev/null, NUL) is written as it
// is: nothing can take its place.
//
// beginOutputFile: false, with the system's error number in *error (EISDIR
// for a folder, EACCES for a file that may not be written), when FILE
// cannot be written; nothing has been made then.
bool beginOutputFile(const char* path, int* error);
// Ends it: true when FILE holds the output; false when it does not and is
// left as it was, with *error 0 when a write of the run failed (and the
// run has said so), else the system's error number.
bool endOutputFile(int* error);

// A folder to write files in, for a class set's sheets: true when `path`
// is one, made now or before; false, with the system's error number in
// *error (ENOTDIR when it is a file), when it is not.
bool makeFolder(const char* path, int* error);

// Whether anything, a file or a folder, has the name `path`.
bool pathExists(const char* path);

// Whether a write to standard output has failed in this run.
bool standardOutputFailed();

// The program's arguments after its name, in UTF-8. On Windows they are read
// from the command line as the system keeps it, in UTF-16: the narrow argv
// holds each in the ANSI code page, where a name outside it stands for
// another file or for none. Elsewhere they are argv's, as they are. With
// `expandWildcards`, on Windows, whose shells leave it to the program, an
// argument not in quotes whose name has * or ? stands for the files it
// matches, in the order of their names as `dir /on` lists them, letters
// compared without their case (a.txt, B.txt, c.txt); a pattern that matches
// none stands for itself.
//
// Where an argument came from: typed, or a wildcard's: the name of a file
// that it matched, which is a name whatever it begins with, or the pattern
// of one that matched nothing.
enum class ArgumentOrigin : unsigned char { Typed, Matched, MatchedNothing };
struct Arguments {
  int count;
  const char* const* values;                // values[0, count)
  const ArgumentOrigin* origins = nullptr;  // origins[0, count); null: all typed
};
Arguments programArguments(int argc, const char* const* argv, bool expandWildcards = false);

// Writes `text` to standard error as it is, for what a program says before
// or instead of its dialogue.
void writeStandardError(std::string_view text);

// Writes one line on standard error: "PROGRAM: " and `parts` one after the
// other, then a line break; at most 1 KiB of them.
void writeErrorLine(std::string_view program, std::initializer_list<std::string_view> parts);

#endif

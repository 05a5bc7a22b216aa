// hashprobe: the end of a run that could not finish, and the one line on
// standard error that says so: why the run ended before its listing
// (RunEnd, as the dialogue tells its observers), the line that begins with
// the program's name, and that line for an output that could not be
// written, which every program's main ends with.

#ifndef HASHPROBE_CORE_RUN_END_H
#define HASHPROBE_CORE_RUN_END_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/console.h"
#include "core/output.h"

// Why a run ended before its listing, and what was due then.
enum class EndReason {
  InputEnded,       // before `awaited` was given
  InputUnreadable,  // a read failed with `error`
  Utf16,            // the input is UTF-16 text, `bigEndian` or not
  OutputFailed,     // a write failed; nothing else is said then
  Stopped,          // asked for at an observer's question: nothing is reported, status 0
};
struct RunEnd {
  EndReason reason;
  const char* awaited;     // "the table size", "key", "an option for key"...
  std::int32_t keyNumber;  // the key `awaited` was for, from 1, or 0: not a key's
  std::int32_t keyCount;
  int error;         // the system's error number, for InputUnreadable
  bool bigEndian;    // for Utf16
  std::int32_t key;  // the key being placed when its option was due, or -1
};

// An output that could not be written: nothing else is said then.
constexpr RunEnd kOutputFailed{EndReason::OutputFailed, "", 0, 0, 0, false, -1};

// What ended the run, as the programs report it after their name and before
// the line break: "the input ended before key 2 of 3 was given.", or, for a
// run stopped as asked, which no program reports, "you stopped the run at
// key 2 of 3." Writes at most kLongestRunEnd bytes at `at`; returns the end.
constexpr std::size_t kLongestRunEnd = 240;
char* formatRunEnd(char* at, const RunEnd& end);

// The whole line that `program` reports for `end`, "hashprobe: the input
// ended ...", each of its lines ended at the last blank that lets it fit
// kWidth columns, with its line break: a C string of at most
// kLongestReport bytes at `line`.
constexpr std::size_t kLongestProgramName = 30;
constexpr std::size_t kLongestReport =
    kLongestProgramName + 2 + kLongestRunEnd + kLongestRunEnd / kWidth + 2;
void formatReport(char* line, std::string_view program, const RunEnd& end);

// For an output written apart from the dialogue's, once flushed: 0, or 1
// after `program` reports on `console` that it could not be written.
int reportIfUnwritten(const Console& console, std::string_view program, const Output& output);

#endif

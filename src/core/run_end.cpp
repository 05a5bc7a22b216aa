// hashprobe: the end of a run, and the line that says so (see core/run_end.h).

#include "core/run_end.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Turns the reason a run ended into text, and reports an output that failed. formatRunEnd writes
// the bare reason; formatReport sets the program's name before it and a line break after it;
// reportIfUnwritten builds that line in a local buffer and passes it to the console's report
// function. The first two write into room that the caller supplies, kLongestRunEnd and
// kLongestReport bytes.
char* formatRunEnd(char* at, const RunEnd& end) {
  // The length that snprintf returns is not needed for room: the buffer has
  // room for the longest text (the system's own words, at most this much of
  // them).
  int length = 0;
  switch (end.reason) {
    case EndReason::OutputFailed:
      length = std::snprintf(at, kLongestRunEnd, "the output could not be written.");
      break;
    case EndReason::InputUnreadable:
      length = std::snprintf(at, kLongestRunEnd, "the input could not be read: %.150s.",
                             std::strerror(end.error));
      break;
    case EndReason::Utf16:
      length = std::snprintf(at, kLongestRunEnd,
                             "the input is UTF-16 (%s-endian) text, which this program cannot read;"
                             " save it as UTF-8 or ANSI text and try again.",
                             end.bigEndian ? "big" : "little");
      break;
    case EndReason::Stopped:
      length = std::snprintf(at, kLongestRunEnd, "you stopped the run at key %d of %d.",
                             static_cast<int>(end.keyNumber), static_cast<int>(end.keyCount));
      break;
    case EndReason::InputEnded:
      length = end.keyNumber > 0
                   ? std::snprintf(at, kLongestRunEnd,
                                   "the input ended before %.60s %d of %d was given.", end.awaited,
                                   static_cast<int>(end.keyNumber), static_cast<int>(end.keyCount))
                   : std::snprintf(at, kLongestRunEnd, "the input ended before %.60s was given.",
                                   end.awaited);
      break;
  }
  // snprintf returns a negative number on an error and the uncut length when it truncates; clamped
  // to 0 to 239, the end returned stays inside the room.
  return at + std::clamp(length, 0, static_cast<int>(kLongestRunEnd) - 1);
}

void formatReport(char* line, std::string_view program, const RunEnd& end) {
  // A longer name is cut to 30 bytes, so that the reason starts at most 32 bytes into `line`.
  program = program.substr(0, kLongestProgramName);
  char* at = std::copy(program.begin(), program.end(), line);
  *at++ = ':';
  *at++ = ' ';
  char* const last = formatRunEnd(at, end);
  breakToFit(line, last);
  // The line break overwrites the NUL that snprintf left there, so another must follow.
  at = last;
  *at++ = '\n';
  *at = '\0';
}

int reportIfUnwritten(const Console& console, std::string_view program, const Output& output) {
  if (!output.failed) return 0;
  char line[kLongestReport];
  formatReport(line, program, kOutputFailed);
  console.report(console.context, line);
  return 1;
}

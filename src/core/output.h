// hashprobe: the output of a run, gathered in one buffer and written to the
// console in large pieces.
//
// Two rules hold for everything written here:
//   - whatever has been put is written before the input is read again (the
//     reader calls flushOutput before every read), so every prompt is on the
//     screen before the program can wait for its answer, over a pipe too;
//     between reads, output is written only when the buffer is full, so a
//     prepared stream whose answers are at hand costs one write per buffer,
//     not one per prompt;
//   - once a write has failed nothing more is written: `failed` stays set and
//     the run ends as soon as it looks.
// An output that reads nothing between its pieces, as hashprobe-mark's
// report on a class, is written a page or so at a time (paceOutput), so that
// it touches no more memory for a thousand sheets than for ten.
//
// The buffer is static, as large buffers must be on a stack that may be as
// small as 1 MiB, so one Output exists at a time, as one table does.

#ifndef HASHPROBE_CORE_OUTPUT_H
#define HASHPROBE_CORE_OUTPUT_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/console.h"

constexpr std::size_t kOutputBufferSize = std::size_t{1} << 19;

// The most that outputSpace gives at once.
constexpr std::size_t kLargestOutputSpace = std::size_t{1} << 17;

struct Output {
  explicit Output(const Console& writeTo);

  const Console* console;
  char* buffer;  // kOutputBufferSize bytes; buffer[0, used) waits to be written
  std::size_t used = 0;
  std::size_t flushes = 0;  // how often the buffer was written, or was to be
  bool failed = false;      // a write failed: nothing more is written
};

// Writes what waits in the buffer, unless a write has failed before.
void flushOutput(Output& output);

// Writes what waits once it is kOutputPage bytes or more: called after
// each piece of an output that reads nothing between its pieces.
constexpr std::size_t kOutputPage = 4096;
inline void paceOutput(Output& output) {
  if (output.used >= kOutputPage) flushOutput(output);
}

// put() for a text longer than the room left: in pieces, each flushed as it
// fills the buffer.
void putInPieces(Output& output, std::string_view text);

// Puts `text`, of any length, after everything put before. The common case,
// a text that fits, is a copy here, so that a text whose length is known
// where it is written is copied as such.
inline void put(Output& output, std::string_view text) {
  if (text.size() > kOutputBufferSize - output.used) {
    putInPieces(output, text);
    return;
  }
  std::copy(text.begin(), text.end(), output.buffer + output.used);
  output.used += text.size();
}

// Text put together where it goes, in two steps: outputSpace gives room for
// `size` bytes (at most kLargestOutputSpace) at the end of the output, and
// commitOutput then takes the first `count` of them (count <= size), before
// anything else is put.
// The common case, room at hand, is inline: it comes at every attempt.
inline char* outputSpace(Output& output, std::size_t size) {
  if (size > kOutputBufferSize - output.used) flushOutput(output);
  return output.buffer + output.used;
}
inline void commitOutput(Output& output, std::size_t count) { output.used += count; }

// A number in decimal, without a formatted print: a long run writes
// millions. formatNumber writes at most kLongestNumber bytes at `at` and
// returns the end.
constexpr std::size_t kLongestNumber = 20;  // -9223372036854775808
char* formatNumber(char* at, std::int64_t number);
void putNumber(Output& output, std::int64_t number);

#endif

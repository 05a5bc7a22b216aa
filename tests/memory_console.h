// A console in memory, for running the dialogue in-process: the input comes
// from a string, at most readSize bytes per read, and the output is kept, in
// full or, for streams too long to keep, only its last keptBytes or more. It
// is not a terminal.

#ifndef HASHPROBE_MEMORY_CONSOLE_H
#define HASHPROBE_MEMORY_CONSOLE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"
#include "core/output.h"

struct MemoryConsole {
  static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

  std::string_view input;
  std::size_t readSize = kNoLimit;
  std::size_t writesAllowed = kNoLimit;  // later writes fail
  std::size_t keptBytes = kNoLimit;
  int readError = 0;  // not 0: once the input is all taken, reads fail with this error

  std::size_t taken = 0;  // input[0, taken) has been read
  std::size_t reads = 0;
  std::size_t writes = 0;
  std::uint64_t written = 0;
  std::string out;
  std::string err;

  // Each read as it began: how much input had been taken, and how much
  // output written, by then.
  struct ReadStart {
    std::size_t taken;
    std::uint64_t written;
  };
  bool logReads = false;
  std::vector<ReadStart> readLog;

  Console console() { return {this, read, write, report, false}; }

  static std::size_t read(void* context, char* buffer, std::size_t size, int* error) {
    auto& self = *static_cast<MemoryConsole*>(context);
    ++self.reads;
    if (self.logReads) self.readLog.push_back({self.taken, self.written});
    if (self.readError != 0 && self.taken == self.input.size()) {
      *error = self.readError;
      return 0;
    }
    const std::size_t count = std::min({size, self.readSize, self.input.size() - self.taken});
    std::copy_n(self.input.data() + self.taken, count, buffer);
    self.taken += count;
    return count;
  }

  static bool write(void* context, const char* bytes, std::size_t size) {
    auto& self = *static_cast<MemoryConsole*>(context);
    if (self.writes++ >= self.writesAllowed) return false;
    self.written += size;
    self.out.append(bytes, size);
    if (self.keptBytes != kNoLimit && self.out.size() > 2 * self.keptBytes) {
      self.out.erase(0, self.out.size() - self.keptBytes);
    }
    return true;
  }

  static void report(void* context, const char* line) {
    static_cast<MemoryConsole*>(context)->err += line;
  }
};

// What `write` puts through an output on memory, once flushed.
template <typename Write>
std::string writtenThrough(Write write) {
  MemoryConsole memory;
  const Console console = memory.console();
  Output output(console);
  write(output);
  flushOutput(output);
  return memory.out;
}

#endif

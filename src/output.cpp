// hashprobe: the output of a run (see output.h).

#include "output.h"

namespace {

// Gathers output in one static buffer and hands it to the console's write function a block at a
// time. Longer text is copied in by putInPieces, while short items such as numbers are formatted
// straight into room that outputSpace reserves, then committed. Every Output points at this same
// buffer, so only one may hold unflushed text at a time.
char outputBuffer[kOutputBufferSize];
static_assert(kOutputBufferSize >= kLargestOutputSpace, "the largest room fits in the buffer");

}  // namespace

Output::Output(const Console& writeTo) : console(&writeTo), buffer(outputBuffer) {}

void flushOutput(Output& output) {
  if (output.used == 0) return;
  ++output.flushes;
  // After one failed write nothing more is sent, but the buffer is still emptied, so callers can
  // go on without checking.
  if (!output.failed) {
    output.failed = !output.console->write(output.console->context, output.buffer, output.used);
  }
  output.used = 0;
}

void putInPieces(Output& output, std::string_view text) {
  // Text that fits exactly skips the loop and leaves the buffer full until the next flush.
  while (text.size() > kOutputBufferSize - output.used) {
    const std::size_t room = kOutputBufferSize - output.used;
    std::copy_n(text.data(), room, output.buffer + output.used);
    output.used += room;
    flushOutput(output);
    text.remove_prefix(room);
  }
  std::copy(text.begin(), text.end(), output.buffer + output.used);
  output.used += text.size();
}

char* outputSpace(Output& output, std::size_t size) {
  // A flush frees at most kOutputBufferSize bytes, so size must not exceed that.
  if (size > kOutputBufferSize - output.used) flushOutput(output);
  return output.buffer + output.used;
}

char* formatNumber(char* at, std::int64_t number) {
  if (number < 0) *at++ = '-';
  // Negating as unsigned keeps the lowest int64 defined: its magnitude, 2^63, has no signed
  // counterpart.
  std::uint64_t magnitude =
      number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  std::size_t digits = 1;
  for (std::uint64_t rest = magnitude; rest >= 10; rest /= 10) ++digits;
  char* const end = at + digits;
  char* digit = end;
  do {
    *--digit = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  return end;
}

void putNumber(Output& output, std::int64_t number) {
  char* const start = outputSpace(output, kLongestNumber);
  commitOutput(output, static_cast<std::size_t>(formatNumber(start, number) - start));
}

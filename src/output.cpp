// hashprobe: the output of a run (see output.h).

#include "output.h"

namespace {

char outputBuffer[kOutputBufferSize];
static_assert(kOutputBufferSize >= kLargestOutputSpace, "the largest room fits in the buffer");

}  // namespace

Output::Output(const Console& writeTo) : console(&writeTo), buffer(outputBuffer) {}

void flushOutput(Output& output) {
  if (output.used == 0) return;
  ++output.flushes;
  if (!output.failed) {
    output.failed = !output.console->write(output.console->context, output.buffer, output.used);
  }
  output.used = 0;
}

void putInPieces(Output& output, std::string_view text) {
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
  if (size > kOutputBufferSize - output.used) flushOutput(output);
  return output.buffer + output.used;
}

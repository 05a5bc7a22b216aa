// hashprobe: the output of a run (see core/output.h).

#include "core/output.h"

#include <limits>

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

namespace {

// Four comparisons for every division.
template <typename Unsigned>
std::size_t digitCount(Unsigned magnitude) {
  for (std::size_t count = 1;; count += 4, magnitude /= 10000) {
    if (magnitude < 10) return count;
    if (magnitude < 100) return count + 1;
    if (magnitude < 1000) return count + 2;
    if (magnitude < 10000) return count + 3;
  }
}

// Two digits at a time, from a table of the hundred pairs: half the
// divisions of one digit at a time. The digits are counted first, by
// comparisons, so that they are written in place. A magnitude that fits in
// 32 bits, as nearly all do, is divided in 32 bits, which costs less.
template <typename Unsigned>
char* formatMagnitude(char* at, Unsigned magnitude) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char* const end = at + digitCount(magnitude);
  char* first = end;
  while (magnitude >= 100) {
    const std::size_t pair = 2 * static_cast<std::size_t>(magnitude % 100);
    magnitude /= 100;
    first -= 2;
    first[0] = kPairs[pair];
    first[1] = kPairs[pair + 1];
  }
  if (magnitude >= 10) {
    first[-2] = kPairs[2 * magnitude];
    first[-1] = kPairs[2 * magnitude + 1];
  } else {
    first[-1] = static_cast<char>('0' + magnitude);
  }
  return end;
}

}  // namespace

char* formatNumber(char* at, std::int64_t number) {
  if (number < 0) *at++ = '-';
  const std::uint64_t magnitude =
      number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  if (magnitude <= std::numeric_limits<std::uint32_t>::max()) {
    return formatMagnitude(at, static_cast<std::uint32_t>(magnitude));
  }
  return formatMagnitude(at, magnitude);
}

void putNumber(Output& output, std::int64_t number) {
  char* const start = outputSpace(output, kLongestNumber);
  commitOutput(output, static_cast<std::size_t>(formatNumber(start, number) - start));
}

// hashprobe-trace: answers echoed (see trace/echo.h).

#include "trace/echo.h"

#include <algorithm>

#include "core/shown.h"

namespace {

// An answer of any length, in steps that each ask for room for the most
// that they may write.
void echoShown(Output& output, std::string_view text, bool complete) {
  constexpr std::size_t kStep = kLargestOutputSpace / kMostShownPerByte - 1;
  do {
    const std::string_view step = text.substr(0, kStep);
    text.remove_prefix(step.size());
    char* const start = outputSpace(output, kMostShownPerByte * step.size() + 1);
    char* at = formatShown(start, step);
    if (text.empty() && complete) *at++ = '\n';
    commitOutput(output, static_cast<std::size_t>(at - start));
  } while (!text.empty());
}

}  // namespace

void echoPiece(Output& output, EchoCarry& carry, std::string_view text, bool complete) {
  bool ended = false;  // the line break that ends the answer is written
  if (carry.length > 0) {
    // The character the piece before ended inside: what continues it.
    const std::size_t wanted = expectedLength(static_cast<unsigned char>(carry.bytes[0]));
    while (carry.length < wanted && !text.empty() &&
           (static_cast<unsigned char>(text[0]) & 0xC0U) == 0x80U) {
      carry.bytes[carry.length++] = text[0];
      text.remove_prefix(1);
    }
    if (carry.length < wanted && text.empty() && !complete) return;  // still inside it
    ended = complete && text.empty();
    echoShown(output, {carry.bytes, carry.length}, ended);
    carry.length = 0;
  }
  if (!complete) {
    // A lead byte among the last three whose character is not all here.
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
      const auto byte = static_cast<unsigned char>(text[text.size() - back]);
      if ((byte & 0xC0U) == 0x80U) continue;
      if (expectedLength(byte) > back) {
        std::copy(text.end() - static_cast<std::ptrdiff_t>(back), text.end(), carry.bytes);
        carry.length = back;
        text.remove_suffix(back);
      }
      break;
    }
  }
  if (!ended) echoShown(output, text, complete);
}

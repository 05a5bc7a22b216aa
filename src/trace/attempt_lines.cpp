// hashprobe-trace: the attempt line (see trace/attempt_lines.h).

#include "trace/attempt_lines.h"

#include <cstddef>
#include <string_view>

#include "core/output.h"

// Builds an attempt's text in two stages: once for a key, the pieces that hang on the key, the
// table size and the slots, then for each attempt a line joined from those pieces, its number and
// its step. startKey must run before line, and again whenever the key or the table changes.
void AttemptLines::startKey(std::int32_t key, const std::int32_t* slots) {
  linearMiddle_ = Sentence() << ", linear: (" << key << " % " << tsize << " + ";
  quadraticMiddle_ = Sentence() << ", quadratic: (" << key << " % " << tsize << " + ";
  tail_ = Sentence() << ") % " << tsize << " = ";
  for (std::int32_t slot = 0; slot < tsize; ++slot) {
    Sentence& ending = endings_[slot];
    ending = Sentence() << slot;
    if (slots[slot] == kEmptySlot) {
      ending << ": empty, " << key << " stored";
    } else {
      ending << ": taken by " << slots[slot];
    }
  }
}

Sentence AttemptLines::line(std::int64_t number, Probing probing, std::int32_t slot) const {
  char digits[kLongestNumber];
  const std::string_view n(digits, static_cast<std::size_t>(formatNumber(digits, number) - digits));
  const bool quadratic = probing == Probing::Quadratic;
  Sentence line;
  line << "attempt " << n << (quadratic ? quadraticMiddle_ : linearMiddle_);
  writeProbeStep(n, probing, [&line](std::string_view piece) { line << piece; });
  // `slot` must be below tsize: startKey prepares no ending beyond that.
  line << tail_ << endings_[slot];
  return line;
}

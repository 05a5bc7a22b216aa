// hashprobe: the sentence builder (see core/sentence.h).

#include "core/sentence.h"

// Finishes sentences by value: the caller's own stays unchanged, an empty one passes through, and
// plural takes `one` only for exactly 1.
Sentence capitalized(Sentence sentence) {
  if (sentence.size_ > 0) sentence.text_[0] = capitalOf(sentence.text_[0]);
  return sentence;
}

char capitalOf(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

Sentence plural(std::int64_t count, std::string_view one, std::string_view many) {
  return Sentence() << count << " " << (count == 1 ? one : many);
}

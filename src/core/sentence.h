// hashprobe: the sentence builder, of which the programs' sentences are
// made (see core/explain.h): fixed words and numbers put together in room
// of the sentence's own, with nothing allocated.

#ifndef HASHPROBE_CORE_SENTENCE_H
#define HASHPROBE_CORE_SENTENCE_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/output.h"

// A short text put together from fixed words and numbers. Its room holds
// the longest sentence that the programs make, with every number at its
// longest; a text past it would be a fault in the program, which then
// stops rather than cut the sentence.
//
// Its appends are inline: the trace puts a line together from them at every
// attempt, and callgrind counts 322.6 M instructions for the trace of
// bench/'s reference stream with them inline, 397.3 M with them out of line.
class Sentence {
 public:
  Sentence& operator<<(std::string_view text) {
    needRoom(text.size());
    std::memcpy(text_ + size_, text.data(), text.size());
    size_ += text.size();
    return *this;
  }
  Sentence& operator<<(const Sentence& sentence) { return *this << sentence.text(); }
  Sentence& operator<<(std::int64_t number) {
    needRoom(kLongestNumber);
    size_ = static_cast<std::size_t>(formatNumber(text_ + size_, number) - text_);
    return *this;
  }
  Sentence& operator<<(std::int32_t number) { return *this << std::int64_t{number}; }
  [[nodiscard]] std::string_view text() const { return {text_, size_}; }
  friend Sentence capitalized(Sentence sentence);

 private:
  void needRoom(std::size_t size) const {
    if (size > sizeof text_ - size_) std::abort();
  }
  // text_[0, size_) is the sentence.
  char text_[192] = {};
  std::size_t size_ = 0;
};

// The sentence with its first letter a capital, to open a sentence with;
// and that capital of a lower-case ASCII letter, any other byte as it is.
Sentence capitalized(Sentence sentence);
char capitalOf(char c);

// A count and the word for what it counts: "1 attempt", "3 attempts".
Sentence plural(std::int64_t count, std::string_view one, std::string_view many);

#endif

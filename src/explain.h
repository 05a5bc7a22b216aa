// hashprobe: the words in which every output explains a run, each said in
// one place: the attempt line, the hint, a search's stop, the totals, the
// load factor and the answers left over. They are plain text of numbers and
// fixed words, nothing from the input, so a console writes them as they are
// and a page writes them as text.

#ifndef HASHPROBE_EXPLAIN_H
#define HASHPROBE_EXPLAIN_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "dialogue.h"
#include "hashtable.h"
#include "output.h"
#include "probing.h"

/*** Sentences ***/

// A short text put together from fixed words and numbers. Its room holds
// the longest sentence made here, with every number at its longest; a text
// past it would be a fault in this program, which then stops rather than
// cut the sentence.
class Sentence {
 public:
  Sentence& operator<<(std::string_view text);
  Sentence& operator<<(std::int64_t number);
  Sentence& operator<<(std::int32_t number) { return *this << std::int64_t{number}; }
  [[nodiscard]] std::string_view text() const { return {text_, size_}; }
  friend Sentence capitalized(Sentence sentence);
  // For a text written by a format... function: room for `size` bytes at the
  // end, then the end of what was written there.
  char* room(std::size_t size) {
    needRoom(size);
    return text_ + size_;
  }
  Sentence& endsAt(const char* end) {
    size_ = static_cast<std::size_t>(end - text_);
    return *this;
  }

 private:
  void needRoom(std::size_t size) const;
  char text_[192] = {};  // text_[0, size_) is the sentence
  std::size_t size_ = 0;
};

// The sentence with its first letter a capital, to open a sentence with;
// and that capital of a lower-case ASCII letter, any other byte as it is.
Sentence capitalized(Sentence sentence);
inline char capitalOf(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// "1 attempt", "3 attempts".
Sentence& plural(Sentence& sentence, std::int64_t count, std::string_view one,
                 std::string_view many);

/*** The attempt line ***/

namespace attempt_line {

// memcpy, not std::copy: a copy of a size known here becomes a few moves
// only where the compiler may take the two to be apart.
inline char* copyText(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// A slot number, below kTableCapacity, without a division.
inline char* formatSlot(char* at, std::int32_t slot) {
  // cppcheck-suppress knownConditionTrueFalse ; true is what it checks
  static_assert(kTableCapacity <= 20, "a slot number has one digit, or a 1 before one");
  if (slot >= 10) {
    *at++ = '1';
    slot -= 10;
  }
  *at++ = static_cast<char>('0' + slot);
  return at;
}

// Texts that are copied in whole blocks of kBlock bytes, room and all,
// which costs a few moves where a copy of just their length costs a call;
// a text of at most two blocks, as a classroom's heads are, in one copy.
constexpr std::size_t kBlock = 32;
inline char* copyBlocks(char* at, const char* text, std::size_t length) {
  if (length <= 2 * kBlock) {
    std::memcpy(at, text, 2 * kBlock);
    return at + length;
  }
  for (std::size_t done = 0; done < length; done += kBlock) {
    std::memcpy(at + done, text + done, kBlock);
  }
  return at + length;
}

constexpr std::int64_t kNoNumber = -2;  // below every attempt number less one

// The part of a key's attempt lines before the slot, for one method:
// "attempt 2, quadratic: (17 % 5 + 2*2) % 5 = ". Its longest, with every
// number at its longest, is 108 bytes.
struct Head {
  char text[4 * kBlock];  // text[0, length) is the head
  std::size_t length;
  std::int64_t number;  // the attempt number it holds, or kNoNumber
  std::size_t digits;   // of the number
  // The number stands in `places` places, 2 in a linear head and 3 in a
  // quadratic one; the one in place p ends at text[lastDigitAt[p]].
  std::size_t places;
  std::size_t lastDigitAt[3];
};

// What ends a line from the slot on: "3: empty, 17 stored" or "3: taken by
// 7", at most 29 bytes.
struct Ending {
  char text[kBlock];  // text[0, length)
  std::size_t length;
};

// Adds one to the head's attempt number in each of its places; false, and
// nothing changed, when the number would gain a digit, which moves what
// follows it. The common case, a last digit below 9, is an addition in each
// place.
bool countUpWithCarry(Head& head);
inline bool countUp(Head& head) {
  if (head.text[head.lastDigitAt[0]] == '9') return countUpWithCarry(head);
  ++head.text[head.lastDigitAt[0]];
  ++head.text[head.lastDigitAt[1]];
  if (head.places == 3) ++head.text[head.lastDigitAt[2]];
  ++head.number;
  return true;
}

}  // namespace attempt_line

// "attempt 2, quadratic: (17 % 5 + 2*2) % 5 = 1: empty, 17 stored", or
// "...: taken by 7". A trace has a line for every one of what may be
// millions of attempts, so the line is copied from a head kept for each
// method, whose attempt number is counted up in place from one attempt to
// the next, and the ending of the slot it reached, prepared for every slot
// when the key's attempts begin: the table does not change while a key is
// placed.
class AttemptLines {
 public:
  // The room that `format` needs: a head and an ending, each with the room
  // of its last block.
  static constexpr std::size_t kRoom =
      sizeof(attempt_line::Head::text) + sizeof(attempt_line::Ending::text);

  // Before the first attempt of `key`, with the table as its attempts find
  // it: slots[s] is the key in slot s, or kEmptySlot.
  void startKey(std::int32_t key, const std::int32_t* slots);

  // Writes the line of attempt `number` of the key, probing `probing`, that
  // reached `slot`, at `at`, which has kRoom bytes; returns the end of the
  // line. Inline, as it comes at every attempt.
  char* format(char* at, std::int64_t number, Probing probing, std::int32_t slot) {
    using namespace attempt_line;
    Head& head = probing == Probing::Quadratic ? quadratic_ : linear_;
    if (number - 1 != head.number || !countUp(head)) prepareHead(head, number, probing);
    at = copyBlocks(at, head.text, head.length);
    const Ending& ending = endings_[slot];
    std::memcpy(at, ending.text, sizeof ending.text);
    return at + ending.length;
  }

 private:
  void prepareHead(attempt_line::Head& head, std::int64_t number, Probing probing) const;

  std::int32_t key_ = 0;
  attempt_line::Head linear_ = {};
  attempt_line::Head quadratic_ = {};
  attempt_line::Ending endings_[kTableCapacity] = {};  // endings_[s]: of an attempt at slot s
};

/*** The hint ***/

// "slot 4 was tried before: quadratic probing from home slot 0"
Sentence hintOpening(const Hint& hint);
// "answer 2 at attempt 5 to reach the empty slot 3", or, when no quadratic
// attempt reaches one, "none of them is empty: answer 1 at attempt 7 to
// reach the empty slot 2".
Sentence adviceSentence(const Advice& advice);
// For linear advice, what the attempts before it find: "attempts 4 to 6
// find taken slots whatever the answer", "attempts 4 and 5 find ...",
// "attempt 4 finds a taken slot whatever the answer"; empty when there are
// none, or the advice is quadratic.
Sentence adviceAside(const Advice& advice);
// The same two, written at `at`, which has kAdviceRoom bytes; each returns
// the end of what it wrote. The advice may be said again at every other
// attempt of a long run, so a console writes it where it goes, and these
// are inline. Each text is copied as a constant, which costs a move or two
// where a copy of a length chosen at run time costs a call. The longest: 43
// bytes of words, an attempt number of 19 digits and 25 bytes before a slot
// of 2; and 9 + 19 + 5 + 19 + 37 bytes in the aside.
constexpr std::size_t kAdviceRoom = 128;
inline char* formatAdvice(char* at, const Advice& advice) {
  using namespace attempt_line;
  if (advice.method == Probing::Linear) {
    at = copyText(at, "none of them is empty: answer 1 at attempt ");
  } else {
    at = copyText(at, "answer 2 at attempt ");
  }
  at = formatNumber(at, advice.next.attempt);
  at = copyText(at, " to reach the empty slot ");
  return formatSlot(at, advice.next.slot);
}

inline char* formatAdviceAside(char* at, const Advice& advice) {
  using namespace attempt_line;
  const std::int64_t first = advice.after + 1;
  const std::int64_t last = advice.next.attempt - 1;
  if (advice.method != Probing::Linear || last < first) return at;
  if (first == last) {
    at = copyText(at, "attempt ");
    at = formatNumber(at, first);
    return copyText(at, " finds a taken slot whatever the answer");
  }
  at = copyText(at, "attempts ");
  at = formatNumber(at, first);
  at = last == first + 1 ? copyText(at, " and ") : copyText(at, " to ");
  at = formatNumber(at, last);
  return copyText(at, " find taken slots whatever the answer");
}

/*** A slot guessed ***/

// The verdict on the guess `guess` of the slot of attempt `number` of `key`
// (see judgeGuess): "right: slot 2", or "not slot 6", with the reason when
// there is one: ": 2 + 2*2 is past the last slot; take it % 5".
Sentence verdictSentence(std::int32_t key, std::int64_t number, Probing probing,
                         std::int32_t previous, std::int64_t guess, Mistake mistake);
// What the summary calls a kind of mistake: "past the last slot, not taken
// % 5".
Sentence mistakeName(Mistake mistake);

/*** The finished table ***/

// "linear search: found in slot 2 after 1 probe", "quadratic search: not
// found, stops at empty slot 4 after 3 probes", "... gives up after 5 probes".
Sentence searchSentence(Probing probing, const SearchStop& stop);
// "6 attempts in all, 3 of them found their slot taken"
Sentence totalsSentence(std::int64_t attempts, std::int64_t taken);
// What follows "load factor": " 3/5 = 0.60", or ": none, the table has no
// slots".
Sentence loadFactorAfterName(std::int32_t stored);
// "2 answers were left over after the table was complete", with ", the
// first three" when there were more than those listed.
Sentence leftoversSentence(std::int64_t count);

#endif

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

// "attempt 2, quadratic: (17 % 5 + 2*2) % 5 = 1: empty, 17 stored", or
// "...: taken by 7". A trace has a line for every one of what may be
// millions of attempts, so the line is put together from pieces prepared
// once per key, each copied whole, room and all, which costs less than
// copying just its length, and the attempt number is counted up in decimal.
struct Piece {
  char text[48];
  std::size_t length;
};

// The attempt number `number` as a piece.
Piece numberPiece(std::int64_t number);
// Adds one to a decimal number: an attempt number, which has at most 19
// digits, so a carry into a new digit always has room. Inline, as the rest
// of the line: it comes at every attempt.
inline void countUp(Piece& number) {
  for (std::size_t digit = number.length; digit-- > 0;) {
    if (number.text[digit] != '9') {
      ++number.text[digit];
      return;
    }
    number.text[digit] = '0';
  }
  std::memmove(number.text + 1, number.text, number.length);
  number.text[0] = '1';
  ++number.length;
}

// The parts of an attempt line that stay the same from one attempt of a key
// to the next, prepared when its first attempt is made: `linearHead` and
// `quadraticHead` run from the method's name to the "+ " before the attempt
// number, `tail` from the ")" to the "= " before the slot; `storedThere` ends
// the line of an attempt that reached an empty slot, and takenBy[s] that of
// one that reached slot s, taken (set when its key was stored, so it outlives
// the key being placed).
struct AttemptLineParts {
  Piece linearHead;
  Piece quadraticHead;
  Piece tail;
  Piece storedThere;
  Piece takenBy[kTableCapacity];
};
void prepareAttemptLine(AttemptLineParts& parts, std::int32_t key);
void prepareTakenBy(AttemptLineParts& parts, std::int32_t slot, std::int32_t key);

// The room that formatAttemptLine needs: six whole pieces and the texts
// between them.
constexpr std::size_t kAttemptLineRoom = 8 * sizeof(Piece::text);

namespace attempt_line {

// memcpy, not std::copy: a copy of a size known here becomes a few moves
// only where the compiler may take the two to be apart.
inline char* copyPiece(char* at, const Piece& piece) {
  std::memcpy(at, piece.text, sizeof piece.text);
  return at + piece.length;
}

inline char* copyText(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// A slot number, below kTableCapacity, without a division by a variable.
inline char* formatSlot(char* at, std::int32_t slot) {
  static_assert(kTableCapacity <= 100, "a slot number has at most two digits");
  if (slot >= 10) *at++ = static_cast<char>('0' + slot / 10);
  *at++ = static_cast<char>('0' + slot % 10);
  return at;
}

}  // namespace attempt_line

// Writes the line of the attempt numbered `number` that reached `slot`, at
// `at`, which has kAttemptLineRoom bytes; returns the end of the line.
inline char* formatAttemptLine(char* at, const AttemptLineParts& parts, const Piece& number,
                               Probing probing, std::int32_t slot, bool empty) {
  using namespace attempt_line;
  at = copyText(at, "attempt ");
  at = copyPiece(at, number);
  if (probing == Probing::Quadratic) {
    at = copyPiece(at, parts.quadraticHead);
    at = copyPiece(at, number);
    at = copyText(at, "*");
    at = copyPiece(at, number);
  } else {
    at = copyPiece(at, parts.linearHead);
    at = copyPiece(at, number);
  }
  at = copyPiece(at, parts.tail);
  at = formatSlot(at, slot);
  return copyPiece(at, empty ? parts.storedThere : parts.takenBy[slot]);
}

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
// attempt of a long run, so a console writes it where it goes.
constexpr std::size_t kAdviceRoom = 128;
char* formatAdvice(char* at, const Advice& advice);
char* formatAdviceAside(char* at, const Advice& advice);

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

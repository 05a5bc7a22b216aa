// hashprobe-trace: the attempt line, prepared a key at a time, which the
// trace writes for every attempt of a run and the page for those it shows.

#ifndef HASHPROBE_TRACE_ATTEMPT_LINES_H
#define HASHPROBE_TRACE_ATTEMPT_LINES_H

#include <cstdint>

#include "core/hashtable.h"
#include "core/sentence.h"

// "attempt 2, quadratic: (17 % 5 + 2*2) % 5 = 1: empty, 17 stored", or
// "...: taken by 7", for the attempts of one key. What a key's lines share
// is worked out when its attempts begin: the words around the attempt
// number, and the end of the line, from the slot on, for every slot, since
// the table does not change while a key is placed. A trace has a line for
// every one of what may be millions of attempts, and writes the key and the
// table size once a key, not once a line: callgrind counts 322.6 M
// instructions for the trace of bench/'s reference stream so, 396.8 M with
// the whole line put together at every attempt.
class AttemptLines {
 public:
  // Before the first attempt of `key`, with the table as its attempts find
  // it: slots[s] is the key in slot s, or kEmptySlot.
  void startKey(std::int32_t key, const std::int32_t* slots);

  // The line of attempt `number` of the key, probing `probing`, that reached
  // `slot`.
  [[nodiscard]] Sentence line(std::int64_t number, Probing probing, std::int32_t slot) const;

 private:
  // What stands between the number and its step, for each method:
  // ", linear: (17 % 5 + ", and after the step, ") % 5 = ".
  Sentence linearMiddle_;
  Sentence quadraticMiddle_;
  Sentence tail_;
  Sentence endings_[kTableCapacity];  // endings_[s]: "3: taken by 7", of an attempt at slot s
};

#endif

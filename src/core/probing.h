// hashprobe: the facts about probing that the outputs tell beyond what the
// dialogue shows: which slots quadratic probing can reach, which attempt
// next reaches an empty slot, when the hint is due and what it says, where
// a search that probes one way stops, the load factor, and the same keys
// placed by one method alone, which is an exercise's answer and the page's
// comparison.
//
// Every slot named here comes from hasht, rehashl and rehashq, the functions
// that the dialogue itself uses. Attempt numbers are full counts (64 bits);
// both probe sequences repeat with the period tsize ((i + T)^2 = i^2 modulo
// T), so attempt n lands where attempt n % tsize does.

#ifndef HASHPROBE_CORE_PROBING_H
#define HASHPROBE_CORE_PROBING_H

#include <cstdint>

#include "core/dialogue.h"
#include "core/hashtable.h"

// The slot of attempt number `attempt`, of any size, for `key`.
std::int32_t slotOfAttempt(std::int32_t key, std::int64_t attempt, Probing probing);

// The first attempt after attempt `after` that reaches an empty slot of
// `slots` probing one way; `attempt` is -1 when none does.
struct NextEmpty {
  std::int64_t attempt;
  std::int32_t slot;
};
NextEmpty nextEmpty(std::int32_t key, std::int64_t after, Probing probing,
                    const std::int32_t* slots);

/*** The hint ***/

// What to answer after attempt `after` of a key: 2 at the next quadratic
// attempt that reaches an empty slot, when one does, or else 1 at the next
// linear attempt that does, which one always does while the key is being
// placed, since the table has fewer keys than slots then.
struct Advice {
  std::int64_t after;
  Probing method;
  NextEmpty next;  // the attempt to answer so, and the empty slot it reaches
};
// `quadraticMayReach` false says that no quadratic attempt of the key
// reaches an empty slot, as an earlier advice found: the table does not
// change while a key is placed, so it is not looked for again.
Advice adviceAfter(std::int32_t key, std::int64_t after, const std::int32_t* slots,
                   bool quadraticMayReach = true);

// What the hint says, for a quadratic attempt that came back to a slot the
// key tried before: the slots that quadratic probing can reach, and what to
// answer next.
struct Hint {
  std::int32_t slot;  // tried before
  std::int32_t home;
  SlotSet reach;
  Advice advice;
};
Hint hintFor(const Attempt& attempt, std::int64_t number);

// When the hint is due: at a key's first quadratic attempt that reaches a
// slot the key tried before, by either method. One watch serves one key;
// a new key starts with a new one.
struct HintWatch {
  SlotSet tried = 0;  // the slots its attempts reached until the hint was due
  bool said = false;  // the hint is due no more
};
// Notes the attempt; true when the hint is due after it.
bool hintIsDue(HintWatch& watch, const Attempt& attempt);

/*** A slot guessed ***/

// What a guess of the slot of an attempt got wrong: the first of these that
// applies, or None when it is the slot.
enum class Mistake {
  None,
  PastTheLastSlot,  // home + step, not taken % tsize
  AttemptBefore,    // the slot that the attempt before probed: the student stayed put
  // The step counted from the slot of the attempt before; never for a linear
  // attempt whose slot is the one after that, which counting on by one finds.
  FromTheLastSlotTried,
  OtherMethod,  // the slot of the other method's attempt of that number
  KeyItself,    // the key, tsize or more, taken for its slot
  NoSuchSlot,   // tsize or more
  Quotient,     // key / tsize taken for the home slot, not key % tsize
  OneOff,       // the slot before or after the right one, modulo tsize
  Other,        // the last, which kMistakeKinds counts to
};
constexpr int kMistakeKinds = static_cast<int>(Mistake::Other) + 1;

// The guess `guess` (0 or more) of the slot of attempt `number` of `key`,
// probing `probing`; `previous` is the slot that the key's attempt before
// probed, by whichever method, or -1 for its first.
Mistake judgeGuess(std::int32_t key, std::int64_t number, Probing probing, std::int32_t previous,
                   std::int64_t guess);

/*** One method for the whole run ***/

// The keys placed in order by one method alone, as a run given that method
// for every option places them: each key's attempts, up to the one that
// reached an empty slot, where the key is stored, or, probing
// quadratically, up to the one after which every slot the key reaches has
// been tried, all taken, and it is left out. This is the answer of an
// exercise set with one method, and what the page compares a run with.
struct Solution {
  std::int32_t table[kTableCapacity];     // table[0, tsize): the finished table
  std::int32_t attempts[kTableCapacity];  // attempts[i]: key i's, from 1 to tsize
  // slots[i][a]: the slot of key i's attempt a, for a < attempts[i].
  std::int32_t slots[kTableCapacity][kTableCapacity];
  bool leftOut[kTableCapacity];  // key i is left out, having tried them all
};
// `count` keys, at most tsize of them, as the dialogue takes no more.
void solve(Solution& solution, const std::int32_t* keys, std::int32_t count, Probing method);

/*** The finished table ***/

// Where a search for `key` that probes only one way stops, as a search of a
// finished table does: at the first slot that holds the key, or at the first
// empty one, or after tsize probes, which have then tried every slot that
// this way reaches (`slot` is then -1).
struct SearchStop {
  bool found;
  std::int32_t slot;
  std::int32_t probes;
};
SearchStop searchStop(std::int32_t key, Probing probing, const std::int32_t* slots);

// Two decimals of count / tsize, rounded half up, in hundredths, exactly.
std::int64_t loadFactorHundredths(std::int32_t count);

#endif

// hashprobe: what the trace and the page tell of a run beyond what the
// dialogue shows: which slots quadratic probing can reach, which attempt
// next reaches an empty slot, where a search that probes one way stops, and
// answers made safe to show.
//
// Every slot named here comes from hasht, rehashl and rehashq, the functions
// that the dialogue itself uses. Attempt numbers are full counts (64 bits);
// both probe sequences repeat with the period tsize ((i + T)^2 = i^2 modulo
// T), so attempt n lands where attempt n % tsize does.

#ifndef HASHPROBE_EXPLAIN_H
#define HASHPROBE_EXPLAIN_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dialogue.h"
#include "hashtable.h"

/*** Probing ***/

// A set of slots, bit s for slot s.
using SlotSet = std::uint32_t;
static_assert(kTableCapacity <= 32, "a slot set is a 32-bit word");

// The slot of attempt number `attempt`, of any size, for `key`.
std::int32_t slotOfAttempt(std::int32_t key, std::int64_t attempt, Probing probing);

// The slots that quadratic probing reaches for `key`: those of its attempts
// 0 to tsize - 1, after which the sequence repeats.
SlotSet quadraticReach(std::int32_t key);

// The first attempt after attempt `after` that reaches an empty slot of
// `slots` probing one way; `attempt` is -1 when none does.
struct NextEmpty {
  std::int64_t attempt;
  std::int32_t slot;
};
NextEmpty nextEmpty(std::int32_t key, std::int64_t after, Probing probing,
                    const std::int32_t* slots);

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

// What the hint says, for a quadratic attempt that came back to a slot the
// key tried before: the slots that quadratic probing can reach, and the next
// attempt to reach an empty one, quadratic when one can (`quadratic.attempt`
// is then not -1), or else linear.
struct Hint {
  std::int32_t slot;  // tried before
  std::int32_t home;
  SlotSet reach;
  NextEmpty quadratic;
  NextEmpty linear;
};
Hint hintFor(const Attempt& attempt, std::int64_t number);

// When the hint is due: at a key's first quadratic attempt that reaches a
// slot the key tried before, by either method. One watch serves one key;
// a new key starts with a new one.
struct HintWatch {
  SlotSet tried = 0;  // the slots its attempts reached so far
  bool said = false;  // the hint is due no more
};
// Notes the attempt; true when the hint is due after it. Inline: the trace
// asks at every one of what may be millions of attempts.
inline bool hintIsDue(HintWatch& watch, const Attempt& attempt) {
  const SlotSet bit = 1U << attempt.slot;
  const bool due = attempt.probing == Probing::Quadratic && !watch.said && (watch.tried & bit) != 0;
  watch.said = watch.said || due;
  watch.tried |= bit;
  return due;
}

// The arithmetic and outcome of attempt `number`, as the trace writes it
// after its two blanks and before its line break: "attempt 2, quadratic:
// (17 % 5 + 2*2) % 5 = 1: empty, 17 stored" or "...: taken by 7", `holder`
// being the key in the slot or kEmptySlot. Writes at most
// kLongestAttemptText bytes at `at` and returns the end.
constexpr std::size_t kLongestAttemptText = 160;
char* putAttemptText(char* at, std::int32_t key, std::int64_t number, Probing probing,
                     std::int32_t slot, std::int32_t holder);

/*** Answers made safe to show ***/

// Every byte of an answer is shown as it is, but a control character (below
// 0x20, or 0x7F), which would drive the terminal, is shown as \xHH. Writes
// at most 4 * text.size() bytes at `at` and returns the end.
constexpr std::size_t kMostShownPerByte = 4;
char* putShown(char* at, std::string_view text);
// A byte as a shown answer writes one that is not printable: \xHH, 4 bytes.
char* putByteCode(char* at, unsigned char byte);

// An answer cut to be shown in a list: its first kShownLength bytes or
// fewer, cut where a UTF-8 character begins, then "..." when it was longer.
// `start` holds the first kShownLength + 1 bytes of the answer, or all of a
// shorter one, and `length` is its full length.
constexpr std::size_t kShownLength = 24;
constexpr std::size_t kLongestShown = kMostShownPerByte * kShownLength + 3;
struct AnswerStart {
  char bytes[kShownLength + 1];
  std::size_t length;  // of the whole answer, which may be far longer
};
// Adds a piece of an answer to what is kept of its start.
void keepStart(AnswerStart& start, std::string_view piece);
// How many of its first bytes a list shows, and whether "..." follows.
struct Cut {
  std::size_t length;
  bool shortened;
};
Cut cutOf(const AnswerStart& start);
// Writes the answer as it is shown in a list: at most kLongestShown bytes.
char* putCut(char* at, const AnswerStart& start);

// The answer read latest, or being read: its start, and whether it is
// complete, so that the next piece begins another.
struct LatestAnswer {
  AnswerStart start = {};
  bool complete = true;
};
inline void keepLatest(LatestAnswer& latest, const AnswerPiece& piece) {
  if (latest.complete) latest.start.length = 0;
  keepStart(latest.start, piece.text);
  latest.complete = piece.complete;
}

// Answers of one kind, however many: how many came, and the first few.
constexpr std::int64_t kAnswersListed = 3;
struct AnswerList {
  std::int64_t count = 0;
  AnswerStart first[kAnswersListed] = {};  // first[0, min(count, kAnswersListed))
};
void addAnswer(AnswerList& list, const AnswerStart& answer);

#endif

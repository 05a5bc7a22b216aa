// hashprobe: the facts about probing (see core/probing.h).

#include "core/probing.h"

#include <algorithm>

/*** Probing ***/

std::int32_t slotOfAttempt(std::int32_t key, std::int64_t attempt, Probing probing) {
  const auto inPeriod = static_cast<std::int32_t>(attempt % tsize);
  return probing == Probing::Linear ? rehashl(key, inPeriod) : rehashq(key, inPeriod);
}

// One period after `after` holds every slot that this way will ever reach.
NextEmpty nextEmpty(std::int32_t key, std::int64_t after, Probing probing,
                    const std::int32_t* slots) {
  for (std::int32_t step = 1; step <= tsize; ++step) {
    const std::int32_t slot = slotOfAttempt(key, after + step, probing);
    if (slots[slot] == kEmptySlot) return {after + step, slot};
  }
  return {-1, 0};
}

/*** The hint ***/

Advice adviceAfter(std::int32_t key, std::int64_t after, const std::int32_t* slots,
                   bool quadraticMayReach) {
  if (quadraticMayReach) {
    const NextEmpty quadratic = nextEmpty(key, after, Probing::Quadratic, slots);
    if (quadratic.attempt >= 0) return {after, Probing::Quadratic, quadratic};
  }
  return {after, Probing::Linear, nextEmpty(key, after, Probing::Linear, slots)};
}

bool hintIsDue(HintWatch& watch, const Attempt& attempt) {
  if (watch.said) return false;
  const SlotSet bit = 1U << attempt.slot;
  watch.said = attempt.probing == Probing::Quadratic && (watch.tried & bit) != 0;
  watch.tried |= bit;
  return watch.said;
}

Hint hintFor(const Attempt& attempt, std::int64_t number) {
  return {attempt.slot, hasht(attempt.key), quadraticReach(attempt.key),
          adviceAfter(attempt.key, number, attempt.slots)};
}

/*** A slot guessed ***/

namespace {

// The probe step of attempt `number`, exact while it fits (past 2^31 no
// guess can equal home plus it), and -1 when it does not.
std::int64_t exactStep(std::int64_t number, Probing probing) {
  constexpr std::int64_t kPastAnyGuess = std::int64_t{1} << 31;
  if (number > kPastAnyGuess) return -1;
  return probeStep(number, probing);
}

}  // namespace

Mistake judgeGuess(std::int32_t key, std::int64_t number, Probing probing, std::int32_t previous,
                   std::int64_t guess) {
  const std::int64_t right = slotOfAttempt(key, number, probing);
  if (guess == right) return Mistake::None;
  const std::int64_t step = exactStep(number, probing);
  const std::int64_t home = hasht(key);
  if (step >= 0 && guess == home + step && guess >= tsize) return Mistake::PastTheLastSlot;
  if (guess == previous) return Mistake::AttemptBefore;
  const std::int64_t stepInPeriod = probeStep(number % tsize, probing) % tsize;
  // Counting on by one from the slot tried last is the rule itself then.
  const bool nextAfterPrevious = probing == Probing::Linear && (previous + 1) % tsize == right;
  if (previous >= 0 && !nextAfterPrevious && guess == (previous + stepInPeriod) % tsize) {
    return Mistake::FromTheLastSlotTried;
  }
  const Probing other = probing == Probing::Linear ? Probing::Quadratic : Probing::Linear;
  if (guess == slotOfAttempt(key, number, other)) return Mistake::OtherMethod;
  if (guess >= tsize) return guess == key ? Mistake::KeyItself : Mistake::NoSuchSlot;
  const std::int64_t quotient = key / tsize;
  if (quotient % tsize != home && guess == (quotient + stepInPeriod) % tsize) {
    return Mistake::Quotient;
  }
  if (guess == (right + 1) % tsize || guess == (right + tsize - 1) % tsize) return Mistake::OneOff;
  return Mistake::Other;
}

/*** One method for the whole run ***/

// Linear attempts reach every slot within tsize of them, and fewer than
// tsize keys come before the last, so a linear key always finds an empty
// one; quadratic ones have tried every slot they reach by attempt tsize - 1.
void solve(Solution& solution, const std::int32_t* keys, std::int32_t count, Probing method) {
  std::fill(solution.table, solution.table + std::max(tsize, 0), kEmptySlot);
  count = std::min(count, std::max(tsize, 0));
  for (std::int32_t i = 0; i < count; ++i) {
    const SlotSet reach = quadraticReach(keys[i]);
    SlotSet tried = 0;
    std::int32_t attempt = 0;
    std::int32_t slot = slotOfAttempt(keys[i], 0, method);
    solution.slots[i][0] = slot;
    while (solution.table[slot] != kEmptySlot) {
      tried |= 1U << slot;
      if (method == Probing::Quadratic && tried == reach) break;
      slot = slotOfAttempt(keys[i], ++attempt, method);
      solution.slots[i][attempt] = slot;
    }
    solution.attempts[i] = attempt + 1;
    solution.leftOut[i] = solution.table[slot] != kEmptySlot;
    if (!solution.leftOut[i]) solution.table[slot] = keys[i];
  }
}

/*** The finished table ***/

SearchStop searchStop(std::int32_t key, Probing probing, const std::int32_t* slots) {
  for (std::int32_t probe = 0; probe < tsize; ++probe) {
    const std::int32_t slot = slotOfAttempt(key, probe, probing);
    if (slots[slot] == key) return {true, slot, probe + 1};
    if (slots[slot] == kEmptySlot) return {false, slot, probe + 1};
  }
  return {false, -1, tsize};
}

std::int64_t loadFactorHundredths(std::int32_t count) {
  return (std::int64_t{count} * 200 + tsize) / (std::int64_t{tsize} * 2);
}

// hashprobe: the record of one run (see trace/record.h).

#include "trace/record.h"

#include <algorithm>

namespace {

// Changes the attempt just recorded, wherever it is kept: in `latest`, and
// in `first` too while it is among the first ten.
template <typename Change>
void changeLatest(KeyRecord& key, Change change) {
  // The attempt is already counted when this runs, so its number is attempts - 1, and at least one
  // attempt must have been made. `latestNext` points one past the newest entry: at 0 the ring has
  // just wrapped, and the newest is in the last place.
  const std::int64_t number = key.attempts - 1;
  change(key.latest[key.latestNext == 0 ? kKeptAtEachEnd - 1 : key.latestNext - 1]);
  if (number < kKeptAtEachEnd) change(key.first[number]);
}

// Only the first refusals are kept in full, but `count` goes on past them, so a reader must bound
// its loop by the smaller of the two.
void keepRefusal(Refusals& refusals, const AnswerStart& answer, std::string_view why,
                 std::int64_t attempt) {
  if (refusals.count < kRefusalsKept) {
    Refusal& refusal = refusals.first[refusals.count];
    refusal.answer = answer;
    // Without a line break `find` gives npos, and the minimum then cuts at 127 characters, which
    // leaves room for the terminator.
    why = why.substr(0, std::min(why.find('\n'), sizeof refusal.why - 1));
    std::copy(why.begin(), why.end(), refusal.why);
    refusal.why[why.size()] = '\0';
    refusal.attempt = attempt;
  }
  ++refusals.count;
}

void recordFirstAttempt(RunRecord& record, KeyRecord& key, const Attempt& attempt) {
  // A refused answer may have begun this key already; the maximum keeps it from being counted
  // twice.
  record.begun = std::max(record.begun, record.finished + 1);
  key.given = true;
  key.key = attempt.key;
  // The record starts zeroed and 0 is a real attempt number, so "none" has to be set by hand here
  // and below.
  key.hintAttempt = -1;
  key.adviceAt = -1;
  std::copy_n(attempt.slots, tsize, key.before);
}

void recordHint(KeyRecord& key, const Attempt& attempt) {
  key.hintAttempt = key.attempts - 1;
  key.hint = hintFor(attempt, key.hintAttempt);
  key.advice = key.hint.advice;
  key.adviceAt = key.advice.next.attempt;
}

// The attempt the advice named: answered as advised, it reaches the empty
// slot; answered the other way, it may too, and then the key is stored.
bool recordAdviceDue(KeyRecord& key, const Attempt& attempt) {
  // Cleared first, so that no advice stands once its attempt has been made, unless it is worked
  // out afresh below.
  key.adviceAt = -1;
  if (attempt.probing == key.advice.method || attempt.slots[attempt.slot] == kEmptySlot) {
    return false;
  }
  key.advice = adviceAfter(attempt.key, key.attempts - 1, attempt.slots,
                           key.advice.method == Probing::Quadratic);
  key.adviceAt = key.advice.next.attempt;
  // By now recordAttempt has copied the attempt into `first` as well, so the change must go
  // through both copies.
  changeLatest(key, [&key](KeptAttempt& kept) {
    kept.advised = true;
    kept.advice = key.advice;
  });
  return true;
}

}  // namespace

void recordRefused(RunRecord& record, std::string_view refusal) {
  // Until the count is known there is no key to blame, so the refusal belongs to the setup.
  if (!record.countGiven) {
    keepRefusal(record.setupRefusals, record.latestAnswer.start, refusal, kBeforeAttempts);
    return;
  }
  // A refused key: the key asked for next is the one it was given for.
  record.begun = std::max(record.begun, record.finished + 1);
  keepRefusal(record.keys[record.finished].refusals, record.latestAnswer.start, refusal,
              kBeforeAttempts);
}

// The key has been read: it is begun once its first attempt is made, or
// once the run ends before that.
void recordRefusedSlot(RunRecord& record, std::string_view refusal) {
  KeyRecord& key = record.keys[record.finished];
  keepRefusal(key.refusals, record.latestAnswer.start, refusal, key.attempts);
  ++key.slotsRefused;
  // Held here until recordAttempt moves it into the attempt that is finally made and starts again
  // from 0.
  ++key.slotsRefusedAhead;
}

void recordCounted(RunRecord& record, std::int32_t keys) {
  record.countGiven = true;
  record.keyCount = keys;
}

void recordAnswer(RunRecord& record, const AnswerPiece& piece) {
  keepLatest(record.latestAnswer, piece);
}

Told recordAttempt(RunRecord& record, KeyRecord& key, const Attempt& attempt,
                   const AnswerStart& option) {
  if (key.attempts == 0) recordFirstAttempt(record, key, attempt);
  // Numbers count from 0, while `attempts` is one more from here on; the helpers called below rely
  // on that.
  const std::int64_t number = key.attempts++;
  KeptAttempt& kept = key.latest[key.latestNext];
  // Attempt 9 goes to latest[9] and the index wraps, so attempt 10 overwrites attempt 0 in
  // latest[0]; attempt 0 is still in `first`.
  key.latestNext = key.latestNext == kKeptAtEachEnd - 1 ? 0 : key.latestNext + 1;
  kept.slot = attempt.slot;
  kept.probing = attempt.probing;
  kept.invalidOption = attempt.invalidOption;
  // The place may hold an attempt from ten earlier, so its flag must be cleared. Its old `advice`
  // and `option` may remain, and mean nothing unless their flags are set.
  kept.advised = false;
  kept.slotsRefused = key.slotsRefusedAhead;
  key.slotsRefusedAhead = 0;
  key.quadraticAttempts += attempt.probing == Probing::Quadratic ? 1 : 0;
  if (attempt.invalidOption) {
    kept.option = option;
    addAnswer(key.invalidOptions, option);
  }
  // A copy, taken once the fields above are filled; later changes to the attempt need
  // changeLatest.
  if (number < kKeptAtEachEnd) key.first[number] = kept;
  // With the options given, the hint is never recorded, so `adviceAt` stays -1 and no advice
  // follows either.
  if (!record.optionsGiven && hintIsDue(key.hintWatch, attempt)) {
    recordHint(key, attempt);
    return Told::Hint;
  }
  if (number != key.adviceAt) return Told::Nothing;
  return recordAdviceDue(key, attempt) ? Told::Advice : Told::Nothing;
}

void recordStored(RunRecord& record, std::int32_t slot) {
  // Moving `finished` on closes this key and makes the next entry the current one, so the slot
  // must go in by the old index.
  record.keys[record.finished++].slot = slot;
  ++record.stored;
}

void recordLeftOut(RunRecord& record) { record.keys[record.finished++].leftOut = true; }

void recordListed(RunRecord& record, const std::int32_t* slots) {
  record.listed = true;
  std::copy_n(slots, std::max(tsize, 0), record.table);
}

void recordEnded(RunRecord& record, const RunEnd& end) {
  record.ended = true;
  record.end = end;
  // A key read, whose first option did not come.
  if (end.key >= 0 && record.finished < kTableCapacity &&
      record.keys[record.finished].attempts == 0) {
    record.begun = std::max(record.begun, record.finished + 1);
    record.keys[record.finished].given = true;
    record.keys[record.finished].key = end.key;
  }
}

// Runs before the attempt is counted, so `key.attempts` is the number of the attempt being guessed
// and `attempt.slot` is the right answer. The judged guess waits in `pending` until keepGuess.
void recordGuess(RunRecord& record, const Attempt& attempt, std::int64_t guess) {
  const KeyRecord& key = record.keys[record.finished];
  Guesses& guesses = record.guesses;
  guesses.asked = true;
  guesses.pending = guess;
  guesses.pendingMistake = judgeGuess(attempt.key, key.attempts, attempt.probing,
                                      previousSlot(key, key.attempts), guess);
  if (guesses.pendingMistake == Mistake::None) {
    ++guesses.right;
    return;
  }
  ++guesses.made[static_cast<int>(guesses.pendingMistake)];
  if (guesses.wrong < kWrongKept) {
    guesses.firstWrong[guesses.wrong] = {attempt.key,  key.attempts,           guess,
                                         attempt.slot, guesses.pendingMistake, record.finished};
  }
  ++guesses.wrong;
}

// Must follow recordAttempt for the same attempt; called earlier, it would write the guess onto
// the attempt before.
void keepGuess(RunRecord& record) {
  const Guesses& guesses = record.guesses;
  changeLatest(record.keys[record.finished], [&guesses](KeptAttempt& kept) {
    kept.guess = guesses.pending;
    kept.mistake = guesses.pendingMistake;
  });
}

void readLeftovers(RunRecord& record, Reader& reader) {
  while (skipAnswer(reader)) addAnswer(record.leftovers, record.latestAnswer.start);
  record.leftoversError = reader.readError;
}

bool looksLikePracticeAnswers(const RunRecord& record) {
  std::int64_t invalid = 0;
  for (std::int32_t i = 0; i < record.begun; ++i) invalid += record.keys[i].invalidOptions.count;
  const std::int64_t attempts = attemptsInAll(record);
  // Multiplying avoids a rounded division: 2 invalid of 6 gives 6 >= 6, which counts, and 2 of 7
  // gives 6 >= 7, which does not. A run with no attempts would pass as 0 >= 0, hence the first
  // test.
  return attempts > 0 && 3 * invalid >= attempts;
}

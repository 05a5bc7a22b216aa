// hashprobe: the record of one run, and the one observer that fills it.
//
// Every output of hashprobe-trace writes from this record: the trace as the
// run goes and its summary at the end, the page all at the end. The record
// keeps what any of them tells, in memory of a fixed size however long the
// run: for each key its attempts (all of them counted, the first and the
// latest kKeptAtEachEnd in full), the table as they found it, its hint, its
// invalid options and its refused answers, each with the attempt it was
// refused at; the answers refused before the keys; the final table and the
// answers left over; or why the run ended before its listing.
//
// An output is a Writer of the record, told each event just after the
// record has it (see Recording below).

#ifndef HASHPROBE_TRACE_RECORD_H
#define HASHPROBE_TRACE_RECORD_H

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/answers.h"
#include "core/dialogue.h"
#include "core/hashtable.h"
#include "core/output.h"
#include "core/probing.h"
#include "core/reader.h"

/*** The record ***/

// Of a key's attempts the first and the latest this many are kept in full.
constexpr std::int64_t kKeptAtEachEnd = 10;
// Of the refusals before the keys, and of those of one key, the first this
// many are kept.
constexpr std::int64_t kRefusalsKept = 5;

// An attempt kept in full; its number is where it is kept. Whether its slot
// was taken, and by which key, is in its key's `before`.
struct KeptAttempt {
  std::int32_t slot;
  Probing probing;
  bool invalidOption;
  AnswerStart option;  // the answer that was the invalid option, when it was one
  // In practice, the slot the student answered, and what was wrong with it.
  std::int64_t guess;
  Mistake mistake;
  bool advised;   // the advice was said again after it, worked out afresh:
  Advice advice;  // this advice, when advised
  // In practice, the answers refused where its slot was due, before the
  // one taken.
  std::int64_t slotsRefused;
};

// A slot answered wrongly, for the tally to say where.
struct WrongGuess {
  std::int32_t key;
  std::int64_t number;  // of the key's attempt
  std::int64_t guess;
  std::int32_t slot;  // the right one
  Mistake mistake;
  std::int32_t index;  // of the key in the run, from 0
};
constexpr std::int64_t kWrongKept = 10;

// In practice: the slots answered, and what was wrong with them.
struct Guesses {
  bool asked = false;      // a slot was answered: the run asks for the slot of every attempt
  std::int64_t right = 0;  // of all its attempts
  std::int64_t made[kMistakeKinds] = {};   // made[m]: the guesses with mistake m
  std::int64_t wrong = 0;                  // all that were not right:
  WrongGuess firstWrong[kWrongKept] = {};  // firstWrong[0, min(wrong, kWrongKept))
  std::int64_t helped = 0;                 // how often the rule was asked for
  // A slot question was asked, after the line that says that the rule can
  // be asked for: this is practice, answered or not.
  bool invited = false;
  std::int64_t pending = 0;  // the guess for the attempt about to be made
  Mistake pendingMistake = Mistake::None;
};
// The slots answered so far, right or not.
inline std::int64_t guessesMade(const Guesses& guesses) { return guesses.right + guesses.wrong; }

// The attempt at which an answer was refused that was no slot: a size, a
// count or a key.
constexpr std::int64_t kBeforeAttempts = -1;

struct Refusal {
  AnswerStart answer;
  char why[128];  // the line that refused it, without its line break, as a C string
  // In practice, the key's attempt whose slot was due; kBeforeAttempts for
  // the size, the count or the key that was due.
  std::int64_t attempt;
};

struct Refusals {
  std::int64_t count = 0;
  Refusal first[kRefusalsKept] = {};  // first[0, min(count, kRefusalsKept))
};

// One key. `refusals` and the counts of slots refused hold from the moment
// its answer is first asked for; everything else means something only once
// attempts > 0, and `slot` and `leftOut` only once the key is finished.
struct KeyRecord {
  // Of the answers given where this key, and then in practice one of its
  // slots, was due, in the order of the run: each slot refused is counted
  // by the kept attempt it was refused at, too, and by slotsRefusedAhead
  // while that attempt is about to be made.
  Refusals refusals;
  std::int64_t slotsRefused;       // of refusals.count; the others were of the key
  std::int64_t slotsRefusedAhead;  // of those, at attempt `attempts`, not yet made
  bool given;                      // the key was read: `key` holds it, attempts or none
  std::int32_t key;
  std::int32_t slot;      // where it was stored, unless it was left out
  bool leftOut;           // no attempt of the given quadratic ones could place it
  std::int64_t attempts;  // made for it so far, all of them
  // The table as its attempts found it: before[s] is the key in slot s, or
  // kEmptySlot. It does not change while a key is placed, so an attempt at
  // slot s found it taken exactly when before[s] is not kEmptySlot.
  std::int32_t before[kTableCapacity];
  KeptAttempt first[kKeptAtEachEnd];   // attempts 0 to min(attempts, 10) - 1
  KeptAttempt latest[kKeptAtEachEnd];  // attempt n at latest[n % 10], for the latest 10
  std::int32_t latestNext;             // attempts % 10: where the next attempt goes in `latest`
  std::int64_t quadraticAttempts;      // of its attempts; the others were linear
  AnswerList invalidOptions;           // its options that were neither 1 nor 2
  HintWatch hintWatch;
  std::int64_t hintAttempt;  // the attempt after which the hint was due, or -1
  Hint hint;                 // when hintAttempt is not -1
  // The advice that stands, said with the hint or again since: when attempt
  // adviceAt (-1: none) is answered the other way and finds its slot taken,
  // it is worked out afresh and said again.
  std::int64_t adviceAt;
  Advice advice;
};

// The attempt numbered `number` of a key, which must be one of those kept.
inline const KeptAttempt& keptAttempt(const KeyRecord& key, std::int64_t number) {
  return number < kKeptAtEachEnd ? key.first[number] : key.latest[number % kKeptAtEachEnd];
}

// Whether attempt `number` of the key, one of those made, is kept in full:
// all of them are, while there are no more than twice kKeptAtEachEnd.
inline bool isKept(const KeyRecord& key, std::int64_t number) {
  return number < kKeptAtEachEnd || number >= key.attempts - kKeptAtEachEnd;
}

// The slot that the key's attempt before attempt `number` probed, by
// whichever method, or -1 for its first: the slot a guess is judged beside.
inline std::int32_t previousSlot(const KeyRecord& key, std::int64_t number) {
  return number == 0 ? -1 : keptAttempt(key, number - 1).slot;
}

struct RunRecord {
  LatestAnswer latestAnswer;
  // The option of the attempt about to be made, while an output that asks
  // reads answers of its own, when it was an invalid one.
  AnswerStart invalidOption = {};
  Refusals setupRefusals;  // of sizes and counts

  // Every option is given, not chosen: no hint or advice is said then,
  // since there is nothing to answer.
  bool optionsGiven = false;
  bool countGiven = false;    // tsize and keyCount are set
  std::int32_t keyCount = 0;  // keys to place

  // keys[0, begun) are the keys for which an answer was refused or an
  // attempt made; keys[0, finished) are finished, in the order of the run,
  // each stored or left out, and keys[finished] is being placed while
  // finished < begun. `stored` of the finished keys are stored; the others
  // were left out, which only a run given quadratic options does.
  KeyRecord keys[kTableCapacity] = {};
  std::int32_t begun = 0;
  std::int32_t finished = 0;
  std::int32_t stored = 0;

  bool listed = false;                      // the dialogue is over
  std::int32_t table[kTableCapacity] = {};  // table[0, tsize): the final table, once listed
  AnswerList leftovers;                     // the answers read after the listing
  int leftoversError = 0;  // not 0: the input could not be read after them, for this error

  bool ended = false;  // the run ended before its listing was written, for `end`
  RunEnd end = {};

  Guesses guesses;
};

// The attempts made in all, for every key; and those that found their slot
// taken: every attempt of a key but the last, which found its slot empty,
// once the key is stored.
inline std::int64_t attemptsInAll(const RunRecord& record) {
  std::int64_t attempts = 0;
  for (std::int32_t i = 0; i < record.begun; ++i) attempts += record.keys[i].attempts;
  return attempts;
}
inline std::int64_t attemptsTaken(const RunRecord& record) {
  return attemptsInAll(record) - record.stored;
}

/*** Filling it ***/

// Each event as the record takes it.
void recordRefused(RunRecord& record, std::string_view refusal);
// In practice: the latest answer, refused where the slot of the key's
// attempt about to be made was due.
void recordRefusedSlot(RunRecord& record, std::string_view refusal);
void recordCounted(RunRecord& record, std::int32_t keys);
void recordStored(RunRecord& record, std::int32_t slot);
void recordLeftOut(RunRecord& record);
void recordListed(RunRecord& record, const std::int32_t* slots);
void recordEnded(RunRecord& record, const RunEnd& end);
// In practice: the guess for the attempt about to be made, judged, and then
// its place among the kept attempts, once the attempt is made.
void recordGuess(RunRecord& record, const Attempt& attempt, std::int64_t guess);
void keepGuess(RunRecord& record);

void recordAnswer(RunRecord& record, const AnswerPiece& piece);

// What is told after an attempt beyond its line: nothing, the hint, or the
// advice again.
enum class Told { Nothing, Hint, Advice };

// Returns what is told after this attempt of `key`, the key being placed.
// `option` is the answer that chose it.
Told recordAttempt(RunRecord& record, KeyRecord& key, const Attempt& attempt,
                   const AnswerStart& option);

// Whether a third or more of the run's options were invalid, as they are
// when a practice file, a slot after every option, is run without practice.
bool looksLikePracticeAnswers(const RunRecord& record);

// Reads the answers left over after the listing, of which the record keeps
// a count, and the first few.
void readLeftovers(RunRecord& record, Reader& reader);

/*** The observer ***/

// The observer that fills `record` and tells `writer`, an output, each
// event after the record has it. A Writer has these, each given the output
// that the dialogue writes through:
//   void begun(Output&);
//   void answer(Output&, const RunRecord&, const AnswerPiece&);
//   void attempted(Output&, const RunRecord&, const KeyRecord& placed, const Attempt&, Told);
//   void stored(Output&, const RunRecord&, const std::int32_t* slots);
//   void leftOut(Output&, const RunRecord&, const KeyRecord& left);
//   void listed(Output&, RunRecord&, Reader&);
//   void ended(Output&, const RunRecord&);  // the run ends before its listing
// and, when Writer::kAsks is true, one that asks (see Observer::beforeAttempt):
//   const char* beforeAttempt(Output&, RunRecord&, Reader&, const Attempt&);
// which may note in the record what it read (recordGuess).
// The calls to the writer are direct, so the writer's own code is all that
// an output adds to each event.
template <typename Writer>
struct Recording {
  RunRecord record;
  Writer writer;

  Observer observer() {
    return {this,      {this, answer}, begun,
            refused,   counted,        Writer::kAsks ? beforeAttempt : nullptr,
            attempted, stored,         leftOut,
            listed,    ended};
  }

 private:
  static Recording& of(void* context) { return *static_cast<Recording*>(context); }

  static void begun(void* context, Output& output) { of(context).writer.begun(output); }
  static void answer(void* context, Output& output, const AnswerPiece& piece) {
    Recording& self = of(context);
    recordAnswer(self.record, piece);
    self.writer.answer(output, self.record, piece);
  }
  static void refused(void* context, Output& /*output*/, std::string_view refusal) {
    recordRefused(of(context).record, refusal);
  }
  static void counted(void* context, Output& /*output*/, std::int32_t keys) {
    recordCounted(of(context).record, keys);
  }
  static const char* beforeAttempt(void* context, Output& output, Reader& reader,
                                   const Attempt& attempt) {
    if constexpr (Writer::kAsks) {
      Recording& self = of(context);
      if (attempt.invalidOption) self.record.invalidOption = self.record.latestAnswer.start;
      return self.writer.beforeAttempt(output, self.record, reader, attempt);
    }
    return nullptr;
  }
  static void attempted(void* context, Output& output, const Attempt& attempt) {
    Recording& self = of(context);
    KeyRecord& key = self.record.keys[self.record.finished];
    // An output that asks has read answers since the option.
    const AnswerStart& option =
        Writer::kAsks ? self.record.invalidOption : self.record.latestAnswer.start;
    const Told told = recordAttempt(self.record, key, attempt, option);
    if constexpr (Writer::kAsks) keepGuess(self.record);
    self.writer.attempted(output, self.record, key, attempt, told);
  }
  static void stored(void* context, Output& output, const std::int32_t* slots, std::int32_t slot) {
    Recording& self = of(context);
    recordStored(self.record, slot);
    self.writer.stored(output, self.record, slots);
  }
  static void leftOut(void* context, Output& output, std::int32_t /*key*/) {
    Recording& self = of(context);
    recordLeftOut(self.record);
    self.writer.leftOut(output, self.record, self.record.keys[self.record.finished - 1]);
  }
  static void listed(void* context, Output& output, Reader& reader, const std::int32_t* slots) {
    Recording& self = of(context);
    recordListed(self.record, slots);
    self.writer.listed(output, self.record, reader);
  }
  static void ended(void* context, Output& output, const RunEnd& end) {
    Recording& self = of(context);
    recordEnded(self.record, end);
    self.writer.ended(output, self.record);
  }
};

#endif

// hashprobe: the record of one run (see record.h).

#include "record.h"

#include <algorithm>

namespace {

// Fills in a RunRecord as the events of a run happen. Until recordCounted sets countGiven, a
// refusal goes to setupRefusals; after that it goes to keys[stored], the entry of the key not
// stored yet. A refusal or a first attempt, whichever comes first, raises begun to stored + 1.
// recordStored then moves stored on, so it has to come after everything that belongs to that key.
void keepRefusal(Refusals& refusals, const AnswerStart& answer, std::string_view why) {
  if (refusals.count < kRefusalsKept) {
    Refusal& refusal = refusals.first[refusals.count];
    refusal.answer = answer;
    // With no newline, find gives npos and the buffer's size less one is the limit; that last byte
    // is for the terminator.
    why = why.substr(0, std::min(why.find('\n'), sizeof refusal.why - 1));
    std::copy(why.begin(), why.end(), refusal.why);
    refusal.why[why.size()] = '\0';
  }
  // Counted even when not kept, so count can pass kRefusalsKept and is no bound for reading first.
  ++refusals.count;
}

}  // namespace

void recordRefused(RunRecord& record, std::string_view refusal) {
  if (!record.countGiven) {
    keepRefusal(record.setupRefusals, record.latestAnswer.start, refusal);
    return;
  }
  // A refused key: the key asked for next is the one it was given for.
  record.begun = std::max(record.begun, record.stored + 1);
  keepRefusal(record.keys[record.stored].refusals, record.latestAnswer.start, refusal);
}

void recordCounted(RunRecord& record, std::int32_t keys) {
  record.countGiven = true;
  record.keyCount = keys;
}

void recordFirstAttempt(RunRecord& record, KeyRecord& key, const Attempt& attempt) {
  record.begun = std::max(record.begun, record.stored + 1);
  key.key = attempt.key;
  key.hintAttempt = -1;
  std::copy_n(attempt.slots, tsize, key.before);
}

void recordHint(KeyRecord& key, const Attempt& attempt) {
  key.hintAttempt = key.attempts - 1;
  key.hint = hintFor(attempt, key.hintAttempt);
}

void recordStored(RunRecord& record, std::int32_t slot) {
  record.keys[record.stored++].slot = slot;
}

void recordListed(RunRecord& record, const std::int32_t* slots) {
  record.listed = true;
  std::copy_n(slots, std::max(tsize, 0), record.table);
}

void recordEnded(RunRecord& record, const RunEnd& end) {
  record.ended = true;
  record.end = end;
}

void readLeftovers(RunRecord& record, Reader& reader) {
  while (skipAnswer(reader)) addAnswer(record.leftovers, record.latestAnswer.start);
}

// hashprobe: the slips of an operation's search that have reasons of their
// own (core/operations.h), as practice of operations asks after a probe
// and as hashprobe-mark marks an operations sheet: one place for their
// names and reasons, which both say alike.

#ifndef HASHPROBE_CORE_OPERATIONS_SLIPS_H
#define HASHPROBE_CORE_OPERATIONS_SLIPS_H

#include <cstdint>
#include <string_view>

#include "core/sentence.h"

// A wrong choice, or a wrong slot to store in, by what went wrong: the
// first four have reasons of their own.
enum class ChoiceSlip {
  None,
  StopAtTombstone,   // not found at a tombstone the search passes
  StoreTooSoon,      // stored at a tombstone before the search is over
  StopAtAnotherKey,  // not found at a slot holding another key
  PastTombstone,     // stored further on than the first tombstone passed
  Other,             // the last, which kChoiceSlips counts to
};
constexpr int kChoiceSlips = static_cast<int>(ChoiceSlip::Other) + 1;

// What the tally calls a kind of slip: "stopped at a tombstone".
std::string_view choiceSlipName(ChoiceSlip slip);

// Why one of the first four slips is wrong, after what was answered: ": a
// search goes on past a tombstone", ": the search for 57 is not over: 57
// might be further on", ": a slot holding another key is passed, not the
// end", ": 57 goes into the first tombstone the search passed, slot 5"
// (`firstTombstone` is that slot). Nothing for another slip.
Sentence slipReason(ChoiceSlip slip, std::int32_t key, std::int32_t firstTombstone);

#endif

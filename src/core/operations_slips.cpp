// hashprobe: the slips of an operation's search (see core/operations_slips.h).

#include "core/operations_slips.h"

#include <cstdint>
#include <string_view>

// Turns a kind of slip into fixed wording, a short name for the tally and a sentence on why the
// choice is wrong. The two switches work alone and share no state; None and Other have no reason
// of their own.
std::string_view choiceSlipName(ChoiceSlip slip) {
  switch (slip) {
    case ChoiceSlip::StopAtTombstone:
      return "stopped at a tombstone";
    case ChoiceSlip::StoreTooSoon:
      return "stored before the search was over";
    case ChoiceSlip::StopAtAnotherKey:
      return "stopped at another key";
    case ChoiceSlip::PastTombstone:
      return "stored past the first tombstone";
    default:
      return "other choices wrong";
  }
}

// Each reason opens with a colon because it follows the answer given. The key is used by two
// slips, firstTombstone by PastTombstone alone.
Sentence slipReason(ChoiceSlip slip, std::int32_t key, std::int32_t firstTombstone) {
  Sentence reason;
  switch (slip) {
    case ChoiceSlip::StopAtTombstone:
      return reason << ": a search goes on past a tombstone";
    case ChoiceSlip::StoreTooSoon:
      return reason << ": the search for " << key << " is not over: " << key
                    << " might be further on";
    case ChoiceSlip::StopAtAnotherKey:
      return reason << ": a slot holding another key is passed, not the end";
    case ChoiceSlip::PastTombstone:
      return reason << ": " << key << " goes into the first tombstone the search passed, slot "
                    << firstTombstone;
    default:
      return reason;
  }
}

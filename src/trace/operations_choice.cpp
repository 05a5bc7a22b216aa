// hashprobe-trace --practice --operations: the choice (see
// trace/operations_choice.h).

#include "trace/operations_choice.h"

#include <cstdint>
#include <string_view>

#include "core/hashtable.h"

// Decides what a probe asks for and words the reply, from the probe and the operation alone, with
// no state kept and no table touched. rightChoice holds the rule; judgeChoice measures an answer
// against it and sorts a wrong one into a slip, which choiceReason then needs to pick its wording.
// choiceRule explains the same probe before any choice is made.
std::string_view choiceName(Choice choice, bool insert) {
  switch (choice) {
    case Choice::GoOn:
      return "go on";
    case Choice::Found:
      return insert ? "already there" : "found";
    case Choice::NotFound:
      return "not found";
    case Choice::Store:
      return "stop and store";
    default:
      return "cannot be placed";
  }
}

Choice rightChoice(const Probe& probe, bool insert) {
  switch (probe.end) {
    case ProbeEnd::Passed:
      return Choice::GoOn;
    case ProbeEnd::Found:
      return Choice::Found;
    case ProbeEnd::Empty:
      return insert ? Choice::Store : Choice::NotFound;
    // Every slot was tried and none was empty, so an insert depends on a tombstone passed earlier:
    // with firstTombstone 3 the answer is s, with -1 it is c.
    default:
      if (!insert) return Choice::NotFound;
      return probe.firstTombstone >= 0 ? Choice::Store : Choice::CannotBePlaced;
  }
}

// Has a meaning only where rightChoice gives Store. With a first tombstone at 2 and the search
// stopped at empty slot 5 it gives 2; with firstTombstone -1 it gives 5.
std::int32_t storedSlot(const Probe& probe) {
  return probe.firstTombstone >= 0 ? probe.firstTombstone : probe.slot;
}

ChoiceSlip judgeChoice(const Probe& probe, Choice choice, bool insert) {
  if (choice == rightChoice(probe, insert)) return ChoiceSlip::None;
  // The named slips belong to a probe that goes on. A wrong choice at a key found, an empty slot
  // or the last slot tried falls through to Other.
  if (probe.end == ProbeEnd::Passed && probe.held == kTombstone) {
    if (choice == Choice::NotFound) return ChoiceSlip::StopAtTombstone;
    if (choice == Choice::Store) return ChoiceSlip::StoreTooSoon;
  }
  const bool anotherKey = probe.end == ProbeEnd::Passed && probe.held != kTombstone;
  return anotherKey && choice == Choice::NotFound ? ChoiceSlip::StopAtAnotherKey
                                                  : ChoiceSlip::Other;
}

Sentence choiceReason(const Probe& probe, std::int32_t key, bool insert, ChoiceSlip slip) {
  Sentence reason;
  // These three slips have a fixed explanation, so what the probe found is told only for the
  // others.
  if (slip == ChoiceSlip::StopAtTombstone || slip == ChoiceSlip::StoreTooSoon ||
      slip == ChoiceSlip::StopAtAnotherKey) {
    return slipReason(slip, key, probe.firstTombstone);
  }
  reason << ": slot " << probe.slot;
  switch (probe.end) {
    case ProbeEnd::Found:
      return reason << " holds " << key << (insert ? ": it is already there" : ": found");
    case ProbeEnd::Empty:
      return reason << " is empty: the search is over" << (insert ? "" : ", not found");
    case ProbeEnd::Passed:
      if (probe.held == kTombstone) return reason << " is a tombstone: the search goes on";
      return reason << " holds " << probe.held << ", not " << key << ": the search goes on";
    default:
      reason << " is passed, and every slot it reaches is tried: the search is over";
      if (!insert) return reason << ", not found";
      if (probe.firstTombstone >= 0) return reason << ", and " << key << " is stored";
      return reason << ", and no slot takes " << key;
  }
}

Sentence choiceRule(const Probe& probe, Verb verb, std::int32_t key) {
  Sentence rule;
  rule << "slot " << probe.slot;
  if (probe.end == ProbeEnd::Found) {
    rule << " holds " << key << ": the search has found it";
    if (verb == Verb::Insert) rule << ", and an insert does not store it again";
    if (verb == Verb::Delete) rule << ", and a delete makes its slot a tombstone";
    return rule;
  }
  if (probe.end == ProbeEnd::Empty) {
    rule << " is empty: the search is over, not found";
  } else if (probe.held == kTombstone) {
    rule << " is a tombstone: the search goes on, and an insert keeps the first one";
  } else {
    rule << " holds " << probe.held << ", another key: the search passes it and goes on";
  }
  // The last slot tried still holds a tombstone or another key, so a branch above has already
  // written that the search goes on; this clause takes that back.
  if (probe.end == ProbeEnd::AllTried) {
    rule << "; but every slot that the method reaches from " << key
         << "'s home is tried now: the search is over, not found";
  }
  // After a passed probe the search is not over, so nothing is said yet of storing; a key that was
  // found has returned above.
  if (verb == Verb::Insert && probe.end != ProbeEnd::Passed) {
    rule << "; an insert stores " << key << " in the first tombstone the search passed, or, "
         << "if none, in the empty slot where it stopped";
  }
  return rule;
}

// hashprobe: inserts, deletes and searches with tombstones (see
// core/operations.h).

#include "core/operations.h"

#include <algorithm>
#include <iterator>

#include "core/reader.h"

/*** Verbs ***/

std::string_view verbName(Verb verb) {
  switch (verb) {
    case Verb::Insert:
      return "insert";
    case Verb::Delete:
      return "delete";
    default:
      return "search";
  }
}

bool verbOfWord(std::string_view word, Verb* verb) {
  constexpr Verb kVerbs[] = {Verb::Insert, Verb::Delete, Verb::Search};
  const Verb* const named = std::find_if(std::begin(kVerbs), std::end(kVerbs), [word](Verb each) {
    const std::string_view name = verbName(each);
    // The first letters i, d and s differ, so a word can match at most one verb. For Insert,
    // name.substr(0, 1) is "i".
    return isKeyword(word, name) || isKeyword(word, name.substr(0, 1));
  });
  // On a word that names no verb, *verb keeps whatever the caller had in it.
  if (named == std::end(kVerbs)) return false;
  *verb = *named;
  return true;
}

/*** The search ***/

ProbeSearch startSearch(std::int32_t key, Probing method) {
  ProbeSearch search{};
  search.key = key;
  search.method = method;
  // One bit per slot. Linear steps by one and so reaches the whole table: with tsize 7 the set is
  // 127, bits 0 to 6.
  search.reach = method == Probing::Linear ? (SlotSet{1} << tsize) - 1U : quadraticReach(key);
  return search;
}

std::int32_t nextSlot(const ProbeSearch& search) {
  return search.method == Probing::Linear ? rehashl(search.key, search.attempt)
                                          : rehashq(search.key, search.attempt);
}

Probe probeNext(ProbeSearch& search, const std::int32_t* slots) {
  const std::int32_t slot = nextSlot(search);
  // Built before attempt and tried move on, so the probe carries its own number, and returned
  // tells only of earlier probes.
  Probe probe{search.attempt,           slot, slots[slot], ProbeEnd::Passed, search.firstTombstone,
              holds(search.tried, slot)};
  ++search.attempt;
  if (probe.held == search.key) {
    probe.end = ProbeEnd::Found;
  } else if (probe.held == kEmptySlot) {
    probe.end = ProbeEnd::Empty;
  } else {
    if (probe.held == kTombstone && search.firstTombstone < 0) search.firstTombstone = slot;
    // Copied again because this very probe may have been the first to pass a tombstone.
    probe.firstTombstone = search.firstTombstone;
    search.tried |= SlotSet{1} << slot;
    // In 7 slots from home 0, quadratic attempts 0 to 3 try slots 0, 1, 4 and 2, which is all they
    // ever reach, so the fourth probe ends the search.
    if (search.tried == search.reach) probe.end = ProbeEnd::AllTried;
  }
  search.done = probe.end != ProbeEnd::Passed;
  return probe;
}

/*** The operation's end ***/

OperationEnd endOperation(Verb verb, const ProbeSearch& search, const Probe& last,
                          std::int32_t* slots) {
  const bool found = last.end == ProbeEnd::Found;
  switch (verb) {
    case Verb::Search:
      return {found ? Outcome::Found : Outcome::NotFound, found ? last.slot : -1};
    case Verb::Delete:
      if (!found) return {Outcome::NotInTable, -1};
      // Not kEmptySlot: that would end later searches here, before keys stored further along the
      // same path.
      slots[last.slot] = kTombstone;
      return {Outcome::Deleted, last.slot};
    default:
      break;
  }
  if (found) return {Outcome::AlreadyThere, last.slot};
  // Tested before the empty slot, since a search may pass a tombstone and still stop at an empty
  // one; it also covers a search that ended with AllTried.
  if (search.firstTombstone >= 0) {
    slots[search.firstTombstone] = search.key;
    return {Outcome::StoredInTombstone, search.firstTombstone};
  }
  if (last.end == ProbeEnd::Empty) {
    slots[last.slot] = search.key;
    return {Outcome::StoredInEmpty, last.slot};
  }
  return {Outcome::CannotBePlaced, -1};
}

OperationEnd workOperation(const Operation& operation, Probing method, std::int32_t* slots,
                           ProbeTold probed, void* context) {
  ProbeSearch search = startSearch(operation.key, method);
  Probe last{};
  // A new search is never done, so at least one probe is made and last is a real one.
  while (!search.done) {
    last = probeNext(search, slots);
    if (probed != nullptr) probed(context, last);
  }
  return endOperation(operation.verb, search, last, slots);
}

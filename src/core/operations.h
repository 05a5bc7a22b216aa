// hashprobe: inserts, deletes and searches in a table whose deleted keys
// leave tombstones, by one method for every key: the rules that every
// output of the operations mode stands on (the trace, and the page,
// practice and the sheets that take them up).
//
// A slot is empty (kEmptySlot), holds a key (0 or more), or is a tombstone
// (kTombstone), the slot of a deleted key. Every key's attempts come from
// one method, linear or quadratic: attempt i probes (home + i) % T or
// (home + i*i) % T from the home slot K % T, as in the dialogue; a table
// of mixed methods could not be searched, since a search cannot know which
// method stored a key.
//
// - Search K probes attempts 0, 1, ... and stops at the first of: a slot
//   holding K (found there); an empty slot (not found); the attempt after
//   which every slot that the method reaches from K's home has been tried
//   at least once (not found). A tombstone, or a slot holding another key,
//   is passed; an attempt that comes back to a slot already tried is probed
//   and counted like any other.
// - Insert K searches K first. Found: K is not stored again. Not found: K
//   goes into the first tombstone that the search passed, or, if it passed
//   none, into the empty slot where the search stopped; a search that tried
//   every reachable slot and passed no tombstone leaves K unplaced.
// - Delete K searches K. Found: its slot becomes a tombstone. Not found:
//   nothing changes.
//
// A search is a stepper (ProbeSearch), one probe at a time, so that an
// output may say each probe as it comes, and practice may ask before each
// one, before the table is changed by the operation's end (endOperation).

#ifndef HASHPROBE_CORE_OPERATIONS_H
#define HASHPROBE_CORE_OPERATIONS_H

#include <cstdint>
#include <string_view>

#include "core/hashtable.h"

// What an operation does with its key.
enum class Verb { Insert, Delete, Search };

// The word of a verb, as the input and the outputs write it: "insert".
std::string_view verbName(Verb verb);

// The verb that `word` names, "insert", "delete" or "search" or their first
// letters, in any case; false when it names none.
bool verbOfWord(std::string_view word, Verb* verb);

// One operation of a run, in the order given.
struct Operation {
  Verb verb;
  std::int32_t key;  // 0 to 2147483647
};

// How a probe ends the search, or does not.
enum class ProbeEnd {
  Passed,    // a tombstone or another key: the search goes on
  Found,     // the slot holds the key: the search is over
  Empty,     // an empty slot: not found, the search is over
  AllTried,  // passed, and every slot the method reaches is now tried: not found
};

// One probe. `held` is what the slot held when probed: a key, kEmptySlot or
// kTombstone. `attempt` is its number, 0 at the home slot; a search makes
// at most tsize of them, since attempts 0 to tsize - 1 reach every slot
// that the method reaches.
struct Probe {
  std::int32_t attempt;
  std::int32_t slot;
  std::int32_t held;
  ProbeEnd end;
  // The first tombstone the search has passed, this probe included, or -1.
  std::int32_t firstTombstone;
  bool returned;  // an earlier probe of the same search tried this slot
};

// A search for `key` by `method` in the table of tsize slots, probe by
// probe: `done` once a probe has ended it.
struct ProbeSearch {
  std::int32_t key;
  Probing method;
  SlotSet reach;  // the slots that the method reaches from the key's home
  SlotSet tried = 0;
  std::int32_t attempt = 0;  // of the next probe
  std::int32_t firstTombstone = -1;
  bool done = false;
};

// A search of `key` that has made no probe yet; tsize is at least 1.
ProbeSearch startSearch(std::int32_t key, Probing method);

// The slot that the search's next probe reaches, before it is made.
std::int32_t nextSlot(const ProbeSearch& search);

// Makes the search's next probe in `slots`; the search must not be done.
Probe probeNext(ProbeSearch& search, const std::int32_t* slots);

// How an operation ended, once its search was over.
enum class Outcome {
  Found,              // a search that found its key
  NotFound,           // a search that did not
  StoredInTombstone,  // an insert, into the first tombstone its search passed
  StoredInEmpty,      // an insert, into the empty slot where its search stopped
  AlreadyThere,       // an insert of a key found: not stored again
  CannotBePlaced,     // an insert whose search tried every reachable slot, all keys
  Deleted,            // a delete: the key's slot is a tombstone now
  NotInTable,         // a delete of a key not found: nothing changes
};

// The end of an operation: how it ended, and the slot it names (found in,
// already in, stored in, deleted from), or -1 for one that names none.
struct OperationEnd {
  Outcome outcome;
  std::int32_t slot;
};

// Ends `verb` after its search, whose last probe was `last`, and changes
// `slots` as it says: the key stored, or its slot made a tombstone.
OperationEnd endOperation(Verb verb, const ProbeSearch& search, const Probe& last,
                          std::int32_t* slots);

// Works a whole operation on `slots` at once, its probes told to `probed`
// (may be null) as they are made, with `context`. Returns its end.
using ProbeTold = void (*)(void* context, const Probe& probe);
OperationEnd workOperation(const Operation& operation, Probing method, std::int32_t* slots,
                           ProbeTold probed = nullptr, void* context = nullptr);

#endif

// hashprobe: the open-addressing hash table of integer keys.
//
// The table is a run of slots, each a 32-bit signed integer. A slot holding
// -1 is empty; a slot holding any other value is taken by that key, which is
// never moved or overwritten. There is no occupied flag and no count of stored
// keys; the dialogue deletes nothing, and only the operations mode's table
// (core/operations.h) holds the marker of a deleted key, -2. The slot array belongs to the caller;
// this unit keeps nothing but the table size.
//
// A key k starts at its home slot k % tsize. Attempt i (0 for the first) then
// lands on (home + i) % tsize when probing linearly and on
// (home + i * i) % tsize when probing quadratically. Both probe functions start
// again from the home slot on every call, so a caller may mix them for one key:
// the attempt number then counts the attempts of both kinds together.
//
// Remainders are the truncating ones of C++: a negative key gets a negative
// home slot, which names no slot, so callers store only keys of 0 or more.

#ifndef HASHPROBE_CORE_HASHTABLE_H
#define HASHPROBE_CORE_HASHTABLE_H

#include <cstddef>
#include <cstdint>
#include <string_view>

// The slot array holds this many slots; tables of up to this size fit in it.
constexpr std::int32_t kTableCapacity = 20;

// The marker of an empty slot.
constexpr std::int32_t kEmptySlot = -1;

// The marker of a tombstone, the slot of a deleted key, which a search
// passes over and an insert may use again: in the operations mode only.
constexpr std::int32_t kTombstone = -2;

// The table size: slots 0 to tsize - 1 are the table, the rest of the slot
// array is never touched. Zero until the dialogue sets it, once, from the
// user's first answer. The hash functions require it to be at least 1.
extern std::int32_t tsize;

// How an attempt probes: from the home slot by its number, or by its square.
enum class Probing { Linear, Quadratic };

// The probe step of attempt number `attempt`, how far past the home slot
// it probes before the remainder is taken: `i` under linear probing, `i*i`
// under quadratic probing. In 64 bits it is exact for every attempt number
// up to 2^31, and so for every 32-bit one.
inline std::int64_t probeStep(std::int64_t attempt, Probing probing) {
  return probing == Probing::Linear ? attempt : attempt * attempt;
}

// The step as the rules write it, for an attempt number written `attempt`
// ("2", "i", or the markup of one): "2" or "2*2". Each piece goes to
// `write` in turn, so that a text of any kind says the step alike.
template <typename Write>
void writeProbeStep(std::string_view attempt, Probing probing, const Write& write) {
  write(attempt);
  if (probing == Probing::Quadratic) {
    write(std::string_view("*"));
    write(attempt);
  }
}

// The hash functions are inline: the dialogue calls one at every attempt,
// and a call costs more than the arithmetic.

// The home slot of a key.
inline std::int32_t hasht(std::int32_t key) { return key % tsize; }

// The slot of attempt number `attempt` for `key` under linear probing:
// (home + attempt) % tsize, exact for every attempt number: home + the
// step can pass 2^31 - 1, while its remainder always fits.
inline std::int32_t rehashl(std::int32_t key, std::int32_t attempt) {
  return static_cast<std::int32_t>((probeStep(attempt, Probing::Linear) + hasht(key)) % tsize);
}

// The slot of attempt number `attempt` for `key` under quadratic probing:
// (home + attempt * attempt) % tsize, exact for every attempt number.
inline std::int32_t rehashq(std::int32_t key, std::int32_t attempt) {
  return static_cast<std::int32_t>((probeStep(attempt, Probing::Quadratic) + hasht(key)) % tsize);
}

// A set of slots, bit s for slot s.
using SlotSet = std::uint32_t;
static_assert(kTableCapacity <= 32, "a slot set is a 32-bit word");
inline bool holds(SlotSet set, std::int32_t slot) { return (set >> slot & 1U) != 0; }

// The slots that quadratic probing reaches for `key`: those of its attempts
// 0 to tsize - 1, after which the sequence repeats ((i + T)^2 = i^2 modulo
// T). A key whose quadratic attempts have tried all of them, all taken, can
// never be placed by quadratic probing.
SlotSet quadraticReach(std::int32_t key);

// Lists slots 0 to tsize - 1: a header line, then one line per slot, empty
// ones included, with no line break at the end. The first form writes the
// listing to standard output; the second hands it, piece by piece, to `write`
// together with `sink`.
using ListingWriter = void (*)(void* sink, const char* text, std::size_t size);
void printHashTable(const std::int32_t* slots);
void printHashTable(const std::int32_t* slots, ListingWriter write, void* sink);

#endif

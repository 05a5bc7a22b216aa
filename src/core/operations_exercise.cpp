// hashprobe-trace --exercise N --operations (see core/operations_exercise.h).

#include "core/operations_exercise.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "core/exercise.h"
#include "core/output.h"

namespace {

// Operations exercise N's stream starts here, far from the insert-only
// exercises' seeds, which are their numbers.
constexpr std::uint64_t kOperationsSeed = std::uint64_t{0x4F50455253} << 32U;

constexpr std::int32_t kSharingHome = 3;  // keys with one home slot

/*** Drawing ***/

// Keys not yet used, from 0 to kLargestExerciseKey.
struct UsedKeys {
  // Indexed by key. A key already drawn is drawn over, so fresh ends only while some key is still
  // unused.
  bool used[kLargestExerciseKey + 1] = {};
  std::int32_t fresh(ExerciseNumbers& numbers) {
    for (;;) {
      const std::int32_t key = numbers.below(kLargestExerciseKey + 1);
      if (used[key]) continue;
      used[key] = true;
      return key;
    }
  }
};

void shuffle(ExerciseNumbers& numbers, Operation* operations, std::int32_t count) {
  // Works down from the last place, swapping each with one at or before it, itself included.
  for (std::int32_t i = count - 1; i > 0; --i) {
    std::swap(operations[i], operations[numbers.below(i + 1)]);
  }
}

// One draw: inserts that fill about half the table, three of whose keys
// share a home slot, then a mix in an order of its own of the operations
// that the promises ask for and a few more.
OperationsExercise draw(ExerciseNumbers& numbers) {
  OperationsExercise exercise{};
  // Gives 7 to 13. Every draw advances the one stream, so adding, dropping or reordering calls to
  // numbers changes the exercises that come out.
  exercise.size = 7 + numbers.below(7);
  const std::int32_t size = exercise.size;
  UsedKeys keys;
  const std::int32_t home = numbers.below(size);
  const std::int32_t withHome = (kLargestExerciseKey - home) / size + 1;  // at least 7
  std::int32_t shared[kSharingHome];
  for (std::int32_t i = 0; i < kSharingHome;) {
    // Adding whole multiples of size keeps the home slot: home 5 + 13 * 2 = 31, and 31 % 13 is 5
    // again.
    const std::int32_t key = home + size * numbers.below(withHome);
    if (keys.used[key]) continue;
    keys.used[key] = true;
    // Counts up only for a new key, so the shared keys are distinct.
    shared[i++] = key;
  }
  // The first two of the shared keys are inserted first, among others.
  const std::int32_t inserts = (size - 1) / 2 + numbers.below(2);
  Operation* const operations = exercise.operations;
  operations[0] = {Verb::Insert, shared[0]};
  operations[1] = {Verb::Insert, shared[1]};
  // For 7 slots inserts is 3 or 4, for 13 it is 6 or 7, so the two shared keys always fit.
  for (std::int32_t i = 2; i < inserts; ++i) operations[i] = {Verb::Insert, keys.fresh(numbers)};
  shuffle(numbers, operations, inserts);
  std::int32_t count = inserts;
  Operation* const mix = operations + count;
  std::int32_t mixed = 0;
  // With one home, the shared keys follow the same path by either method: the slot that shared[0]
  // leaves may be passed by the search for shared[1] and taken by the insert of shared[2].
  mix[mixed++] = {Verb::Delete, shared[0]};
  mix[mixed++] = {Verb::Search, shared[1]};
  mix[mixed++] = {Verb::Insert, shared[2]};
  // No insert ever uses this key, since later inserts draw fresh ones, so one search or delete is
  // sure to miss.
  mix[mixed++] = {numbers.below(2) == 0 ? Verb::Search : Verb::Delete, keys.fresh(numbers)};
  // At most two extras: 7 inserts, 4 fixed operations and 2 extras make 13, within
  // kMostExerciseOperations.
  for (std::int32_t extra = numbers.below(3); extra > 0; --extra) {
    // Picks among all operations drawn so far, the mix included, so the key may be one that was
    // never inserted.
    const Operation& earlier = operations[numbers.below(count + mixed)];
    switch (numbers.below(3)) {
      case 0:
        mix[mixed++] = {Verb::Insert, keys.fresh(numbers)};
        break;
      case 1:
        mix[mixed++] = {Verb::Search, earlier.key};
        break;
      default:
        mix[mixed++] = {Verb::Delete, earlier.key};
        break;
    }
  }
  // Only the mix is shuffled, so the table is filled first. The new order can put the search or
  // insert before the delete it relies on, which is why draws are tested afterwards.
  shuffle(numbers, mix, mixed);
  exercise.count = count + mixed;
  return exercise;
}

// The same operation twice in a row, which says nothing the first did not.
bool repeats(const OperationsExercise& exercise) {
  for (std::int32_t i = 1; i < exercise.count; ++i) {
    const Operation& before = exercise.operations[i - 1];
    const Operation& now = exercise.operations[i];
    if (before.verb == now.verb && before.key == now.key) return true;
  }
  return false;
}

}  // namespace

OperationsExercise makeOperationsExercise(std::int32_t number) {
  // Made once, outside the loop: a generator started again for each draw would repeat the same
  // rejected exercise forever.
  ExerciseNumbers numbers(kOperationsSeed + static_cast<std::uint64_t>(number));
  for (;;) {
    const OperationsExercise exercise = draw(numbers);
    // An accepted draw has been through keepsPromises, so tsize is left at the returned exercise's
    // size.
    if (!repeats(exercise) && keepsPromises(exercise, Probing::Linear) &&
        keepsPromises(exercise, Probing::Quadratic)) {
      return exercise;
    }
  }
}

/*** The promises ***/

namespace {

struct Watched {
  bool searchPassedTombstone = false;
};

void watchProbe(void* context, const Probe& probe) {
  if (probe.held == kTombstone) static_cast<Watched*>(context)->searchPassedTombstone = true;
}

}  // namespace

bool keepsPromises(const OperationsExercise& exercise, Probing method) {
  // Must come before any probing, which takes its slots modulo tsize.
  tsize = exercise.size;
  std::int32_t slots[kTableCapacity];
  std::fill(slots, slots + tsize, kEmptySlot);
  bool deleted = false;
  bool searchPassed = false;
  bool intoTombstone = false;
  bool notThere = false;
  std::int32_t notPlaced = 0;
  for (std::int32_t i = 0; i < exercise.count; ++i) {
    const Operation& operation = exercise.operations[i];
    const bool fullOfKeys =
        std::all_of(slots, slots + tsize, [](std::int32_t held) { return held >= 0; });
    // Judged before the operation is worked, and even if the key is already in the table.
    // Tombstones are negative, so one of them is enough to make the table not full.
    if (operation.verb == Verb::Insert && method == Probing::Linear && fullOfKeys) return false;
    // A new one for each operation, so that a tombstone passed by an insert or delete is not
    // credited to a later search.
    Watched watched;
    const OperationEnd end = workOperation(operation, method, slots, watchProbe, &watched);
    deleted = deleted || end.outcome == Outcome::Deleted;
    searchPassed =
        searchPassed || (operation.verb == Verb::Search && watched.searchPassedTombstone);
    intoTombstone = intoTombstone || end.outcome == Outcome::StoredInTombstone;
    notThere = notThere || end.outcome == Outcome::NotFound || end.outcome == Outcome::NotInTable;
    // Counts in quadratic runs only: a linear insert fails just when every slot holds a key, and
    // that has already returned false.
    if (end.outcome == Outcome::CannotBePlaced) ++notPlaced;
  }
  return deleted && searchPassed && intoTombstone && notThere && notPlaced <= 1;
}

/*** The task ***/

namespace {

char* append(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

}  // namespace

char* formatOperationsTask(char* at, std::int32_t number, const OperationsExercise& exercise,
                           Probing method) {
  if (number > 0) {
    at = append(at, "Operations exercise ");
    at = formatNumber(at, number);
    at = append(at, ": in a table of ");
  } else {
    at = append(at, "Task: in a table of ");
  }
  at = formatNumber(at, exercise.size);
  at = append(at, method == Probing::Linear ? " slots, by linear probing: "
                                            : " slots, by quadratic probing: ");
  for (std::int32_t i = 0; i < exercise.count; ++i) {
    const Operation& operation = exercise.operations[i];
    // A verb is written once for a run of operations that share it: insert 48, insert 70, delete
    // 70 becomes "insert 48, 70; delete 70". Testing i first keeps the first operation from
    // looking at the one before it.
    if (i == 0 || operation.verb != exercise.operations[i - 1].verb) {
      if (i > 0) at = append(at, "; ");
      at = append(at, verbName(operation.verb));
      at = append(at, " ");
    } else {
      at = append(at, ", ");
    }
    at = formatNumber(at, operation.key);
  }
  return append(at, ".");
}

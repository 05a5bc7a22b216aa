// Inserts, deletes and searches with tombstones: the rules of
// core/operations.h on the faults that teaching tools make, and operations
// exercises, which keep their promises and never change.

#include "core/operations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/exercise.h"
#include "core/hashtable.h"
#include "core/operations_exercise.h"

namespace {

// The operations of "insert 5 18 delete 5", worked on an empty table of
// `size` slots; returns the table, and the last operation's probes (their
// slots) and end.
struct Worked {
  // The whole table after the last operation, one element per slot, with empty slots and
  // tombstones kept as their marker values.
  std::vector<std::int32_t> table;
  // Slots in the order they were probed, a slot returned to appearing again.
  std::vector<std::int32_t> lastProbes;
  OperationEnd lastEnd{Outcome::NotFound, -1};
};

// Runs the words in order on one table. A verb word sets the verb for every key after it, so
// "delete 5 18" is two deletes. The result holds the table after all of them, but the probes and
// end of the last operation only.
Worked work(std::int32_t size, Probing method, const std::string& words) {
  // The table size is a global that outlives this call, so it must be set before the first
  // operation is worked and again for a table of another size.
  tsize = size;
  std::int32_t slots[kTableCapacity];
  // Only the first `size` slots are set. The rest of the array stays uninitialised, and nothing
  // here may read it.
  std::fill(slots, slots + size, kEmptySlot);
  std::istringstream in(words);
  Verb verb = Verb::Insert;
  Worked worked;
  for (std::string word; in >> word;) {
    // A word that names a verb updates `verb` and is done with. Any other word is taken as a key,
    // and std::stoi throws if it does not start with a number.
    if (verbOfWord(word, &verb)) continue;
    // Cleared before each operation, or the probes of the earlier ones would be counted with the
    // last one's.
    worked.lastProbes.clear();
    worked.lastEnd = workOperation(
        {verb, std::stoi(word)}, method, slots,
        [](void* context, const Probe& probe) {
          // The context is the address of lastProbes, handed over as the last argument below. The
          // lambda captures nothing, so this is how it reaches the list.
          static_cast<std::vector<std::int32_t>*>(context)->push_back(probe.slot);
        },
        &worked.lastProbes);
  }
  worked.table.assign(slots, slots + size);
  return worked;
}

// One-letter names keep the expected tables below readable as rows of slots.
constexpr std::int32_t E = kEmptySlot;
constexpr std::int32_t X = kTombstone;

// Each row a fault of another teaching tool, or its edge, and what the
// rules make of the run's last operation.
TEST(Operations, KeepTheRulesWhereOtherToolsGoWrong) {
  struct Case {
    const char* what;
    std::int32_t size;
    Probing method;
    const char* words;
    std::vector<std::int32_t> probes;  // slots of the last operation's probes
    Outcome outcome;
    // Where the key was found, stored or deleted, or -1 when the operation ended at no slot.
    std::int32_t slot;
    std::vector<std::int32_t> table;
  };
  // The 9-slot quadratic rows rest on this: key 9 has home slot 0, and adding 0, 1, 4, 9 and 16
  // modulo 9 gives slots 0, 1, 4, 0 and 7. Further squares give no new slot, so slots 2, 3, 5, 6
  // and 8 are never reached, though they are empty.
  const Case cases[] = {
      {"a delete leaves a tombstone, so a search still finds the key past it",
       7,
       Probing::Linear,
       "insert 5 12 delete 5 search 12",
       {5, 6},
       Outcome::Found,
       6,
       {E, E, E, E, E, X, 12}},
      {"the same by quadratic probing",
       7,
       Probing::Quadratic,
       "insert 3 10 delete 3 search 10",
       {3, 4},
       Outcome::Found,
       4,
       {E, E, E, X, 10, E, E}},
      {"an insert searches past the first tombstone for the key further on",
       13,
       Probing::Linear,
       "insert 5 18 31 delete 5 insert 31",
       {5, 6, 7},
       Outcome::AlreadyThere,
       7,
       {E, E, E, E, E, X, 18, 31, E, E, E, E, E}},
      {"a key not there goes into the first tombstone, not the empty slot",
       13,
       Probing::Linear,
       "insert 5 18 31 delete 5 18 insert 44",
       {5, 6, 7, 8},
       Outcome::StoredInTombstone,
       5,
       {E, E, E, E, E, 44, X, 31, E, E, E, E, E}},
      {"a delete in slot 0",
       7,
       Probing::Linear,
       "insert 0 7 delete 0",
       {0},
       Outcome::Deleted,
       0,
       {X, 7, E, E, E, E, E}},
      {"a search past a tombstone in slot 0",
       7,
       Probing::Linear,
       "insert 0 7 delete 0 search 7",
       {0, 1},
       Outcome::Found,
       1,
       {X, 7, E, E, E, E, E}},
      {"a search of a table of keys and tombstones tries every slot, then stops",
       4,
       Probing::Linear,
       "insert 0 1 2 3 delete 1 3 search 8",
       {0, 1, 2, 3},
       Outcome::NotFound,
       -1,
       {0, X, 2, X}},
      {"quadratic: it stops once every slot it reaches is tried, counting returns",
       9,
       Probing::Quadratic,
       "insert 0 1 4 7 delete 4 search 9",
       {0, 1, 4, 0, 7},
       Outcome::NotFound,
       -1,
       {0, 1, E, E, X, E, E, 7, E}},
      {"and an insert there goes into the tombstone it passed",
       9,
       Probing::Quadratic,
       "insert 0 1 4 7 delete 4 insert 9",
       {0, 1, 4, 0, 7},
       Outcome::StoredInTombstone,
       4,
       {0, 1, E, E, 9, E, E, 7, E}},
      {"a key that quadratic probing cannot place, the empty slots out of reach",
       9,
       Probing::Quadratic,
       "insert 0 1 4 7 insert 9",
       {0, 1, 4, 0, 7},
       Outcome::CannotBePlaced,
       -1,
       {0, 1, E, E, 4, E, E, 7, E}},
      {"a linear insert into a table full of keys",
       3,
       Probing::Linear,
       "insert 0 1 2 insert 3",
       {0, 1, 2},
       Outcome::CannotBePlaced,
       -1,
       {0, 1, 2}},
      {"a delete of a key not there changes nothing",
       5,
       Probing::Linear,
       "insert 1 6 delete 6 delete 11",
       {1, 2, 3},
       Outcome::NotInTable,
       -1,
       {E, 1, X, E, E}},
      {"a delete of a key deleted before finds the tombstone, not the key",
       5,
       Probing::Linear,
       "insert 1 delete 1 delete 1",
       {1, 2},
       Outcome::NotInTable,
       -1,
       {E, X, E, E, E}},
      {"a table of one slot",
       1,
       Probing::Quadratic,
       "i 4 d 4 s 4 i 9",
       {0},
       Outcome::StoredInTombstone,
       0,
       {9}},
      {"the largest key",
       20,
       Probing::Linear,
       "insert 2147483647 search 2147483647",
       {7},
       Outcome::Found,
       7,
       std::vector<std::int32_t>(20, E)},
  };
  for (const Case& row : cases) {
    const Worked worked = work(row.size, row.method, row.words);
    EXPECT_EQ(worked.lastProbes, row.probes) << row.what;
    EXPECT_EQ(worked.lastEnd.outcome, row.outcome) << row.what;
    EXPECT_EQ(worked.lastEnd.slot, row.slot) << row.what;
    std::vector<std::int32_t> table = row.table;
    // The row for the largest key lists 20 empty slots, and its key is put in here: 2147483647 %
    // 20 = 7. The test goes by the size, so another row of 20 slots would get this key too.
    if (row.size == 20) table[7] = 2147483647;
    EXPECT_EQ(worked.table, table) << row.what;
  }
}

TEST(Operations, NameTheirVerbsInEveryForm) {
  Verb verb = Verb::Insert;
  for (const char* word : {"delete", "d", "DELETE", "Delete", "D"}) {
    ASSERT_TRUE(verbOfWord(word, &verb)) << word;
    EXPECT_EQ(verb, Verb::Delete) << word;
  }
  // Near misses: a shortened verb, a verb with a letter added, an unknown letter and the empty
  // word. Only the whole verb or its first letter counts.
  for (const char* word : {"del", "deletes", "x", "", "inserts", "searc"}) {
    EXPECT_FALSE(verbOfWord(word, &verb)) << word;
  }
}

/*** Operations exercises ***/

TEST(OperationsExercise, KeepsItsPromisesByBothMethods) {
  std::vector<std::int32_t> numbers;
  for (std::int32_t n = kFirstExercise; n <= 3000; ++n) numbers.push_back(n);
  // The last 500 numbers, counted down from the largest, so that both ends of the range are
  // covered without trying every exercise.
  for (std::int32_t n = kLastExercise; n > kLastExercise - 500; --n) numbers.push_back(n);
  for (const std::int32_t n : numbers) {
    const OperationsExercise exercise = makeOperationsExercise(n);
    ASSERT_GE(exercise.size, 7) << n;
    ASSERT_LE(exercise.size, 13) << n;
    // Checked before the loop below, which uses count as its bound when indexing the operations.
    ASSERT_LE(exercise.count, kMostExerciseOperations) << n;
    for (std::int32_t i = 0; i < exercise.count; ++i) {
      ASSERT_GE(exercise.operations[i].key, 0) << n;
      ASSERT_LE(exercise.operations[i].key, kLargestExerciseKey) << n;
    }
    // The exercise is made from its number alone, so the same operations must keep the promises
    // whichever method the student uses.
    EXPECT_TRUE(keepsPromises(exercise, Probing::Linear)) << n;
    EXPECT_TRUE(keepsPromises(exercise, Probing::Quadratic)) << n;
    char task[kLongestOperationsTask];
    const char* end = formatOperationsTask(task, n, exercise, Probing::Quadratic);
    // `end` points just past the last character written, so the text must leave at least one
    // character of the buffer over.
    EXPECT_LT(static_cast<std::size_t>(end - task), kLongestOperationsTask) << n;
  }
}

// Each promise, broken in turn, is a broken exercise.
TEST(OperationsExercise, PromisesFailWhenBroken) {
  const auto exercise = [](std::int32_t size, std::vector<Operation> operations) {
    OperationsExercise made{};
    made.size = size;
    made.count = static_cast<std::int32_t>(operations.size());
    // std::copy checks no bounds, so a list given here must fit in the operations array of the
    // exercise.
    std::copy(operations.begin(), operations.end(), made.operations);
    return made;
  };
  const Verb I = Verb::Insert;
  const Verb D = Verb::Delete;
  const Verb S = Verb::Search;
  // All kept: delete 5, search 12 past its tombstone, insert 19 into it, search 3.
  const std::vector<Operation> kept{{I, 5}, {I, 12}, {D, 5}, {S, 12}, {I, 19}, {S, 3}};
  EXPECT_TRUE(keepsPromises(exercise(7, kept), Probing::Linear));
  EXPECT_TRUE(keepsPromises(exercise(7, kept), Probing::Quadratic));
  const std::vector<std::vector<Operation>> broken{
      {{I, 5}, {I, 12}, {D, 4}, {S, 12}, {I, 19}, {S, 3}},   // no key deleted
      {{I, 5}, {I, 12}, {D, 5}, {S, 13}, {I, 19}, {S, 3}},   // no search past a tombstone
      {{I, 5}, {I, 12}, {D, 5}, {S, 12}, {I, 12}, {S, 3}},   // no insert into a tombstone
      {{I, 5}, {I, 12}, {D, 5}, {S, 12}, {I, 19}, {S, 19}},  // nothing searched not there
      {{I, 0}, {I, 1}, {I, 2}, {D, 0}, {S, 3}, {I, 3}, {I, 4}, {I, 5}},  // never full in 3 slots
  };
  // Stops one short, as the last list is meant for a table of 3 slots and is checked on its own
  // below.
  for (std::size_t i = 0; i + 1 < broken.size(); ++i) {
    EXPECT_FALSE(keepsPromises(exercise(7, broken[i]), Probing::Linear)) << i;
  }
  // 0, 1 and 2 fill the 3 slots, and 3 takes the tombstone that deleting 0 left. The table is then
  // full of keys, so neither 4 nor 5 can be stored.
  EXPECT_FALSE(keepsPromises(exercise(3, broken.back()), Probing::Linear));
  // Two keys that quadratic probing cannot place: 0, 1, 4 and 7 hold keys.
  const std::vector<Operation> twoLeft{{I, 0}, {I, 1}, {I, 4}, {I, 7},  {D, 4}, {S, 13},
                                       {I, 4}, {S, 2}, {I, 9}, {I, 18}, {D, 1}, {I, 10}};
  // The second insert of 4 refills its own tombstone, so 0, 1, 4 and 7 hold keys again. 9 and 18
  // both have home slot 0 and reach only those slots, so both are left out.
  EXPECT_FALSE(keepsPromises(exercise(9, twoLeft), Probing::Quadratic));
}

// Compares whole task texts, so a change to how an exercise is drawn from its number fails here,
// and so does a change to the wording.
TEST(OperationsExercise, IsTheSameEverywhereAndInEveryVersion) {
  struct Pinned {
    std::int32_t number;
    const char* task;
  };
  // Exercise 1 worked by linear probing: 13, 76, 77 and 5 go to slots 5, 4, 6 and 7. Deleting 13
  // leaves a tombstone in slot 5, which the search for 5 passes on its way to slot 7, and which
  // 29, with home slot 5, then fills.
  for (const Pinned& pinned : {
           Pinned{1,
                  "Operations exercise 1: in a table of 8 slots, by linear probing: insert 13, "
                  "76, 77, 5; delete 13; search 47, 5; insert 29."},
           Pinned{12,
                  "Operations exercise 12: in a table of 10 slots, by linear probing: insert 64, "
                  "1, 87, 12, 81; delete 1; search 81; delete 39; insert 31; search 1."},
           Pinned{999999999,
                  "Operations exercise 999999999: in a table of 7 slots, by linear probing: "
                  "insert 82, 74, 25, 66; delete 25; search 11; insert 11; search 74; insert 2; "
                  "search 12."},
       }) {
    const OperationsExercise exercise = makeOperationsExercise(pinned.number);
    char task[kLongestOperationsTask];
    const char* end = formatOperationsTask(task, pinned.number, exercise, Probing::Linear);
    // The length comes from the returned end, so the comparison does not depend on a terminating
    // null.
    EXPECT_EQ(std::string(task, static_cast<std::size_t>(end - task)), pinned.task);
  }
}

}  // namespace

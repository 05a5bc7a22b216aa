// hashprobe-trace --exercise N --operations: numbered exercises of inserts,
// deletes and searches with tombstones (core/operations.h), the same on
// every platform and in every later version, numbered apart from the
// insert-only exercises (core/exercise.h): their numbers come from the same
// generator, started from a seed of this kind's own.
//
// Operations exercise N has a table of 7 to 13 slots and at most
// kMostExerciseOperations operations on keys from 0 to
// kLargestExerciseKey, none the same as the one before, the same for both
// methods, which keep by either
// method the promises that make it worth doing (keepsPromises): at least
// one delete of a key that is there, one search operation that passes a
// tombstone, one insert that goes into a tombstone, and one search or
// delete of a key that is not there; no linear insert into a table whose
// every slot holds a key, and at most one key that quadratic probing
// cannot place. A draw that breaks one is drawn again, from the same
// stream.

#ifndef HASHPROBE_CORE_OPERATIONS_EXERCISE_H
#define HASHPROBE_CORE_OPERATIONS_EXERCISE_H

#include <cstddef>
#include <cstdint>

#include "core/hashtable.h"
#include "core/operations.h"

constexpr std::int32_t kMostExerciseOperations = 14;

struct OperationsExercise {
  std::int32_t size;   // 7 to 13
  std::int32_t count;  // operations[0, count), in order
  Operation operations[kMostExerciseOperations];
};

// Operations exercise `number`, from kFirstExercise to kLastExercise.
OperationsExercise makeOperationsExercise(std::int32_t number);

// Whether the exercise keeps every promise above when worked by `method`.
// Sets tsize to its size.
bool keepsPromises(const OperationsExercise& exercise, Probing method);

// The task in words, "Operations exercise 12: in a table of 13 slots, by
// linear probing: insert 48, 70, 44, 20; delete 70; search 44; insert 57;
// search 31.", or, for `number` 0, a teacher's own task, "Task: in a table
// of 13 slots, ...", at most kLongestOperationsTask bytes at `at`; returns
// the end.
constexpr std::size_t kLongestOperationsTask = 512;
char* formatOperationsTask(char* at, std::int32_t number, const OperationsExercise& exercise,
                           Probing method);

#endif

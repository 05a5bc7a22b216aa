// hashprobe: the open-addressing hash table of integer keys (see hashtable.h).

#include "hashtable.h"

#include <iostream>

std::int32_t tsize = 0;

/*** Hashing ***/

std::int32_t hasht(std::int32_t key) { return key % tsize; }

// The sums and the square are taken in 64 bits: attempt * attempt, and even
// attempt + home, can pass 2^31 - 1, while their remainder always fits.
std::int32_t rehashl(std::int32_t key, std::int32_t attempt) {
  return static_cast<std::int32_t>((std::int64_t{attempt} + hasht(key)) % tsize);
}

std::int32_t rehashq(std::int32_t key, std::int32_t attempt) {
  return static_cast<std::int32_t>((std::int64_t{attempt} * attempt + hasht(key)) % tsize);
}

/*** Listing ***/

void printHashTable(const std::int32_t* slots) { printHashTable(slots, std::cout); }

void printHashTable(const std::int32_t* slots, std::ostream& out) {
  out << "\nThe elements in the array are: ";
  for (std::int32_t position = 0; position < tsize; ++position) {
    out << "\n  Element at position " << position << ": " << slots[position];
  }
}

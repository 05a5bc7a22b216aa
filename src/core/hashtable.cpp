// hashprobe: the open-addressing hash table of integer keys (see core/hashtable.h).

#include "core/hashtable.h"

#include <cstdio>

std::int32_t tsize = 0;

SlotSet quadraticReach(std::int32_t key) {
  SlotSet reach = 0;
  for (std::int32_t attempt = 0; attempt < tsize; ++attempt) reach |= 1U << rehashq(key, attempt);
  return reach;
}

/*** Listing ***/

// Whether the listing reached standard output is for its caller to ask stdout.
void printHashTable(const std::int32_t* slots) {
  printHashTable(
      slots,
      [](void* /*sink*/, const char* text, std::size_t size) {
        static_cast<void>(std::fwrite(text, 1, size, stdout));
      },
      nullptr);
}

void printHashTable(const std::int32_t* slots, ListingWriter write, void* sink) {
  constexpr char kHeader[] = "\nThe elements in the array are: ";
  write(sink, kHeader, sizeof kHeader - 1);
  for (std::int32_t position = 0; position < tsize; ++position) {
    char line[64];  // the longest line, with two numbers of 11 characters, takes 47
    const int length = std::snprintf(line, sizeof line, "\n  Element at position %d: %d",
                                     static_cast<int>(position), static_cast<int>(slots[position]));
    write(sink, line, static_cast<std::size_t>(length));
  }
}

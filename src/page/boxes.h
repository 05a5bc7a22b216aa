// hashprobe-trace --html: the table drawn as a row of boxes, one a slot,
// each with its index and its key, or the word "deleted" on a pattern of
// its own for a tombstone, marked as a drawing asks.

#ifndef HASHPROBE_PAGE_BOXES_H
#define HASHPROBE_PAGE_BOXES_H

#include <cstdint>
#include <string_view>

#include "core/output.h"
#include "core/probing.h"

// What a drawing of the table marks.
struct Marks {
  std::int32_t probed = -1;  // the slot an attempt reached
  bool probedEmpty = false;
  // The probed slot's tag, which is markup, in place of "taken" or "empty"
  // when not empty: what an operation's probe found there.
  std::string_view probedTag;
  std::int32_t guessed = -1;  // in practice, the slot answered for it
  SlotSet reach = 0;          // the slots that quadratic probing can reach
  std::int32_t linearStop = -1;
  std::int32_t quadraticStop = -1;
  bool skeleton = false;  // each slot carries data-slot and data-value
};

// Draws slots 0 to tsize - 1 of `table`, with `marks`.
void drawTable(Output& output, const std::int32_t* table, const Marks& marks);

#endif

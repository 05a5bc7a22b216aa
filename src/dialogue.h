// hashprobe: the console dialogue that builds and lists one hash table.
//
// Both programs run this one dialogue: hashprobe as it is, hashprobe-trace
// with an observer that is told what happens and writes its own lines through
// the dialogue's output, so that every byte of a run passes one buffer and
// appears in the order of events.

#ifndef HASHPROBE_DIALOGUE_H
#define HASHPROBE_DIALOGUE_H

#include <cstdint>
#include <string_view>

#include "console.h"
#include "output.h"
#include "reader.h"

enum class Probing { Linear, Quadratic };

// One probe attempt. `slots` is the table as the attempt found it:
// slots[slot] is the key already there, or kEmptySlot, and then `key` is
// stored there next. The attempts of one key come between two `stored`.
struct Attempt {
  std::int32_t key;
  Probing probing;
  bool invalidOption;  // the option was neither 1 nor 2, and so taken as linear
  std::int32_t slot;
  const std::int32_t* slots;
};

// Told what the dialogue does, in the order it does it; each function is
// called with `context`, and the reader's hook with its own. It sees values
// and the table, read only, and cannot change what the dialogue does; what it
// puts in the output falls in place between the dialogue's own texts.
struct Observer {
  void* context;
  AnswerHook answers;
  // The answer just read was refused with `refusal`, the line the dialogue
  // has put (it ends with a line break); the question is asked again.
  void (*refused)(void* context, Output& output, std::string_view refusal);
  // The number of keys to place is known, and the table empty; tsize is set.
  void (*counted)(void* context, Output& output, std::int32_t keys);
  void (*attempted)(void* context, Output& output, const Attempt& attempt);
  // The key of the latest attempt is now in slots[slot].
  void (*stored)(void* context, Output& output, const std::int32_t* slots, std::int32_t slot);
  // The listing has been put (not yet flushed); nothing of the dialogue
  // follows. The reader is left where the dialogue stopped reading.
  void (*listed)(void* context, Output& output, Reader& reader, const std::int32_t* slots);
};

// Runs the whole dialogue once: reads the answers, writes the prompts, the
// refusals and the final listing, and reports only the one line that says
// why a run could not finish. Returns the exit status: 0 when the table was
// listed, 1 when the input ended first, could not be read or could not be
// used at all, or the output could not be written. `observer` may be null.
int runDialogue(const Console& console, const Observer* observer = nullptr);

#endif

// hashprobe: the console dialogue that builds and lists one hash table, and
// the observer through which every other output learns what happens in it.
//
// hashprobe runs the dialogue alone. Every other output (hashprobe-trace's
// lines, its page) is an observer: the dialogue tells it each event, in the
// order of the run, and it writes what it has to say through the dialogue's
// own output, so that its lines fall in place between the prompts, or
// through an output of its own. That is the way to add an output.
//
// What an observer may do: read what it is handed (values, the table, the
// reader's answers), put text in the output it is handed, and, at the one
// point made for it (beforeAttempt), read answers of its own through the
// reader, as the dialogue reads its own, or end the run there when the input
// has ended or the person asked to stop. What it may not do: change the
// table, tsize, or anything else the dialogue decides with; the dialogue's
// answers, prompts and placements are the same with an observer or without.
// Only a run with an observer may be given answers (see GivenAnswers), as an
// exercise or one method for the whole run gives them.

#ifndef HASHPROBE_CORE_DIALOGUE_H
#define HASHPROBE_CORE_DIALOGUE_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/console.h"
#include "core/hashtable.h"
#include "core/output.h"
#include "core/reader.h"
#include "core/run_end.h"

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

// What an observer's beforeAttempt returns for a run that the person asked
// to stop; known by its address.
extern const char kStopAsked[];

// Told what the dialogue does, in the order it does it; each function is
// called with `context`, and the reader's hook with its own.
struct Observer {
  void* context;
  AnswerHook answers;
  // May be null. The run begins: nothing has been put yet.
  void (*begun)(void* context, Output& output);
  // The answer just read was refused with `refusal`, the line the dialogue
  // has put (it ends with a line break); the question is asked again.
  void (*refused)(void* context, Output& output, std::string_view refusal);
  // The number of keys to place is known, and the table empty; tsize is set.
  void (*counted)(void* context, Output& output, std::int32_t keys);
  // May be null. The option of the attempt has been read (and the
  // invalid-option line put): `attempt` is about to be made, its slot worked
  // out but not yet looked at. The observer may read answers of its own
  // here. It returns null to go on, or, when the input ended before its
  // answer came, what was due, as the end line names it ("a slot for key"),
  // and the run then ends as it does when its own answers run out; or
  // kStopAsked, when the person asked to stop there: the run then ends as
  // Stopped, with status 0.
  const char* (*beforeAttempt)(void* context, Output& output, Reader& reader,
                               const Attempt& attempt);
  void (*attempted)(void* context, Output& output, const Attempt& attempt);
  // The key of the latest attempt is now in slots[slot].
  void (*stored)(void* context, Output& output, const std::int32_t* slots, std::int32_t slot);
  // The key of the latest attempt is left out of the table: every option is
  // given as quadratic, and its attempts have tried every slot that
  // quadratic probing reaches from its home slot, all taken. The run goes on
  // with the next key.
  void (*leftOut)(void* context, Output& output, std::int32_t key);
  // The listing has been put (not yet flushed); nothing of the dialogue
  // follows. The reader is left where the dialogue stopped reading.
  void (*listed)(void* context, Output& output, Reader& reader, const std::int32_t* slots);
  // The run ends without its listing written, for `end`; what the observer
  // puts is written, and the dialogue reports its line next.
  void (*ended)(void* context, Output& output, const RunEnd& end);
};

// Answers given to the dialogue rather than read: the table size, the
// number of keys and the keys, as an exercise gives its table, and every
// option, as one method for the whole run gives them. Each is handed to the
// observer's answer hook as an answer typed ahead of its prompt, so that an
// output shows it where a typed one would stand. Whatever is not given, and
// what an observer reads, still comes from the input.
struct GivenAnswers {
  bool tableGiven;                    // size, count and keys are given:
  std::int32_t size;                  // 1 to kTableCapacity
  std::int32_t count;                 // 0 to size
  std::int32_t keys[kTableCapacity];  // keys[0, count), each 0 or more
  bool methodGiven;                   // every option is given: 1 or 2, for
  Probing method;                     // this method
};

// Runs the whole dialogue once: reads the answers, writes the prompts, the
// refusals and the final listing, and reports only the one line that says
// why a run could not finish, which begins with `program`, the name of the
// program that runs it. Returns the exit status: 0 when the table was
// listed, 1 when the input ended first, could not be read or could not be
// used at all, or the output could not be written. `observer` and `given`
// may be null; answers are given only to a run with an observer.
int runDialogue(const Console& console, const Observer* observer = nullptr,
                const GivenAnswers* given = nullptr, std::string_view program = kHashprobeName);

#endif

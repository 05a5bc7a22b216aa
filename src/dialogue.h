// hashprobe: the console dialogue that builds and lists one hash table.
//
// Both programs run this one dialogue: hashprobe as it is, hashprobe-trace
// with an observer that is told what happens and writes its own lines through
// the dialogue's output, so that every byte of a run passes one buffer and
// appears in the order of events.

#ifndef HASHPROBE_DIALOGUE_H
#define HASHPROBE_DIALOGUE_H

#include <cstddef>
#include <cstdint>
#include <string_view>

/*** The console ***/

// What the dialogue talks to: standard input, output and error in the
// programs, memory in the tests. Each function is called with `context`.
struct Console {
  void* context;
  // Takes into `buffer` what the input has at hand, at most `size` bytes,
  // waiting for at least one. Returns how many it took: 0 when the input has
  // ended or cannot be read.
  std::size_t (*read)(void* context, char* buffer, std::size_t size);
  // Writes all of `bytes` to the output, now; false when it could not.
  bool (*write)(void* context, const char* bytes, std::size_t size);
  // Writes one line, which ends with a line break, to the error output.
  void (*report)(void* context, const char* line);
  // Whether a person types the input: the terminal then shows the answers.
  bool inputIsTerminal;
};

// Makes the standard streams ready for the dialogue and returns the console
// on them. Input is read as it arrives, as bytes, the same on every platform.
Console openStandardConsole();

// Clears the console, when there is one to clear.
void clearScreen();

/*** Watching the dialogue ***/

// The dialogue's reader and writer, as it lends them to an observer.
struct Io;

// Writes `text`, of any length, after everything the dialogue has written.
void writeText(Io& io, std::string_view text);

// The same in two steps, for text that is put together where it goes:
// outputSpace gives room for `size` bytes, at most kLargestOutputSpace, at
// the end of the output, and commitOutput then takes the first `count` of
// them (count <= size), before anything else is written.
constexpr std::size_t kLargestOutputSpace = std::size_t{1} << 17;
char* outputSpace(Io& io, std::size_t size);
void commitOutput(Io& io, std::size_t count);

// Reads the next answer of the input, which goes to the observer's `answer`
// like the dialogue's own. False once the input has ended.
bool skipAnswer(Io& io);

// The input is read in blocks of this size, and an answer handed on in
// pieces no longer.
constexpr std::size_t kLargestAnswerPiece = std::size_t{1} << 16;

enum class Probing { Linear, Quadratic };

// One probe attempt. `slots` is the table as the attempt found it:
// slots[slot] is the key already there, or kEmptySlot, and then `key` is
// stored there next. The attempts of one key come between two `stored`.
struct Attempt {
  std::int32_t key;
  Probing probing;
  std::int32_t slot;
  const std::int32_t* slots;
};

// Told what the dialogue does, in the order it does it; each function is
// called with `context`. It sees values and the table, read only, and cannot
// change what the dialogue does.
struct Observer {
  void* context;
  // An answer that the dialogue reads, refused ones included, piece by
  // piece as the input arrives, each at most kLargestAnswerPiece bytes:
  // `complete` on the piece that ends it.
  void (*answer)(void* context, Io& io, std::string_view piece, bool complete);
  void (*attempted)(void* context, Io& io, const Attempt& attempt);
  // The key of the latest attempt is now in its slot.
  void (*stored)(void* context, Io& io, const std::int32_t* slots);
  // The listing has been written (not yet flushed); nothing of the dialogue follows.
  void (*listed)(void* context, Io& io, const std::int32_t* slots);
};

/*** The dialogue ***/

// Runs the whole dialogue once: reads the answers, writes the prompts, the
// refusals and the final listing, and reports only the one line that says
// why a run could not finish. Returns the exit status: 0 when the table was
// listed, 1 when the input ended first or could not be used at all, or the
// output could not be written. `observer` may be null.
int runDialogue(const Console& console, const Observer* observer = nullptr);

#endif

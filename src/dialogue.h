// hashprobe: the console dialogue that builds and lists one hash table.

#ifndef HASHPROBE_DIALOGUE_H
#define HASHPROBE_DIALOGUE_H

#include <cstddef>

// What the dialogue talks to: standard input, output and error in the
// program, memory in the tests. Each function is called with `context`.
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
};

// Runs the whole dialogue once: reads the answers, writes the prompts, the
// refusals and the final listing, and reports only the one line that says
// why a run could not finish. Returns the exit status: 0 when the table was
// listed, 1 when the input ended first or the output could not be written.
int runDialogue(const Console& console);

// Clears the console, when there is one to clear.
void clearScreen();

#endif

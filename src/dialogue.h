// hashprobe: the console dialogue that builds and lists one hash table.

#ifndef HASHPROBE_DIALOGUE_H
#define HASHPROBE_DIALOGUE_H

#include <iosfwd>

// Runs the whole dialogue once: reads the answers from `in`, writes the
// prompts, the refusals and the final listing to `out`, and writes to `err`
// only the one line that says why a run could not finish. Returns the exit
// status: 0 when the table was listed, 1 when the input ended first or the
// output could not be written.
int runDialogue(std::istream& in, std::ostream& out, std::ostream& err);

// Clears the console, when there is one to clear.
void clearScreen();

#endif

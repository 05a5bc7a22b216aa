// hashprobe: the program's entry point. It reads no arguments: the answers
// come from standard input. Given some, as if it could open a file, it says
// so rather than wait in silence, and runs its dialogue as ever.

#include "core/console.h"
#include "core/dialogue.h"

int main(int argc, char** /*argv*/) {
  const Console console = openStandardConsole();
  clearScreen();
  if (argc > 1) {
    writeErrorLine(kHashprobeName,
                   {"arguments are not read: the answers come from standard input."});
  }
  return runDialogue(console);
}

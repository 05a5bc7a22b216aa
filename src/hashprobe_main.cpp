// hashprobe: the program's entry point. It takes no arguments: the answers
// come from standard input.

#include "console.h"
#include "dialogue.h"

int main() {
  const Console console = openStandardConsole();
  clearScreen();
  return runDialogue(console);
}

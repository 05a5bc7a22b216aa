// hashprobe-trace: the program's entry point.

#include "console.h"
#include "trace.h"

int main() {
  const Console console = openStandardConsole();
  clearScreen();
  return runTrace(console);
}

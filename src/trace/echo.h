// hashprobe-trace: answers echoed after the prompts that asked for them, so
// that a prepared answer file's run reads like the session typed. An echo
// shows the answer by the rule (see core/shown.h) and ends it with a line break.

#ifndef HASHPROBE_TRACE_ECHO_H
#define HASHPROBE_TRACE_ECHO_H

#include <cstddef>
#include <string_view>

#include "core/output.h"

// The first bytes of a character that a piece of an answer ended inside,
// held back to be shown whole with the rest of it.
struct EchoCarry {
  char bytes[4];
  std::size_t length = 0;  // bytes[0, length) are held; 0 to 3 of them
};

// A piece of an answer, as the reader hands it on, with the line break that
// ends a complete answer. Pieces may end inside a character, whose first
// bytes are then held in `carry`.
void echoPiece(Output& output, EchoCarry& carry, std::string_view text, bool complete);

#endif

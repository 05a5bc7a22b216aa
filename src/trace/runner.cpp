// hashprobe-trace: one run of the dialogue for an output (see trace/runner.h).

#include "trace/runner.h"

#include <algorithm>
#include <string_view>

namespace {

// The dialogue passes back the quiet console as context, so the real console must be called with
// its own context instead.
std::size_t readReal(void* context, char* buffer, std::size_t size, int* error) {
  const Console& real = *static_cast<QuietConsole*>(context)->real;
  return real.read(real.context, buffer, size, error);
}

bool writeNowhere(void* /*context*/, const char* /*bytes*/, std::size_t /*size*/) { return true; }

void hold(void* context, const char* line) {
  QuietConsole& quiet = *static_cast<QuietConsole*>(context);
  // Cut to leave room for the terminator; a later line replaces an earlier one.
  const std::string_view said = std::string_view(line).substr(0, sizeof quiet.held - 1);
  std::copy(said.begin(), said.end(), quiet.held);
  quiet.held[said.size()] = '\0';
  quiet.holding = true;
}

}  // namespace

Console quietConsoleOver(QuietConsole& quiet, const Console& real) {
  quiet = QuietConsole{};
  // Only the address is kept, so `real` must outlive `quiet`.
  quiet.real = &real;
  return {&quiet, readReal, writeNowhere, hold, false};
}

int reportAfterWriting(const QuietConsole& quiet, const Output& output, int status) {
  const Console& real = *quiet.real;
  // A failed write wins: the held line is dropped and the status is 1, whatever the dialogue
  // returned.
  if (reportIfUnwritten(real, kTraceName, output) != 0) return 1;
  if (quiet.holding) real.report(real.context, quiet.held);
  return status;
}

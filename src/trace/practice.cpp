// hashprobe-trace --practice (see trace/practice.h).
//
// Practice is the trace with questions: its writer is the trace's, and asks
// for the slot of each attempt at the point the dialogue leaves for it,
// after the option is read and before the attempt is made. Answers typed at
// a terminal are on the screen where they were typed; from a file they are
// echoed after their prompts as the trace echoes every answer, so that a
// student's answer file, replayed, reads as a marked transcript.

#include "trace/practice.h"

#include "core/output.h"
#include "core/reader.h"
#include "trace/record.h"
#include "trace/runner.h"
#include "trace/slot_question.h"
#include "trace/trace.h"

namespace {

struct PracticeWriter : TraceWriter {
  // cppcheck-suppress duplInheritedMember ; the trace's writer, but one that asks
  static constexpr bool kAsks = true;

  static const char* beforeAttempt(Output& output, RunRecord& record, Reader& reader,
                                   const Attempt& attempt) {
    return askForSlot(output, record, reader, attempt);
  }
};

}  // namespace

int runPractice(const Console& console, const GivenAnswers* given, std::int32_t exercise,
                std::int32_t variant, bool ownTask) {
  PracticeWriter writer{};
  writer.inputIsTerminal = console.inputIsTerminal;
  writer.tallied = true;
  writer.exercise = exercise;
  writer.variant = variant;
  writer.given = given;
  writer.ownTask = ownTask;
  return runLive(console, writer, given);
}

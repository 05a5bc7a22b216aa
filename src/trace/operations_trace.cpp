// hashprobe-trace --operations: the trace (see trace/operations_trace.h).

#include "trace/operations_trace.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/explain.h"
#include "core/layout.h"
#include "core/operations.h"
#include "core/operations_exercise.h"
#include "core/output.h"
#include "core/sentence.h"
#include "trace/echo.h"
#include "trace/operations_run.h"

namespace {

// The state that lasts from one callback to the next, reached through the observer's context.
struct OperationsTrace {
  bool inputIsTerminal = false;  // only words typed ahead are echoed
  Probing method = Probing::Linear;
  std::int32_t exercise = 0;  // stated first, or 0: none
  const OperationsExercise* given = nullptr;
  EchoCarry carry;  // of the word being echoed
  // What the lines of the operation's probes share: ", linear: (57 % 13 + "
  // and ") % 13 = ".
  Sentence middle;
  // Both parts are built at attempt 0 and reused until the next operation's first probe, so they
  // hold only for the operation in hand.
  Sentence tail;
  // The table's picture as last drawn, put again while the table is the
  // same: `pictureLength` bytes, 0 when there is none to put again.
  char picture[1024];
  std::size_t pictureLength = 0;
};

OperationsTrace& of(void* context) { return *static_cast<OperationsTrace*>(context); }

/*** The words ***/

void begun(void* context, Output& output) {
  // Only an exercise has a task to state; for operations read from the console the trace starts
  // with the first prompt.
  const OperationsTrace& trace = of(context);
  if (trace.given == nullptr) return;
  char task[kLongestOperationsTask];
  const char* end = formatOperationsTask(task, trace.exercise, *trace.given, trace.method);
  putWrapped(output, "", {{task, static_cast<std::size_t>(end - task)}}, "");
  put(output, "\n");
}

void answer(void* context, Output& output, const AnswerPiece& piece) {
  OperationsTrace& trace = of(context);
  if (trace.inputIsTerminal && !piece.typedAhead) return;
  // A word may come in several pieces; the carry takes the echo's state from one piece to the
  // next, and the complete flag marks the last.
  echoPiece(output, trace.carry, piece.text, piece.complete);
}

}  // namespace

/*** The probes ***/

void addProbeEnding(Sentence& line, const Operation& operation, const Probe& probe) {
  // Found and Empty each finish the line and return. The other endings first say what the slot
  // held, then whether the search goes on or has run out of slots.
  const bool insert = operation.verb == Verb::Insert;
  const std::int32_t key = operation.key;
  switch (probe.end) {
    case ProbeEnd::Found:
      line << "holds " << key << ", found";
      return;
    case ProbeEnd::Empty:
      if (!insert) {
        line << "empty, not found";
      } else if (probe.firstTombstone < 0) {
        // A negative firstTombstone means that none was passed. An insert of 57 that passed a
        // tombstone at slot 3 and now meets an empty slot is stored in slot 3, not here, and the
        // line has to say so.
        line << "empty, " << key << " stored";
      } else {
        line << "empty; " << key << " goes into the tombstone at slot " << probe.firstTombstone;
      }
      return;
    default:
      break;
  }
  if (probe.held == kTombstone) {
    line << "tombstone";
  } else {
    line << "holds " << probe.held;
  }
  if (probe.end == ProbeEnd::Passed) {
    line << ", the search goes on";
    // Said once in a search: the slot must be the first tombstone itself, not a later one, and a
    // probe marked as returned does not say it again.
    if (insert && probe.held == kTombstone && probe.firstTombstone == probe.slot &&
        !probe.returned) {
      line << "; the first tombstone, kept for the insert";
    }
    return;
  }
  line << ", and every slot it reaches is tried: not found";
  // With no empty slot met, an insert can still use a tombstone it passed. Without one nothing is
  // added here, and done() says that the key cannot be placed.
  if (insert && probe.firstTombstone >= 0) {
    line << "; " << key << " goes into the tombstone at slot " << probe.firstTombstone;
  }
}

namespace {

// A search may make as many probes as the table has slots, for every word
// of a long stream: what an operation's lines share is put together once,
// at its first probe, and a line that fits, as nearly every one does, is
// put as it is.
void probed(void* context, Output& output, const OperationsRecord& record, const Probe& probe) {
  OperationsTrace& trace = of(context);
  const Operation& operation = record.current.operation;
  const Probing method = record.method;
  // Every search starts at attempt 0, which is where the key and size are put in. A probe passed
  // on without its search's first one would show the arithmetic of an earlier key.
  if (probe.attempt == 0) {
    trace.middle = Sentence() << (method == Probing::Linear ? ", linear: (" : ", quadratic: (")
                              << operation.key << " % " << tsize << " + ";
    trace.tail = Sentence() << ") % " << tsize << " = ";
  }
  char attempt[kLongestNumber];
  const char* const attemptEnd = formatNumber(attempt, probe.attempt);
  const std::string_view number{attempt, static_cast<std::size_t>(attemptEnd - attempt)};
  Sentence line;
  line << "  attempt " << number << trace.middle;
  // Only the attempt's number, its step, the slot and the ending differ between the lines of one
  // search. With key 57 and 13 slots, linear attempt 2 lands on (5 + 2) % 13 = 7.
  writeProbeStep(number, method, [&line](std::string_view piece) { line << piece; });
  line << trace.tail << probe.slot << ": ";
  addProbeEnding(line, operation, probe);
  if (line.text().size() <= kWidth) {
    put(output, line.text());
    put(output, "\n");
    return;
  }
  putBrokenAtClauses(output, "", {line.text()}, "    ");
}

/*** The operations ***/

// The table after an operation: drawn anew after one that changed it, and
// else put again as it was drawn, when its bytes were kept.
void drawTable(OperationsTrace& trace, Output& output, const OperationsRecord& record) {
  const OperationRecord& current = record.current;
  const Outcome outcome = current.end.outcome;
  // Only these three outcomes write to the table. A new outcome that changes it must be added
  // here, or the old picture would be put again.
  const bool changed = outcome == Outcome::StoredInEmpty || outcome == Outcome::StoredInTombstone ||
                       outcome == Outcome::Deleted;
  if (!changed && trace.pictureLength > 0) {
    put(output, {trace.picture, trace.pictureLength});
    return;
  }
  // Marks where the picture begins in the output's buffer, so that its bytes can be copied from
  // there after it is drawn.
  const std::size_t start = output.used;
  const std::size_t flushes = output.flushes;
  drawTablePicture(output, record.table);
  // Means something only if no flush came in between, since a flush empties the buffer that start
  // points into. That is why the flush count is compared first below.
  const std::size_t length = output.used - start;
  // Kept only when the whole of it is still in the buffer.
  const bool kept = output.flushes == flushes && length <= sizeof trace.picture;
  if (kept) std::copy(output.buffer + start, output.buffer + output.used, trace.picture);
  // A length of 0 makes the next call draw the table anew, even when the operation changed
  // nothing.
  trace.pictureLength = kept ? length : 0;
}

// Adds a line only for outcomes that the last probe's line leaves unsaid; a stored key has been
// told there already. The picture comes after it, and the note on tombstones last.
void done(void* context, Output& output, OperationsRecord& record) {
  const OperationRecord& current = record.current;
  const std::int32_t key = current.operation.key;
  TextLine line(output);
  switch (current.end.outcome) {
    case Outcome::AlreadyThere:
      line << "  " << key << " is already in slot " << current.end.slot << "\n";
      break;
    case Outcome::Deleted:
      line << "  " << key << " is deleted: slot " << current.end.slot << " is a tombstone now\n";
      break;
    case Outcome::NotInTable:
      line << "  " << key << " is not in the table\n";
      break;
    case Outcome::CannotBePlaced:
      // Linear probing reaches every slot, so a failure means that all of them hold keys.
      // Quadratic probing may miss free slots, so it needs a different sentence.
      if (record.method == Probing::Linear) {
        line << "  key " << key << " cannot be placed: every slot holds a key\n";
      } else {
        putWrapped(output, "  ", {leftOutSentence(key).text()}, "    ");
      }
      break;
    default:
      break;
  }
  drawTable(of(context), output, record);
  // Comes right below the first picture that shows a tombstone. The flag is in the record, so it
  // starts afresh with each new record.
  if (!record.tombstoneShown && tombstonesIn(record) > 0) {
    put(output,
        "  (xx is a tombstone, the slot of a deleted key: a search passes over it,\n"
        "  and an insert may use it again)\n");
    record.tombstoneShown = true;
  }
}

/*** The summary ***/

void finished(void* /*context*/, Output& output, OperationsRecord& record) {
  // The figures by verb and those by outcome are two splits of the same totals: found and not
  // found add up to the operations, and their probes to all the probes.
  TextLine line(output);
  const auto operationsOf = [&record](Verb verb) {
    return record.operationsOf[static_cast<int>(verb)];
  };
  const auto probesOf = [&record](Verb verb) { return record.probesOf[static_cast<int>(verb)]; };
  line << "\n  " << plural(record.operations, "operation", "operations") << ": "
       << plural(operationsOf(Verb::Insert), "insert", "inserts") << ", "
       << plural(operationsOf(Verb::Delete), "delete", "deletes") << ", "
       << plural(operationsOf(Verb::Search), "search", "searches") << "\n";
  line << "  " << plural(record.probes, "probe", "probes") << " in all: " << probesOf(Verb::Insert)
       << " by inserts, " << probesOf(Verb::Delete) << " by deletes, " << probesOf(Verb::Search)
       << " by searches\n";
  // Searches here include those that inserts and deletes make, so an insert of a key already in
  // the table is among them.
  line << "  searches that found their key: " << record.found << ", in "
       << plural(record.foundProbes, "probe", "probes") << "\n";
  line << "  searches that did not: " << record.notFound << ", in "
       << plural(record.notFoundProbes, "probe", "probes") << "\n";
  if (record.cannotBePlaced > 0) {
    line << "  keys that could not be placed: " << record.cannotBePlaced << "\n";
  }
  if (record.refused > 0) line << "  words refused: " << record.refused << "\n";
  // Counted from the table as it stands at the end, not from the totals, so keys deleted along the
  // way are left out.
  line << "  keys in the table: " << keysIn(record) << " of " << tsize << " slots\n";
  line << "  tombstones left in the table: " << tombstonesIn(record) << "\n";
}

}  // namespace

OperationsObserver operationsTraceObserver(const Console& console, Probing method,
                                           std::int32_t exercise, const OperationsExercise* given) {
  // Static because the observer returned keeps a pointer to it. Each call wipes the state, so only
  // one such observer can be in use at a time.
  static OperationsTrace trace;
  trace = OperationsTrace{};
  trace.inputIsTerminal = console.inputIsTerminal;
  trace.method = method;
  trace.exercise = exercise;
  trace.given = given;
  // In the order of the observer's fields: refused, sized, beforeProbe and ended stay null.
  // Practice, which has to ask before a probe, needs a beforeProbe of its own.
  return {&trace, begun, answer, nullptr, nullptr, nullptr, probed, done, finished, nullptr};
}

int runOperationsTrace(const Console& console, Probing method, std::int32_t exercise) {
  // Static, so that the pointers which the observer and the given operations hold into it stay
  // good for the whole run.
  static OperationsExercise given;
  if (exercise > 0) given = makeOperationsExercise(exercise);
  const OperationsObserver observer =
      operationsTraceObserver(console, method, exercise, exercise > 0 ? &given : nullptr);
  static OperationsRecord record;
  // Static storage keeps what the last run left, so the counts, the kept operations and the
  // tombstone flag are cleared here.
  record = OperationsRecord{};
  // Built in either case, but handed on only with an exercise; otherwise null is passed and the
  // operations are read from the console.
  const GivenOperations operations{given.size, given.operations, given.count};
  return runOperations(console, method, observer, record, exercise > 0 ? &operations : nullptr);
}

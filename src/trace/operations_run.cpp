// hashprobe-trace --operations: the run (see trace/operations_run.h).

#include "trace/operations_run.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/dialogue.h"

namespace {

/*** Texts ***/

constexpr std::string_view kSizePrompt = "Enter the size of the hash table:  ";
constexpr std::string_view kFirstPrompt = "Enter an operation (insert, delete or search): ";
constexpr std::string_view kSizeRefusal = "The table size must be a whole number from 1 to 20.\n";
constexpr std::string_view kKeyRefusal = "The key must be a whole number from 0 to 2147483647.\n";
constexpr std::string_view kWordRefusal =
    "The word must be insert, delete or search (or i, d, s), or a key.\n";
constexpr std::string_view kKeyTooEarly = "A key comes after insert, delete or search.\n";
static_assert(kTableCapacity == 20, "the size's refusal names the largest size");

// "Enter a key to insert, or another operation: ".
void putKeyPrompt(Output& output, Verb verb) {
  put(output, "Enter a key to ");
  put(output, verb == Verb::Search ? "search for" : verbName(verb));
  put(output, ", or another operation: ");
}

/*** Reading ***/

struct Run {
  Output& output;
  Reader& reader;
  const OperationsObserver& observer;
  OperationsRecord& record;
};

// The refusal goes out before the observer hears of it, so anything the observer writes falls
// below the refusal's line. Refused sizes are counted here as well as refused words.
void refuse(Run& run, std::string_view refusal) {
  put(run.output, refusal);
  ++run.record.refused;
  if (run.observer.refused != nullptr) {
    run.observer.refused(run.observer.context, run.output, refusal);
  }
}

// A given word handed on as an answer typed ahead of its prompt.
void handGiven(Run& run, std::string_view word) {
  // Both flags are set: the word is whole in one piece, and counts as typed ahead, so the trace
  // echoes it even at a terminal, where nobody typed it.
  const AnswerPiece piece{word, true, true};
  keepLatest(run.record.latestAnswer, piece);
  if (run.observer.answer != nullptr) run.observer.answer(run.observer.context, run.output, piece);
}

void handNumber(Run& run, std::int32_t number) {
  char text[kLongestNumber];
  const char* const end = formatNumber(text, number);
  handGiven(run, {text, static_cast<std::size_t>(end - text)});
}

// The view points into the record, so it holds only until the next answer is kept. A longer word
// is cut to kShownLength, and a caller that needs the whole word must check the length itself.
std::string_view latestWord(const OperationsRecord& record) {
  const AnswerStart& start = record.latestAnswer.start;
  return {start.bytes, std::min(start.length, kShownLength)};
}

/*** Ending ***/

int report(Run& run, RunEnd end) {
  // A failed output outranks whatever reason the caller gave, a stop that was asked for included.
  if (run.output.failed) end = kOutputFailed;
  run.record.ended = true;
  run.record.end = end;
  // The observer writes its last lines before the flush, so that they go out with it.
  if (run.observer.ended != nullptr) {
    run.observer.ended(run.observer.context, run.output, run.record);
  }
  flushOutput(run.output);
  // A stop that was asked for is a success, with no line on standard error, unless the flush just
  // made failed; then it is reported as a failed output.
  if (end.reason == EndReason::Stopped) {
    if (!run.output.failed) return 0;
    end = kOutputFailed;
  }
  char line[kLongestReport];
  formatReport(line, kTraceName, end);
  run.output.console->report(run.output.console->context, line);
  return 1;
}

// Ends the run early while `awaited` was due.
int stopEarly(Run& run, const char* awaited) {
  RunEnd end{EndReason::InputEnded,
             awaited,
             0,
             0,
             run.reader.readError,
             run.reader.encoding == Encoding::Utf16BigEndian,
             -1};
  // The tests run from the weakest reason to the strongest, each overwriting the one before: a
  // read error outranks a plain end of input, an unreadable encoding outranks both, and a stop
  // asked for outranks them all.
  if (run.reader.readError != 0) end.reason = EndReason::InputUnreadable;
  if (run.reader.encoding != Encoding::Readable) end.reason = EndReason::Utf16;
  // This compares pointers, not text, so an observer must return kStopAsked itself to stop the
  // run.
  if (awaited == kStopAsked) end.reason = EndReason::Stopped;
  return report(run, end);
}

/*** An operation ***/

void keepDone(OperationsRecord& record) {
  // The first operations are kept in both arrays, later ones only in the ring: number 3 goes to
  // first[3] and latest[3], number 12 only to latest[2], over number 2.
  const OperationRecord& done = record.current;
  if (done.number < kOperationsKept) record.first[done.number] = done;
  record.latest[done.number % kOperationsKept] = done;
}

// Reads the last probe, so the operation must have made at least one. Found or not found speaks of
// the search, whatever the verb: an insert whose key is already there counts as found.
void count(OperationsRecord& record) {
  const OperationRecord& done = record.current;
  const auto verb = static_cast<int>(done.operation.verb);
  ++record.operations;
  ++record.operationsOf[verb];
  record.probes += done.probeCount;
  record.probesOf[verb] += done.probeCount;
  const bool found = done.probes[done.probeCount - 1].end == ProbeEnd::Found;
  (found ? record.found : record.notFound) += 1;
  (found ? record.foundProbes : record.notFoundProbes) += done.probeCount;
  if (done.end.outcome == Outcome::CannotBePlaced) ++record.cannotBePlaced;
}

// Null, or what was due when the input ended at an observer's question.
const char* operate(Run& run, const Operation& operation) {
  OperationsRecord& record = run.record;
  OperationRecord& current = record.current;
  // The number of operations done so far is this one's number, from 0. It rises only in count(),
  // so an operation broken off at a question is neither counted nor kept.
  current.number = record.operations;
  current.operation = operation;
  current.probeCount = 0;
  ProbeSearch search = startSearch(operation.key, record.method);
  while (!search.done) {
    if (run.observer.beforeProbe != nullptr) {
      const char* awaited =
          run.observer.beforeProbe(run.observer.context, run.output, run.reader, record, search);
      if (awaited != nullptr) return awaited;
    }
    const Probe probe = probeNext(search, record.table);
    // The probe is stored and counted before the observer is told, so that it is already the
    // latest of record.current. probed is called without a test for null, the one callback that
    // must be set.
    current.probes[current.probeCount++] = probe;
    run.observer.probed(run.observer.context, run.output, record, probe);
  }
  current.end =
      endOperation(operation.verb, search, current.probes[current.probeCount - 1], record.table);
  // The copy must follow endOperation, so that the operation's own table shows its effect.
  std::copy(record.table, record.table + tsize, current.table);
  // The totals and the kept operations are brought up to date before done is called, so the
  // observer sees this operation included in them.
  count(record);
  keepDone(record);
  if (run.observer.done != nullptr) run.observer.done(run.observer.context, run.output, record);
  return nullptr;
}

/*** The words ***/

// What a word read does: names a verb, gives a key, or is refused.
struct Taken {
  // At most one of isVerb and isKey is true. With both false the word has been refused already,
  // and the caller only has to prompt again.
  bool isVerb;
  Verb verb;
  bool isKey;
  std::int32_t key;
};

Taken take(Run& run, const Word& word, bool haveVerb) {
  Taken taken{false, Verb::Insert, false, 0};
  // A negative number fails this test and falls through to the key's refusal: "-5" is told the
  // key's range even before any operation word, while "5" there is told that it comes too early.
  if (word.kind == WordKind::Number && word.value >= 0) {
    if (haveVerb) {
      taken.isKey = true;
      taken.key = word.value;
    } else {
      refuse(run, kKeyTooEarly);
    }
    return taken;
  }
  const std::string_view text = latestWord(run.record);
  // A word longer than the part kept is never compared, since its cut start could pass for
  // something it is not.
  if (word.kind == WordKind::NotNumber && run.record.latestAnswer.start.length <= kShownLength &&
      verbOfWord(text, &taken.verb)) {
    taken.isVerb = true;
    return taken;
  }
  // A word in the form of a number that did not read as one gets the key's refusal too, which
  // names the range, and not the one about operation words.
  const bool numberForm = word.kind == WordKind::Number || hasNumberForm(run.record.latestAnswer);
  refuse(run, numberForm ? kKeyRefusal : kWordRefusal);
  return taken;
}

// Reads the size, or takes the given one; 0 when the input ends first.
std::int32_t askSize(Run& run, const GivenOperations* given) {
  // The prompt is put for a given size too, so that the output reads as if the size had been
  // typed. A return of 0 can stand for the end of input because no accepted size is below 1.
  put(run.output, kSizePrompt);
  if (given != nullptr) {
    handNumber(run, given->size);
    return given->size;
  }
  if (startInput(run.reader) != Encoding::Readable) return 0;
  for (;;) {
    const Word word = readWord(run.reader);
    if (word.kind == WordKind::End) return 0;
    if (word.kind == WordKind::Number && word.value >= 1 && word.value <= kTableCapacity) {
      return word.value;
    }
    refuse(run, kSizeRefusal);
    put(run.output, kSizePrompt);
  }
}

void hand(void* context, Output& /*output*/, const AnswerPiece& piece) {
  Run& run = *static_cast<Run*>(context);
  keepLatest(run.record.latestAnswer, piece);
  if (run.observer.answer != nullptr) run.observer.answer(run.observer.context, run.output, piece);
}

// The given operations, each handed on as its words would be read.
int runGiven(Run& run, const GivenOperations& given) {
  for (std::int32_t i = 0; i < given.count; ++i) {
    const Operation& operation = given.operations[i];
    if (i == 0) {
      put(run.output, kFirstPrompt);
      handGiven(run, verbName(operation.verb));
    } else if (operation.verb != given.operations[i - 1].verb) {
      // The prompt still names the previous verb, as it would for a reader who had not yet typed
      // the new one. For insert 5, insert 7, delete 5, the word "delete" answers "Enter a key to
      // insert, or another operation: ", and 5 answers the next prompt, for delete.
      putKeyPrompt(run.output, given.operations[i - 1].verb);
      handGiven(run, verbName(operation.verb));
    }
    putKeyPrompt(run.output, operation.verb);
    handNumber(run, operation.key);
    const char* awaited = operate(run, operation);
    if (awaited != nullptr) return stopEarly(run, awaited);
    if (run.output.failed) return report(run, kOutputFailed);
  }
  // Exit statuses are 0 or 1, so -1 tells runOperations that the run was not cut short and the
  // summary is due.
  return -1;
}

// Reads the words until the input ends; -1, or the status of an early end.
int runRead(Run& run) {
  bool haveVerb = false;
  Verb verb = Verb::Insert;
  for (;;) {
    if (haveVerb) {
      putKeyPrompt(run.output, verb);
    } else {
      put(run.output, kFirstPrompt);
    }
    const Word word = readWord(run.reader);
    if (word.kind == WordKind::End) break;  // the prompt waiting ends its line below
    const Taken taken = take(run, word, haveVerb);
    if (taken.isVerb) {
      // The verb stays in force for every key until another replaces it; a refused word changes
      // neither variable.
      haveVerb = true;
      verb = taken.verb;
    } else if (taken.isKey) {
      const char* awaited = operate(run, {verb, taken.key});
      if (awaited != nullptr) return stopEarly(run, awaited);
    }
  }
  if (run.output.failed) return report(run, kOutputFailed);
  put(run.output, "\n");
  return -1;
}

}  // namespace

/*** The run ***/

std::int32_t keysIn(const OperationsRecord& record) {
  // Counts on the marks for an empty slot and a tombstone being negative, as keys start at 0.
  return static_cast<std::int32_t>(std::count_if(record.table, record.table + tsize,
                                                 [](std::int32_t held) { return held >= 0; }));
}

std::int32_t tombstonesIn(const OperationsRecord& record) {
  return static_cast<std::int32_t>(std::count(record.table, record.table + tsize, kTombstone));
}

int runOperations(const Console& console, Probing method, const OperationsObserver& observer,
                  OperationsRecord& record, const GivenOperations* given) {
  Output output(console);
  // The reader hands each answer on to the run, which is made after it.
  Run* self = nullptr;
  // The hook holds the address of self, not its value, and looks through it only when an answer
  // arrives. Nothing may be read before self is set below.
  const AnswerHook hook{&self, [](void* context, Output& out, const AnswerPiece& piece) {
                          hand(*static_cast<Run**>(context), out, piece);
                        }};
  Reader reader(output, &hook);
  Run run{output, reader, observer, record};
  self = &run;
  record.method = method;
  if (observer.begun != nullptr) observer.begun(observer.context, output);
  const std::int32_t size = askSize(run, given);
  if (size == 0) return stopEarly(run, "the table size");
  // tsize is shared by the whole program's table code, and bounds the fill below and the counts of
  // keys and tombstones, so it is set first.
  tsize = size;
  std::fill(record.table, record.table + tsize, kEmptySlot);
  record.sized = true;
  if (observer.sized != nullptr) observer.sized(observer.context, output, record);
  const int early = given != nullptr ? runGiven(run, *given) : runRead(run);
  if (early >= 0) return early;
  if (observer.finished != nullptr) observer.finished(observer.context, output, record);
  flushOutput(output);
  // Tested after the flush, which may be the first write to fail.
  if (output.failed) return report(run, kOutputFailed);
  // The input could not be read to its end: the summary says what was done.
  if (reader.readError != 0) return stopEarly(run, "");
  return 0;
}

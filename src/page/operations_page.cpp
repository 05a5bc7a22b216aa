// hashprobe-trace --operations --html: the page of an operations run (see
// page/operations_page.h).
//
// The page is written from the run's record in one pass, top to bottom. It
// is a skeleton that programs can read as well as people:
//   - each operation shown is a section of class "operation", with
//     data-number (in the run, from 0), data-verb, data-key, data-outcome
//     ("found", "not-found", "stored-in-tombstone", "stored-in-empty",
//     "already-there", "cannot-be-placed", "deleted", "not-in-table") and
//     data-slot (the slot its outcome names, or -1); in it, each probe is one
//     element with data-attempt, data-slot, data-held (a key, -1 empty, -2
//     a tombstone) and data-end ("passed", "found", "empty", "all-tried"),
//     in order, holding the table as the search found it, and after them
//     the table after the operation: in each table, each slot is one
//     element with data-slot and data-value (a key, -1 or -2), the probed
//     one of class "probe";
//   - the operations left out between the first and the latest are said in
//     one element of class "between", with data-hidden-from and
//     data-hidden-to;
//   - after the operations, the section "summary", or, when the input ended
//     early, "ended".
// Everything is written through putHtml (page/html.h), so no file name can
// add markup.

#include "page/operations_page.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/explain.h"
#include "core/hashtable.h"
#include "core/operations.h"
#include "core/operations_exercise.h"
#include "core/output.h"
#include "core/run_end.h"
#include "core/sentence.h"
#include "page/boxes.h"
#include "page/html.h"
#include "page/lesson_head.h"
#include "trace/operations_run.h"
#include "trace/operations_trace.h"
#include "trace/runner.h"

namespace {

struct Page {
  const TraceCommand& command;
  const OperationsExercise* exercise;  // null: none
  const OperationsRecord& record;
};

/*** The head ***/

// The name of what the page is of when it is no file: the exercise worked,
// or standard input.
Sentence nameOfNoFile(const TraceCommand& command) {
  Sentence name;
  if (command.exercise > 0) {
    name << "operations exercise " << command.exercise << ", " << methodName(command.method)
         << " probing";
  } else {
    name << "standard input";
  }
  return name;
}

std::int32_t largestKey(const OperationsRecord& record) {
  std::int32_t largest = 0;
  const auto keep = [&largest](const OperationRecord& kept) {
    largest = std::max(largest, kept.operation.key);
  };
  const std::int64_t count = std::min(record.operations, kOperationsKept);
  std::for_each(record.first, record.first + count, keep);
  std::for_each(record.latest, record.latest + count, keep);
  return largest;
}

void writeHead(Output& output, const Page& page) {
  const OperationsRecord& record = page.record;
  // A file's name may be longer than a sentence holds: it is put as it is.
  const Sentence name = nameOfNoFile(page.command);
  openPage(output, page.command.file != nullptr ? std::string_view(page.command.file) : name.text(),
           page.command.paper, "Inserts, deletes and searches, one probe at a time",
           Markup{kOperationsStyle});
  if (page.exercise != nullptr) {
    char task[kLongestOperationsTask];
    const char* end =
        formatOperationsTask(task, page.command.exercise, *page.exercise, page.command.method);
    putHtml(output, "<p class=\"task\">{}</p>\n",
            {std::string_view(task, static_cast<std::size_t>(end - task))});
  }
  putHtml(output, "<dl class=\"facts\">\n<dt>Operations from</dt><dd>");
  if (page.command.file != nullptr) {
    putHtml(output, "<code dir=\"ltr\">{}</code>", {page.command.file});
  } else if (page.exercise != nullptr) {
    putHtml(output, "none read: exercise {} gives every one", {page.command.exercise});
  } else {
    putHtml(output, "standard input");
  }
  putHtml(output,
          "</dd>\n<dt>Method</dt><dd>{} probing for every key</dd>\n<dt>Table size</dt><dd>",
          {methodName(page.command.method)});
  if (record.sized) {
    putHtml(output, "{}", {plural(tsize, "slot", "slots").text()});
  } else {
    putHtml(output, "not given");
  }
  putHtml(output, "</dd>\n<dt>Operations</dt><dd>{}</dd>\n<dt>Probes</dt><dd>{}</dd>\n</dl>\n",
          {record.operations, record.probes});
  putHtml(output,
          "<p class=\"legend\">Each probe shows the table as its search found it, the probed "
          "slot in a solid border that says what it held: &#x2014; marks an empty slot, and a "
          "hatched box with the word deleted a tombstone, the slot of a deleted key: a search "
          "passes over it, and an insert may use it again.</p>\n</header>\n");
  const std::string_view width = slotWidthFor(largestKey(record));
  if (width.empty()) {
    putHtml(output, "<main>\n");
  } else {
    putHtml(output, "<main class=\"{}\">\n", {Markup{width}});
  }
}

/*** The operations ***/

constexpr std::string_view kOutcomeNames[] = {
    "found",           "not-found",     "stored-in-tombstone",
    "stored-in-empty", "already-there", "cannot-be-placed",
    "deleted",         "not-in-table"};
constexpr std::string_view kProbeEndNames[] = {"passed", "found", "empty", "all-tried"};

// What the probed slot's box says of it, in a word or two.
Markup probeTag(const Probe& probe) {
  switch (probe.end) {
    case ProbeEnd::Found:
      return {"&#x2714; found"};
    case ProbeEnd::Empty:
      return {"&#x2714; empty"};
    case ProbeEnd::AllTried:
      return {"all tried"};
    default:
      return {"passed"};
  }
}

void writeProbe(Output& output, Probing method, const OperationRecord& done,
                const std::int32_t* before, const Probe& probe) {
  const Operation& operation = done.operation;
  putHtml(
      output,
      "<li class=\"probe\" data-attempt=\"{}\" data-slot=\"{}\" data-held=\"{}\" "
      "data-end=\"{}\">\n",
      {probe.attempt, probe.slot, probe.held, Markup{kProbeEndNames[static_cast<int>(probe.end)]}});
  char attempt[kLongestNumber];
  const char* const attemptEnd = formatNumber(attempt, probe.attempt);
  const std::string_view number{attempt, static_cast<std::size_t>(attemptEnd - attempt)};
  Sentence line;
  line << "attempt " << number << ", " << methodName(method) << ": (" << operation.key << " % "
       << tsize << " + ";
  writeProbeStep(number, method, [&line](std::string_view piece) { line << piece; });
  line << ") % " << tsize << " = " << probe.slot << ": ";
  addProbeEnding(line, operation, probe);
  putHtml(output, "<p><code class=\"arithmetic\">{}</code></p>\n", {line.text()});
  Marks marks;
  marks.probed = probe.slot;
  marks.probedEmpty = probe.held == kEmptySlot;
  marks.probedTag = probeTag(probe).text;
  marks.skeleton = true;
  drawTable(output, before, marks);
  putHtml(output, "</li>\n");
}

// How the operation ended, as a sentence: "44 is already in slot 6: it is
// not stored again."
void writeOutcome(Output& output, Probing method, const OperationRecord& done) {
  const std::int32_t key = done.operation.key;
  const std::int32_t slot = done.end.slot;
  putHtml(output, "<p class=\"outcome\">");
  switch (done.end.outcome) {
    case Outcome::Found:
      putHtml(output, "Found: {} is in slot {}.", {key, slot});
      break;
    case Outcome::NotFound:
      putHtml(output, "Not found: {} is not in the table.", {key});
      break;
    case Outcome::StoredInTombstone:
      putHtml(output, "{} is stored in slot {}, the first tombstone its search passed.",
              {key, slot});
      break;
    case Outcome::StoredInEmpty:
      putHtml(output, "{} is stored in slot {}.", {key, slot});
      break;
    case Outcome::AlreadyThere:
      putHtml(output, "{} is already in slot {}: it is not stored again.", {key, slot});
      break;
    case Outcome::CannotBePlaced:
      if (method == Probing::Linear) {
        putHtml(output, "Key {} cannot be placed: every slot holds a key.", {key});
      } else {
        putHtml(output, "{}.", {capitalized(leftOutSentence(key)).text()});
      }
      break;
    case Outcome::Deleted:
      putHtml(output, "{} is deleted: slot {} is a tombstone now.", {key, slot});
      break;
    default:
      putHtml(output, "{} is not in the table: nothing changes.", {key});
      break;
  }
  putHtml(output, "</p>\n");
}

// The table as the operation's search found it, which only its end changed.
void tableBefore(const OperationRecord& done, std::int32_t* before) {
  std::copy(done.table, done.table + tsize, before);
  switch (done.end.outcome) {
    case Outcome::StoredInEmpty:
      before[done.end.slot] = kEmptySlot;
      break;
    case Outcome::StoredInTombstone:
      before[done.end.slot] = kTombstone;
      break;
    case Outcome::Deleted:
      before[done.end.slot] = done.operation.key;
      break;
    default:
      break;
  }
}

void writeOperation(Output& output, const OperationsRecord& record, const OperationRecord& done) {
  const Operation& operation = done.operation;
  const std::string_view verb = verbName(operation.verb);
  putHtml(output,
          "<section class=\"operation\" id=\"operation-{}\" data-number=\"{}\" data-verb=\"{}\" "
          "data-key=\"{}\" data-outcome=\"{}\" data-slot=\"{}\">\n",
          {done.number + 1, done.number, verb, operation.key,
           Markup{kOutcomeNames[static_cast<int>(done.end.outcome)]}, done.end.slot});
  putHtml(
      output, "<h2>{} {} <small>(operation {} of {})</small></h2>\n",
      {capitalized(Sentence() << verb).text(), operation.key, done.number + 1, record.operations});
  putHtml(output, "<p>Home slot: {} % {} = {}.</p>\n<ol class=\"attempts\">\n",
          {operation.key, tsize, operation.key % tsize});
  std::int32_t before[kTableCapacity];
  tableBefore(done, before);
  for (std::int32_t i = 0; i < done.probeCount; ++i) {
    writeProbe(output, record.method, done, before, done.probes[i]);
  }
  putHtml(output, "</ol>\n");
  writeOutcome(output, record.method, done);
  putHtml(output, "<p>The table after it:</p>\n");
  Marks marks;
  marks.skeleton = true;
  drawTable(output, done.table, marks);
  putHtml(output, "</section>\n");
}

// Every operation, or the first and the latest kOperationsKept when there
// are more than twice as many, and how many are left out between them.
void writeOperations(Output& output, const OperationsRecord& record) {
  const std::int64_t count = record.operations;
  const bool elided = count > 2 * kOperationsKept;
  for (std::int64_t n = 0; n < std::min(count, kOperationsKept); ++n) {
    writeOperation(output, record, record.first[n]);
  }
  const std::int64_t lastStart = elided ? count - kOperationsKept : kOperationsKept;
  if (elided) {
    putHtml(output,
            "<p class=\"between\" data-hidden-from=\"{}\" data-hidden-to=\"{}\">&#x2026; {}, "
            "not shown here: operations {} to {} &#x2026;</p>\n",
            {kOperationsKept, lastStart - 1,
             plural(lastStart - kOperationsKept, "more operation", "more operations").text(),
             kOperationsKept + 1, lastStart});
  }
  for (std::int64_t n = std::max(kOperationsKept, lastStart); n < count; ++n) {
    writeOperation(output, record, record.latest[n % kOperationsKept]);
  }
}

/*** The end ***/

// The run's totals, as the trace's summary gives them, and the table.
void writeSummary(Output& output, const OperationsRecord& record) {
  const auto of = [](const std::int64_t* counts, Verb verb) {
    return counts[static_cast<int>(verb)];
  };
  putHtml(output, "<section id=\"summary\">\n<h2>Summary</h2>\n<ul>\n");
  putHtml(output, "<li>{}: {}, {}, {}</li>\n",
          {plural(record.operations, "operation", "operations").text(),
           plural(of(record.operationsOf, Verb::Insert), "insert", "inserts").text(),
           plural(of(record.operationsOf, Verb::Delete), "delete", "deletes").text(),
           plural(of(record.operationsOf, Verb::Search), "search", "searches").text()});
  putHtml(output, "<li>{} in all: {} by inserts, {} by deletes, {} by searches</li>\n",
          {plural(record.probes, "probe", "probes").text(), of(record.probesOf, Verb::Insert),
           of(record.probesOf, Verb::Delete), of(record.probesOf, Verb::Search)});
  putHtml(output, "<li>searches that found their key: {}, in {}</li>\n",
          {record.found, plural(record.foundProbes, "probe", "probes").text()});
  putHtml(output, "<li>searches that did not: {}, in {}</li>\n",
          {record.notFound, plural(record.notFoundProbes, "probe", "probes").text()});
  if (record.cannotBePlaced > 0) {
    putHtml(output, "<li>keys that could not be placed: {}</li>\n", {record.cannotBePlaced});
  }
  if (record.refused > 0) putHtml(output, "<li>words refused: {}</li>\n", {record.refused});
  putHtml(output, "<li>keys in the table: {} of {} slots</li>\n", {keysIn(record), tsize});
  putHtml(output, "<li>tombstones left in the table: {}</li>\n</ul>\n", {tombstonesIn(record)});
  putHtml(output, "</section>\n");
}

// Where the run ended.
void writeEnd(Output& output, const OperationsRecord& record) {
  char line[kLongestRunEnd];
  const char* const end = formatRunEnd(line, record.end);
  if (end != line) line[0] = capitalOf(line[0]);
  putHtml(output, "<section id=\"ended\">\n<h2>The run ended early</h2>\n<p>{}</p>\n</section>\n",
          {std::string_view(line, static_cast<std::size_t>(end - line))});
}

void writePage(Output& output, const Page& page) {
  writeHead(output, page);
  writeOperations(output, page.record);
  if (page.record.ended) {
    writeEnd(output, page.record);
  } else {
    writeSummary(output, page.record);
  }
  putHtml(output, "</main>\n</body>\n</html>\n");
}

void probedQuietly(void* /*context*/, Output& /*output*/, const OperationsRecord& /*record*/,
                   const Probe& /*probe*/) {}

}  // namespace

int runOperationsPage(const Console& console, const TraceCommand& command) {
  static OperationsRecord record;
  record = OperationsRecord{};
  static OperationsExercise exercise;
  if (command.exercise > 0) exercise = makeOperationsExercise(command.exercise);
  const GivenOperations given{exercise.size, exercise.operations, exercise.count};
  static QuietConsole quiet;
  const Console runConsole = quietConsoleOver(quiet, console);
  const OperationsObserver observer{nullptr, nullptr,       nullptr, nullptr, nullptr,
                                    nullptr, probedQuietly, nullptr, nullptr, nullptr};
  const int status = runOperations(runConsole, command.method, observer, record,
                                   command.exercise > 0 ? &given : nullptr);
  Output output(console);
  writePage(output, {command, command.exercise > 0 ? &exercise : nullptr, record});
  flushOutput(output);
  return reportAfterWriting(quiet, output, status);
}

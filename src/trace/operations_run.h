// hashprobe-trace --operations: the run that reads a table size and a
// stream of operations and works them on the table by the rules of
// core/operations.h, its record, and the observer through which an output
// (the trace's lines, and later a page or practice) learns what happens.
//
// After the size (1 to kTableCapacity; any other word is refused, and the
// next is read as the size), every word is an operation word ("insert",
// "delete", "search", or "i", "d", "s", in any case), which applies to the
// keys after it until the next one, or a key (0 to 2147483647). A word
// that is neither, or a key before any operation word, is refused with one
// line, and the run goes on. Line ends are blanks, and the reader's rules
// hold: notes, byte-order marks, UTF-16's message, Ctrl-Z. Each word has a
// prompt of its own, which says what is wanted. The end of the input ends
// the run, with its summary; it ends early, with status 1 and its line on
// standard error, only when no size came, the input could not be read, or
// the output could not be written.
//
// The record is of a fixed size however long the stream: what a summary
// needs is counted, and the first and the latest kOperationsKept
// operations are kept in full, each with every probe and the table after
// it, for an output written afterwards.

#ifndef HASHPROBE_TRACE_OPERATIONS_RUN_H
#define HASHPROBE_TRACE_OPERATIONS_RUN_H

#include <cstdint>
#include <string_view>

#include "core/answers.h"
#include "core/console.h"
#include "core/hashtable.h"
#include "core/operations.h"
#include "core/output.h"
#include "core/reader.h"
#include "core/run_end.h"

/*** The record ***/

// One operation done, in full. Its search made probes[0, probeCount): at
// most tsize, since a search stops once it has tried every slot it reaches.
struct OperationRecord {
  std::int64_t number;  // in the run, from 0
  Operation operation;
  std::int32_t probeCount;
  Probe probes[kTableCapacity];
  OperationEnd end;
  std::int32_t table[kTableCapacity];  // table[0, tsize) after it
};

constexpr std::int64_t kOperationsKept = 10;

// Counts by verb, indexed by static_cast<int>(Verb).
constexpr int kVerbs = 3;

struct OperationsRecord {
  LatestAnswer latestAnswer;
  bool sized = false;  // tsize is set, and `method` is the run's
  Probing method = Probing::Linear;
  std::int64_t refused = 0;  // words refused, sizes among them

  // Operations done, of each verb, and the probes of their searches.
  std::int64_t operations = 0;
  std::int64_t operationsOf[kVerbs] = {};
  std::int64_t probes = 0;
  std::int64_t probesOf[kVerbs] = {};
  // The searches of every operation, by how they ended, and their probes.
  std::int64_t found = 0;
  std::int64_t foundProbes = 0;
  std::int64_t notFound = 0;
  std::int64_t notFoundProbes = 0;
  std::int64_t cannotBePlaced = 0;  // inserts that no slot could take

  // The operation being done, and the first and latest ones done: number
  // n is at first[n] while n < kOperationsKept, and at latest[n %
  // kOperationsKept] for the latest kOperationsKept.
  OperationRecord current = {};
  OperationRecord first[kOperationsKept] = {};
  OperationRecord latest[kOperationsKept] = {};

  std::int32_t table[kTableCapacity] = {};  // table[0, tsize): the table now
  bool tombstoneShown = false;              // an output has said what a tombstone is

  bool ended = false;  // the run ended early, for `end`
  RunEnd end = {};
};

// The keys and tombstones in the table now.
std::int32_t keysIn(const OperationsRecord& record);
std::int32_t tombstonesIn(const OperationsRecord& record);

/*** The observer ***/

// Told what the run does, in order, each with `context` and the output the
// run writes through, so that its lines fall in place between the prompts.
// Any may be null but `probed`.
struct OperationsObserver {
  void* context;
  void (*begun)(void* context, Output& output);
  // A piece of an answer read, or given, as the reader hands it on.
  void (*answer)(void* context, Output& output, const AnswerPiece& piece);
  // The word just read was refused with `refusal`, the line the run has put.
  void (*refused)(void* context, Output& output, std::string_view refusal);
  // The size is known, the table empty.
  void (*sized)(void* context, Output& output, const OperationsRecord& record);
  // Before each probe of record.current, whose slot is nextSlot(search):
  // the place where practice may ask, reading answers of its own. Null to
  // go on; else what was due when the input ended, or kStopAsked.
  const char* (*beforeProbe)(void* context, Output& output, Reader& reader,
                             OperationsRecord& record, const ProbeSearch& search);
  // The probe just made, the latest of record.current.
  void (*probed)(void* context, Output& output, const OperationsRecord& record, const Probe& probe);
  // record.current is done: its end is known, and the table changed.
  void (*done)(void* context, Output& output, OperationsRecord& record);
  // The input has ended: every operation is done.
  void (*finished)(void* context, Output& output, OperationsRecord& record);
  // The run ends early, for record.end.
  void (*ended)(void* context, Output& output, const OperationsRecord& record);
};

// What a run is given rather than read: an exercise's size and operations.
struct GivenOperations {
  std::int32_t size;
  const Operation* operations;  // operations[0, count)
  std::int32_t count;
};

// Runs the operations by `method`, reading the console's input unless
// `given` (may be null) gives everything; returns the exit status, and
// reports the one line of an early end, which begins with kTraceName.
int runOperations(const Console& console, Probing method, const OperationsObserver& observer,
                  OperationsRecord& record, const GivenOperations* given);

#endif

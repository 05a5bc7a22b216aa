// hashprobe-trace: the dialogue of hashprobe, showing every probe.
//
// The dialogue is hashprobe's own; this unit only watches it and adds whole
// lines, each beginning with two blanks, through the dialogue's own output,
// so they fall in place between its prompts:
//
//   after every attempt     its arithmetic and outcome, and, the first time a
//                           key's quadratic attempts come back to a slot they
//                           tried, which slots they can ever reach;
//   after every key stored  a picture of the whole table;
//   after the listing       for each key, what a later search would find,
//                           then the totals, the load factor and the answers
//                           left over.
//
// When the input is no terminal, each answer is echoed after the prompt that
// asked for it, so that a prepared answer file reads like the session typed.
//
// Every slot that it names comes from hasht, rehashl and rehashq, the
// functions that the dialogue itself uses, and not from formulas of its own.

#include "trace.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "dialogue.h"
#include "hashtable.h"
#include "output.h"
#include "reader.h"

namespace {

/*** Lines ***/

// A short text prepared once and copied into many lines: the parts of an
// attempt line that stay the same from one attempt to the next, and the
// attempt number, counted up in decimal. It is copied whole, room and all,
// which costs less than copying just its length.
struct Piece {
  char text[48];
  std::size_t length;
};

// One line being put together, or a few. Every text here is far shorter
// than the room; one that would pass it is left out rather than overrun. A
// long trace has a line for every one of millions of attempts, so numbers
// are written without a formatted print.
class Line {
 public:
  Line& operator<<(std::string_view text) {
    if (text.size() <= sizeof text_ - size_) {
      std::copy_n(text.data(), text.size(), text_ + size_);
      size_ += text.size();
    }
    return *this;
  }

  Line& operator<<(std::int64_t number) {
    constexpr std::size_t kLongest = 20;  // -9223372036854775808
    if (sizeof text_ - size_ < kLongest) return *this;
    if (number < 0) text_[size_++] = '-';
    std::uint64_t magnitude =
        number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    std::size_t digits = 1;
    for (std::uint64_t rest = magnitude; rest >= 10; rest /= 10) ++digits;
    size_ += digits;
    char* digit = text_ + size_;
    do {
      *--digit = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    return *this;
  }

  Line& operator<<(std::int32_t number) { return *this << std::int64_t{number}; }

  Line& operator<<(const Piece& piece) {
    if (sizeof piece.text <= sizeof text_ - size_) {
      std::copy_n(piece.text, sizeof piece.text, text_ + size_);
      size_ += piece.length;
    }
    return *this;
  }

  // What the line holds so far, as a piece: at most the piece's room.
  [[nodiscard]] Piece asPiece() const {
    Piece piece{};
    piece.length = std::min(size_, sizeof piece.text);
    std::copy_n(text_, piece.length, piece.text);
    return piece;
  }

  [[nodiscard]] std::size_t size() const { return size_; }
  void writeTo(Output& output) const { put(output, {text_, size_}); }

 private:
  // text_[0, size_) is the line so far; the rest is never read, so it is not cleared.
  // cppcheck-suppress uninitMemberVarPrivate
  char text_[512];
  std::size_t size_ = 0;
};

// "1 attempt", "2 attempts".
Line& counted(Line& line, std::int64_t count, std::string_view one, std::string_view many) {
  return line << count << " " << (count == 1 ? one : many);
}

/*** The trace's record of the run ***/

constexpr int kSlotsShown = 10;  // of a key's attempts, the slots of the first this many
constexpr int kLeftoversShown = 3;
constexpr std::size_t kLeftoverLength = 24;  // of a left-over answer, this many bytes are shown

// What the summary tells of one key. Filled in as its attempts are made,
// and complete once it is stored.
struct KeyRecord {
  std::int32_t key;
  std::int32_t slot;                // where it was stored
  std::int64_t attempts;            // made for it in all, at least 1
  std::int32_t tried[kSlotsShown];  // the slots of its first attempts, min(attempts, 10) of them
};

// The parts of an attempt line that stay the same from one attempt of a key
// to the next, prepared when its first attempt is made: `linearHead` and
// `quadraticHead` run from the method's name to the "+ " before the attempt
// number, `tail` from the ")" to the "= " before the slot; `storedThere` ends
// the line of an attempt that reached an empty slot, and holdsKey[s] that of
// one that reached slot s, taken (set when its key was stored, so it outlives
// the key being placed).
struct AttemptLineParts {
  Piece linearHead;
  Piece quadraticHead;
  Piece tail;
  Piece storedThere;
  Piece holdsKey[kTableCapacity];
};

// Sets of slots are bits of one word.
static_assert(kTableCapacity <= 32, "a slot set is a 32-bit word");

struct Trace {
  bool echo = false;    // the input is no terminal: answers are written after their prompts
  bool listed = false;  // the dialogue is over: answers read now are left-overs

  // The key being placed: `attemptsMade` counts the attempts made for it so
  // far in full (the dialogue's own count is modulo the table size), so it is
  // 0 until its first, and `attemptNumber` is the number of its latest
  // attempt, attemptsMade - 1, in decimal; `triedSlots` has bit s set once
  // an attempt reached slot s, and `hinted` is set once the trace has said
  // which slots its quadratic attempts can reach.
  std::int64_t attemptsMade = 0;
  Piece attemptNumber = {};
  std::uint32_t triedSlots = 0;
  bool hinted = false;
  AttemptLineParts parts = {};

  // keys[0, stored) are the keys stored so far, in the order they were
  // stored; keys[stored] is the record of the key being placed.
  KeyRecord keys[kTableCapacity] = {};
  std::int32_t stored = 0;

  // The answers read after the listing: how many, and the start of the first few.
  std::int64_t leftovers = 0;
  char leftoverText[kLeftoversShown][kLeftoverLength] = {};
  std::size_t leftoverLength[kLeftoversShown] = {};  // may pass kLeftoverLength: then it is cut
};

/*** Attempts ***/

// The slots that quadratic probing reaches for `key`, as bits: those of its
// attempts 0 to tsize - 1, after which the sequence repeats.
std::uint32_t quadraticReach(std::int32_t key) {
  std::uint32_t reach = 0;
  for (std::int32_t attempt = 0; attempt < tsize; ++attempt) reach |= 1U << rehashq(key, attempt);
  return reach;
}

void sayQuadraticReach(Output& output, const Attempt& attempt) {
  const std::uint32_t reach = quadraticReach(attempt.key);
  Line line;
  line << "  slot " << attempt.slot << " was tried before: from home slot " << hasht(attempt.key)
       << " quadratic probing reaches slots ";
  bool anyEmpty = false;
  std::string_view separator;
  for (std::int32_t slot = 0; slot < tsize; ++slot) {
    if ((reach >> slot & 1U) == 0) continue;
    line << separator << slot;
    separator = ", ";
    anyEmpty = anyEmpty || attempt.slots[slot] == kEmptySlot;
  }
  line << "\n";
  if (!anyEmpty) line << "  none of them is empty: answer 1 to probe linearly\n";
  line.writeTo(output);
}

// Adds one to a decimal number: an attempt number, which has at most 19
// digits, so a carry into a new digit always has room.
void countUp(Piece& number) {
  for (std::size_t digit = number.length; digit-- > 0;) {
    if (number.text[digit] != '9') {
      ++number.text[digit];
      return;
    }
    number.text[digit] = '0';
  }
  std::copy_backward(number.text, number.text + number.length, number.text + number.length + 1);
  number.text[0] = '1';
  ++number.length;
}

void prepareKey(AttemptLineParts& parts, std::int32_t key) {
  parts.linearHead = (Line() << ", linear: (" << key << " % " << tsize << " + ").asPiece();
  parts.quadraticHead = (Line() << ", quadratic: (" << key << " % " << tsize << " + ").asPiece();
  parts.tail = (Line() << ") % " << tsize << " = ").asPiece();
  parts.storedThere = (Line() << " is empty: " << key << " is stored there\n").asPiece();
}

// The attempt line, a line for each of what may be millions of attempts, is
// put together where it goes, at the end of the output, from the pieces
// prepared for the key; each piece is copied whole, so room is asked for all
// of them.
// (memcpy, not std::copy: a copy of a size known here becomes a few moves
// only where the compiler may take the two to be apart.)
char* putPiece(char* at, const Piece& piece) {
  std::memcpy(at, piece.text, sizeof piece.text);
  return at + piece.length;
}

char* putText(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// A slot number, below kTableCapacity, without a division by a variable.
char* putSlot(char* at, std::int32_t slot) {
  static_assert(kTableCapacity <= 100, "a slot number has at most two digits");
  if (slot >= 10) *at++ = static_cast<char>('0' + slot / 10);
  *at++ = static_cast<char>('0' + slot % 10);
  return at;
}

void writeAttemptLine(Output& output, const Trace& trace, const Attempt& attempt, bool quadratic,
                      bool empty) {
  constexpr std::size_t kRoom = 8 * sizeof(Piece::text);  // six pieces and the texts between them
  const AttemptLineParts& parts = trace.parts;
  const Piece& number = trace.attemptNumber;
  char* const start = outputSpace(output, kRoom);
  char* at = putText(start, "  attempt ");
  at = putPiece(at, number);
  if (quadratic) {
    at = putPiece(at, parts.quadraticHead);
    at = putPiece(at, number);
    at = putText(at, "*");
    at = putPiece(at, number);
  } else {
    at = putPiece(at, parts.linearHead);
    at = putPiece(at, number);
  }
  at = putPiece(at, parts.tail);
  at = putSlot(at, attempt.slot);
  at = putText(at, ", slot ");
  at = putSlot(at, attempt.slot);
  at = putPiece(at, empty ? parts.storedThere : parts.holdsKey[attempt.slot]);
  commitOutput(output, static_cast<std::size_t>(at - start));
}

void traceAttempt(void* context, Output& output, const Attempt& attempt) {
  Trace& trace = *static_cast<Trace*>(context);
  KeyRecord& record = trace.keys[trace.stored];
  if (trace.attemptsMade == 0) {
    trace.attemptNumber = (Line() << "0").asPiece();
    trace.triedSlots = 0;
    trace.hinted = false;
    prepareKey(trace.parts, attempt.key);
    record.key = attempt.key;
  } else {
    countUp(trace.attemptNumber);
  }
  const bool quadratic = attempt.probing == Probing::Quadratic;
  const bool empty = attempt.slots[attempt.slot] == kEmptySlot;
  writeAttemptLine(output, trace, attempt, quadratic, empty);

  const std::uint32_t bit = 1U << attempt.slot;
  if (quadratic && !trace.hinted && (trace.triedSlots & bit) != 0) {
    trace.hinted = true;
    sayQuadraticReach(output, attempt);
  }
  trace.triedSlots |= bit;

  if (trace.attemptsMade < kSlotsShown) record.tried[trace.attemptsMade] = attempt.slot;
  ++trace.attemptsMade;
}

/*** Keys stored ***/

// One or two lines: slots 0 to 9, then 10 on. Each slot is its index and its
// key, or "--" when empty; three-digit keys keep the columns, and a table of
// 20 slots fits 80 columns.
void drawTable(Output& output, const std::int32_t* slots) {
  Line line;
  for (std::int32_t slot = 0; slot < tsize; ++slot) {
    if (slot % 10 == 0) line << (slot == 0 ? "  table" : "\n       ");
    line << (slot < 10 ? "  " : " ") << slot << ":";
    const std::size_t start = line.size();
    if (slots[slot] == kEmptySlot) {
      line << "--";
    } else {
      line << slots[slot];
    }
    const bool endsLine = slot == tsize - 1 || slot % 10 == 9;
    for (std::size_t width = line.size() - start; width < 3 && !endsLine; ++width) line << " ";
  }
  line << "\n";
  line.writeTo(output);
}

void traceStored(void* context, Output& output, const std::int32_t* slots, std::int32_t slot) {
  Trace& trace = *static_cast<Trace*>(context);
  KeyRecord& record = trace.keys[trace.stored++];
  record.slot = slot;
  record.attempts = trace.attemptsMade;
  trace.attemptsMade = 0;
  trace.parts.holdsKey[slot] = (Line() << " holds " << record.key << "\n").asPiece();
  drawTable(output, slots);
}

/*** Answers ***/

void traceAnswer(void* context, Output& output, std::string_view piece, bool complete) {
  Trace& trace = *static_cast<Trace*>(context);
  if (!trace.listed) {
    if (!trace.echo) return;
    // The piece and the line break that ends a complete answer, in one step.
    char* const echo = outputSpace(output, piece.size() + 1);
    std::copy(piece.begin(), piece.end(), echo);
    echo[piece.size()] = '\n';
    commitOutput(output, piece.size() + (complete ? 1 : 0));
    return;
  }
  if (trace.leftovers < kLeftoversShown) {
    const auto index = static_cast<std::size_t>(trace.leftovers);
    std::size_t& length = trace.leftoverLength[index];
    const std::size_t kept = std::min(length, kLeftoverLength);
    std::copy_n(piece.data(), std::min(piece.size(), kLeftoverLength - kept),
                trace.leftoverText[index] + kept);
    length += piece.size();
  }
  if (complete) ++trace.leftovers;
}

/*** The summary ***/

// Where a search for `key` that probes only one way stops, as a search of a
// finished table does: at the first slot that holds the key, or at the first
// empty one, or after tsize probes, which have then tried every slot that
// this way reaches.
void describeSearch(Line& line, const std::int32_t* slots, std::int32_t key, Probing probing) {
  line << (probing == Probing::Linear ? "    linear search: " : "    quadratic search: ");
  for (std::int32_t probe = 0; probe < tsize; ++probe) {
    const std::int32_t slot =
        probing == Probing::Linear ? rehashl(key, probe) : rehashq(key, probe);
    if (slots[slot] == key) {
      line << "found in slot " << slot << " after ";
      counted(line, probe + 1, "probe", "probes") << "\n";
      return;
    }
    if (slots[slot] == kEmptySlot) {
      line << "not found, stops at empty slot " << slot << " after ";
      counted(line, probe + 1, "probe", "probes") << "\n";
      return;
    }
  }
  line << "not found, gives up after ";
  counted(line, std::int64_t{tsize}, "probe", "probes") << "\n";
}

void describeKey(Output& output, const KeyRecord& record, const std::int32_t* slots) {
  Line line;
  line << "  key " << record.key << " in slot " << record.slot << ": ";
  counted(line, record.attempts, "attempt", "attempts")
      << (record.attempts == 1 ? ", slot " : ", slots ");
  const std::int64_t shown = std::min<std::int64_t>(record.attempts, kSlotsShown);
  for (std::int64_t i = 0; i < shown; ++i) line << (i == 0 ? "" : ", ") << record.tried[i];
  if (record.attempts > shown) line << " and " << record.attempts - shown << " more";
  line << "\n";
  describeSearch(line, slots, record.key, Probing::Linear);
  describeSearch(line, slots, record.key, Probing::Quadratic);
  line.writeTo(output);
}

void describeLeftovers(Output& output, const Trace& trace) {
  Line line;
  line << "  ";
  counted(line, trace.leftovers, "answer was", "answers were")
      << " left over after the table was complete"
      << (trace.leftovers > kLeftoversShown ? ", the first three:" : ":");
  for (std::int64_t i = 0; i < std::min<std::int64_t>(trace.leftovers, kLeftoversShown); ++i) {
    const auto index = static_cast<std::size_t>(i);
    const std::size_t length = trace.leftoverLength[index];
    line << " " << std::string_view(trace.leftoverText[index], std::min(length, kLeftoverLength));
    if (length > kLeftoverLength) line << "...";
  }
  line << "\n";
  line.writeTo(output);
}

void traceListed(void* context, Output& output, Reader& reader, const std::int32_t* slots) {
  Trace& trace = *static_cast<Trace*>(context);
  trace.listed = true;
  put(output, "\n\n");
  std::int64_t attemptsInAll = 0;
  for (std::int32_t i = 0; i < trace.stored; ++i) {
    describeKey(output, trace.keys[i], slots);
    attemptsInAll += trace.keys[i].attempts;
  }

  // Every attempt of a key but its last found its slot taken.
  Line totals;
  counted(totals << "  ", attemptsInAll, "attempt", "attempts")
      << " in all, " << attemptsInAll - trace.stored << " of them found their slot taken\n";
  if (tsize > 0) {
    char ratio[32];  // holds 0.00 to 1.00
    static_cast<void>(
        std::snprintf(ratio, sizeof ratio, "%.2f", static_cast<double>(trace.stored) / tsize));
    totals << "  load factor " << trace.stored << "/" << tsize << " = " << ratio << "\n";
  } else {
    totals << "  load factor: none, the table has no slots\n";
  }
  totals.writeTo(output);

  // A prepared file with an answer too many, or too few, for some key still
  // lists a table; what is left over shows the slip. The summary so far is on
  // the screen before the rest of the input is read. At a terminal nothing is
  // waited for.
  if (trace.echo) {
    while (skipAnswer(reader)) {
    }
    if (trace.leftovers > 0) describeLeftovers(output, trace);
  }
}

}  // namespace

int runTrace(const Console& console) {
  Trace trace;
  trace.echo = !console.inputIsTerminal;
  const Observer observer{&trace, {&trace, traceAnswer}, traceAttempt, traceStored, traceListed};
  return runDialogue(console, &observer);
}

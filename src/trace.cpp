// hashprobe-trace: the dialogue of hashprobe, showing every probe.
//
// The dialogue is hashprobe's own; this unit only watches it and adds whole
// lines, each beginning with two blanks, through the dialogue's own output,
// so they fall in place between its prompts:
//
//   after every attempt     its arithmetic and outcome, and, the first time a
//                           key's quadratic attempts come back to a slot that
//                           the key tried before, which slots they can ever
//                           reach and which attempt reaches an empty one;
//   after every key stored  a picture of the whole table, and which key comes
//                           next;
//   after the listing       for each key its attempts, its invalid options
//                           and what a later search would find, then the
//                           totals, the load factor and the answers left
//                           over.
//
// Each answer is echoed after the prompt that asked for it, so that a
// prepared answer file reads like the session typed. At a terminal only an
// answer typed ahead (several on one line) is echoed: the terminal shows the
// others where they were typed. Echoes show control characters as \xHH.
//
// In a classroom's runs (tables of at most 20 slots, keys of at most five
// digits, attempt numbers of at most two) every line fits kWidth columns;
// longer numbers may make a line longer, but no number is broken.

#include "trace.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "dialogue.h"
#include "explain.h"
#include "hashtable.h"
#include "output.h"
#include "reader.h"

namespace {

constexpr std::size_t kWidth = 79;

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
  [[nodiscard]] std::string_view text() const { return {text_, size_}; }

  // How many columns the last line so far takes.
  [[nodiscard]] std::size_t column() const {
    const std::size_t lineBreak = text().rfind('\n');
    return lineBreak == std::string_view::npos ? size_ : size_ - lineBreak - 1;
  }

  void writeTo(Output& output) const { put(output, text()); }

 private:
  // text_[0, size_) is the line so far; the rest is never read, so it is not cleared.
  // cppcheck-suppress uninitMemberVarPrivate
  char text_[1024];
  std::size_t size_ = 0;
};

// "1 attempt", "2 attempts".
Line& counted(Line& line, std::int64_t count, std::string_view one, std::string_view many) {
  return line << count << " " << (count == 1 ? one : many);
}

// The items of a list, with `separator` between them. An item that would
// pass kWidth starts a new line, indented by `indent`, so that no item is
// broken; the separator's blanks then stay at the end of the line before.
class ListOnLine {
 public:
  ListOnLine(Line& line, std::string_view separator, std::string_view indent)
      : line_(line), separator_(separator), indent_(indent) {}

  void add(std::string_view item) {
    if (first_) {
      first_ = false;
    } else {
      const std::string_view mark = separator_.substr(0, separator_.find_last_not_of(' ') + 1);
      if (line_.column() + separator_.size() + item.size() > kWidth) {
        line_ << mark << "\n" << indent_;
      } else {
        line_ << separator_;
      }
    }
    line_ << item;
  }

  void add(std::int64_t number) {
    Line digits;
    digits << number;
    add(digits.text());
  }

  void add(const AnswerStart& answer) {
    char shown[kLongestShown];
    add(std::string_view(shown, static_cast<std::size_t>(putCut(shown, answer) - shown)));
  }

  // The answers that a list keeps; returns how many of its answers those are.
  std::int64_t addListed(const AnswerList& answers) {
    const std::int64_t listed = std::min(answers.count, kAnswersListed);
    for (std::int64_t i = 0; i < listed; ++i) add(answers.first[i]);
    return listed;
  }

 private:
  Line& line_;
  std::string_view separator_;
  std::string_view indent_;
  bool first_ = true;
};

/*** The trace's record of the run ***/

constexpr int kSlotsShown = 10;  // of a key's attempts, the slots of the first this many

// What the summary tells of one key. Filled in as its attempts are made,
// and complete once it is stored.
struct KeyRecord {
  std::int32_t key;
  std::int32_t slot;                // where it was stored
  std::int64_t attempts;            // made for it in all, at least 1
  std::int32_t tried[kSlotsShown];  // the slots of its first attempts, min(attempts, 10) of them
  AnswerList invalidOptions;        // its options that were neither 1 nor 2
};

// The parts of an attempt line that stay the same from one attempt of a key
// to the next, prepared when its first attempt is made: `linearHead` and
// `quadraticHead` run from the method's name to the "+ " before the attempt
// number, `tail` from the ")" to the "= " before the slot; `storedThere` ends
// the line of an attempt that reached an empty slot, and takenBy[s] that of
// one that reached slot s, taken (set when its key was stored, so it outlives
// the key being placed).
struct AttemptLineParts {
  Piece linearHead;
  Piece quadraticHead;
  Piece tail;
  Piece storedThere;
  Piece takenBy[kTableCapacity];
};

struct Trace {
  bool inputIsTerminal = false;  // only answers typed ahead are echoed, and nothing is left over
  bool listed = false;           // the dialogue is over: answers read now are left-overs
  std::int32_t keyCount = 0;     // once the dialogue has counted them

  LatestAnswer latestAnswer;

  // The key being placed: `attemptsMade` counts the attempts made for it so
  // far in full (the dialogue's own count is modulo the table size), so it is
  // 0 until its first, and `attemptNumber` is the number of its latest
  // attempt, attemptsMade - 1, in decimal.
  std::int64_t attemptsMade = 0;
  Piece attemptNumber = {};
  HintWatch hintWatch;
  AttemptLineParts parts = {};

  // keys[0, stored) are the keys stored so far, in the order they were
  // stored; keys[stored] is the record of the key being placed.
  KeyRecord keys[kTableCapacity] = {};
  std::int32_t stored = 0;

  AnswerList leftovers;  // the answers read after the listing
};

/*** Answers ***/

// An answer's piece after its prompt, shown safely, with the line break that
// ends a complete answer. Each step asks for room for the most it may write.
void echo(Output& output, std::string_view text, bool complete) {
  constexpr std::size_t kStep = kLargestOutputSpace / kMostShownPerByte - 1;
  do {
    const std::string_view step = text.substr(0, kStep);
    text.remove_prefix(step.size());
    char* const start = outputSpace(output, kMostShownPerByte * step.size() + 1);
    char* at = putShown(start, step);
    if (text.empty() && complete) *at++ = '\n';
    commitOutput(output, static_cast<std::size_t>(at - start));
  } while (!text.empty());
}

void traceAnswer(void* context, Output& output, const AnswerPiece& piece) {
  Trace& trace = *static_cast<Trace*>(context);
  keepLatest(trace.latestAnswer, piece);
  if (!trace.listed) {
    if (!trace.inputIsTerminal || piece.typedAhead) echo(output, piece.text, piece.complete);
    return;
  }
  if (piece.complete) addAnswer(trace.leftovers, trace.latestAnswer.start);
}

void traceRefused(void* /*context*/, Output& /*output*/, std::string_view /*refusal*/) {}

void traceCounted(void* context, Output& /*output*/, std::int32_t keys) {
  static_cast<Trace*>(context)->keyCount = keys;
}

/*** Attempts ***/

// The hint, for an attempt that returned to a slot tried before: which slots
// quadratic probing can reach, and which next attempt reaches an empty one,
// quadratic if any can, or else linear.
void sayQuadraticReach(Output& output, const Trace& trace, const Attempt& attempt) {
  const Hint hint = hintFor(attempt, trace.attemptsMade);
  Line line;
  line << "  slot " << hint.slot << " was tried before: quadratic probing from home slot "
       << hint.home << "\n  can reach slots ";
  ListOnLine reached(line, ", ", "    ");
  for (std::int32_t slot = 0; slot < tsize; ++slot) {
    if ((hint.reach >> slot & 1U) != 0) reached.add(std::int64_t{slot});
  }
  line << "\n";
  if (hint.quadratic.attempt >= 0) {
    line << "  the next quadratic attempt to reach an empty one is attempt "
         << hint.quadratic.attempt << ": slot " << hint.quadratic.slot << "\n";
  } else {
    line << "  none of them is empty: answer 1 to probe linearly\n"
         << "  (the next linear attempt to reach an empty slot is attempt " << hint.linear.attempt
         << ": slot " << hint.linear.slot << ")\n";
  }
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
  parts.storedThere = (Line() << ": empty, " << key << " stored\n").asPiece();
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
  at = putPiece(at, empty ? parts.storedThere : parts.takenBy[attempt.slot]);
  commitOutput(output, static_cast<std::size_t>(at - start));
}

void traceAttempt(void* context, Output& output, const Attempt& attempt) {
  Trace& trace = *static_cast<Trace*>(context);
  KeyRecord& record = trace.keys[trace.stored];
  if (trace.attemptsMade == 0) {
    trace.attemptNumber = (Line() << "0").asPiece();
    trace.hintWatch = {};
    prepareKey(trace.parts, attempt.key);
    record.key = attempt.key;
    record.invalidOptions = {};
  } else {
    countUp(trace.attemptNumber);
  }
  const bool quadratic = attempt.probing == Probing::Quadratic;
  const bool empty = attempt.slots[attempt.slot] == kEmptySlot;
  writeAttemptLine(output, trace, attempt, quadratic, empty);

  if (hintIsDue(trace.hintWatch, attempt)) sayQuadraticReach(output, trace, attempt);

  if (trace.attemptsMade < kSlotsShown) record.tried[trace.attemptsMade] = attempt.slot;
  if (attempt.invalidOption) addAnswer(record.invalidOptions, trace.latestAnswer.start);
  ++trace.attemptsMade;
}

/*** Keys stored ***/

std::size_t digitsOf(std::int32_t number) {
  std::size_t digits = 1;
  for (; number >= 10; number /= 10) ++digits;
  return digits;
}

// Slots in rows of 10, or of 5 when a key has more than three digits: each
// slot is its index and its key, or "--" when empty, in columns as wide as
// the longest key, so that a row of 5 fits kWidth even for keys of ten
// digits.
void drawTable(Output& output, const std::int32_t* slots) {
  std::size_t width = 3;
  for (std::int32_t slot = 0; slot < tsize; ++slot) {
    if (slots[slot] != kEmptySlot) width = std::max(width, digitsOf(slots[slot]));
  }
  const std::int32_t perRow = width <= 3 ? 10 : 5;
  Line line;
  for (std::int32_t slot = 0; slot < tsize; ++slot) {
    if (slot % perRow == 0) line << (slot == 0 ? "  table" : "\n       ");
    line << (slot < 10 ? "  " : " ") << slot << ":";
    const std::size_t start = line.size();
    if (slots[slot] == kEmptySlot) {
      line << "--";
    } else {
      line << slots[slot];
    }
    const bool endsRow = slot == tsize - 1 || slot % perRow == perRow - 1;
    for (std::size_t used = line.size() - start; used < width && !endsRow; ++used) line << " ";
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
  trace.parts.takenBy[slot] = (Line() << ": taken by " << record.key << "\n").asPiece();
  drawTable(output, slots);
  // Keys after the first have no prompt of their own in the dialogue.
  if (trace.stored < trace.keyCount) {
    Line next;
    next << "  next: key " << trace.stored + 1 << " of " << trace.keyCount << "\n";
    next.writeTo(output);
  }
}

/*** The summary ***/

void describeSearch(Line& line, const std::int32_t* slots, std::int32_t key, Probing probing) {
  const SearchStop stop = searchStop(key, probing, slots);
  line << (probing == Probing::Linear ? "    linear search: " : "    quadratic search: ");
  if (stop.found) {
    line << "found in slot " << stop.slot << " after ";
  } else if (stop.slot >= 0) {
    line << "not found, stops at empty slot " << stop.slot << " after ";
  } else {
    line << "not found, gives up after ";
  }
  counted(line, std::int64_t{stop.probes}, "probe", "probes") << "\n";
}

void describeKey(Output& output, const KeyRecord& record, const std::int32_t* slots) {
  Line line;
  line << "  key " << record.key << " in slot " << record.slot << ": ";
  counted(line, record.attempts, "attempt", "attempts")
      << (record.attempts == 1 ? "\n    slot tried: " : "\n    slots tried: ");
  ListOnLine tried(line, ", ", "      ");
  const std::int64_t shown = std::min<std::int64_t>(record.attempts, kSlotsShown);
  for (std::int64_t i = 0; i < shown; ++i) {
    tried.add(std::int64_t{record.tried[static_cast<std::size_t>(i)]});
  }
  if (record.attempts > shown) line << " and " << record.attempts - shown << " more";
  line << "\n";
  const AnswerList& invalid = record.invalidOptions;
  if (invalid.count > 0) {
    line << (invalid.count == 1 ? "    invalid option, taken as linear: "
                                : "    invalid options, taken as linear: ");
    const std::int64_t listed = ListOnLine(line, ", ", "      ").addListed(invalid);
    if (invalid.count > listed) line << " and " << invalid.count - listed << " more";
    line << "\n";
  }
  describeSearch(line, slots, record.key, Probing::Linear);
  describeSearch(line, slots, record.key, Probing::Quadratic);
  line.writeTo(output);
}

void describeLeftovers(Output& output, const Trace& trace) {
  Line line;
  line << "  ";
  counted(line, trace.leftovers.count, "answer was", "answers were")
      << " left over after the table was complete"
      << (trace.leftovers.count > kAnswersListed ? ", the first three:\n    " : ":\n    ");
  ListOnLine(line, " ", "    ").addListed(trace.leftovers);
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
    const std::int64_t hundredths = loadFactorHundredths(trace.stored);
    totals << "  load factor " << trace.stored << "/" << tsize << " = " << hundredths / 100 << "."
           << (hundredths % 100 < 10 ? "0" : "") << hundredths % 100 << "\n";
  } else {
    totals << "  load factor: none, the table has no slots\n";
  }
  totals.writeTo(output);

  // A prepared file with an answer too many, or too few, for some key still
  // lists a table; what is left over shows the slip. The summary so far is on
  // the screen before the rest of the input is read. At a terminal nothing is
  // waited for.
  if (!trace.inputIsTerminal) {
    while (skipAnswer(reader)) {
    }
    if (trace.leftovers.count > 0) describeLeftovers(output, trace);
  }
}

}  // namespace

int runTrace(const Console& console) {
  Trace trace;
  trace.inputIsTerminal = console.inputIsTerminal;
  const Observer observer{&trace,       {&trace, traceAnswer}, traceRefused, traceCounted,
                          traceAttempt, traceStored,           traceListed};
  return runDialogue(console, &observer);
}

// hashprobe: the console dialogue (see core/dialogue.h).
//
// One pass, no menu loop: ask for the table size and the number of keys,
// read the keys, and before every probe attempt ask whether to probe
// linearly or quadratically. Each key goes to the first empty slot that its
// attempts reach. Then the table is listed and the run ends with status 0.
//
// A size, count or key that cannot be used is dropped, answered with one
// line that says what is wanted, and asked for again. An option other than 1
// or 2 is an invalid option, answered by a linear attempt.
//
// The end of the input before the listing, input in UTF-16, or output that
// cannot be written ends the run at once with status 1 and one line on
// standard error; a stop asked for at an observer's question ends it at
// once with status 0 and no line.

#include "core/dialogue.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>

#include "core/hashtable.h"
#include "core/word_loop.h"

namespace {

/*** Texts ***/

constexpr std::string_view kSizePrompt = "Enter the size of the hash table:  ";
constexpr std::string_view kCountPrompt = "\nEnter the number of elements: ";
constexpr std::string_view kKeysPrompt = "Enter Elements: ";
constexpr std::string_view kKeyAgainPrompt = "Enter the key again: ";
constexpr std::string_view kMenu = "\n1.Linear Probing\n2.Quadratic Probing \nEnter your option: ";
constexpr std::string_view kInvalidOption = "Invalid option. Using linear probing by default.\n";
constexpr std::string_view kKeyRefusal = "The key must be a whole number from 0 to 2147483647.\n";

/*** Questions ***/

// A question that wants a number from `lowest` to `highest`: `prompt` asks
// it first, and every other word is answered with `notNumber` or
// `outOfRange`, then `again`.
struct Question {
  std::string_view prompt;
  std::string_view notNumber;
  std::string_view outOfRange;
  std::string_view again;
  std::int32_t lowest;
  std::int32_t highest;
};

// Hands a given answer to the observer, as an answer typed ahead.
void handGiven(Output& output, const Observer* observer, std::int32_t value) {
  if (observer == nullptr) return;
  char text[kLongestNumber];
  const AnswerPiece piece{
      {text, static_cast<std::size_t>(formatNumber(text, value) - text)}, true, true};
  observer->answers.piece(observer->answers.context, output, piece);
}

// Asks until a number that the question wants arrives, or takes the given
// one. Nothing when the input ends first.
std::optional<std::int32_t> ask(Reader& reader, const Observer* observer, const Question& question,
                                std::optional<std::int32_t> given = {}) {
  Output& output = *reader.output;
  put(output, question.prompt);
  if (given) {
    handGiven(output, observer, *given);
    return given;
  }
  for (;;) {
    const Word word = readWord(reader);
    if (word.kind == WordKind::End) return std::nullopt;
    if (word.kind == WordKind::Number && word.value >= question.lowest &&
        word.value <= question.highest) {
      return word.value;
    }
    const std::string_view refusal =
        word.kind == WordKind::Number ? question.outOfRange : question.notNumber;
    put(output, refusal);
    if (observer != nullptr) observer->refused(observer->context, output, refusal);
    put(output, question.again);
  }
}

/*** Placing a key ***/

// Tells the observer of an attempt about to be made, and then made. Null,
// or what was due when the input ended while the observer read its own
// answers.
const char* observe(const Observer& observer, Output& output, Reader& reader, const Attempt& made) {
  if (observer.beforeAttempt != nullptr) {
    const char* awaited = observer.beforeAttempt(observer.context, output, reader, made);
    if (awaited != nullptr) return awaited;
  }
  observer.attempted(observer.context, output, made);
  return nullptr;
}

// With every option given as quadratic, a key is left out once its attempts
// have tried every slot that quadratic probing reaches from its home slot,
// all taken: no later attempt can reach another.
struct QuadraticWatch {
  bool watching;
  SlotSet reach;
  SlotSet tried = 0;
  // After an attempt at `slot`, which was taken: whether the key is left out.
  bool leavesOut(std::int32_t slot) {
    tried |= 1U << slot;
    return watching && tried == reach;
  }
};

// What an attempt is, from its option: the invalid-option line is put for
// one that is neither 1 nor 2.
Attempt attemptOf(Output& output, const Word& option, std::int32_t key, std::int32_t attempt,
                  const std::int32_t* slots) {
  const bool quadratic = option.kind == WordKind::Number && option.value == 2;
  const bool invalid = !quadratic && (option.kind != WordKind::Number || option.value != 1);
  if (invalid) put(output, kInvalidOption);
  return {key, quadratic ? Probing::Quadratic : Probing::Linear, invalid,
          quadratic ? rehashq(key, attempt) : rehashl(key, attempt), slots};
}

// Places one key: before every attempt the menu and an option, until an
// attempt reaches an empty slot, where the key is stored. Returns null, or
// what was due when the input ended first. Made for a run with an observer
// or without, so that hashprobe's attempts, which can be millions, ask
// nothing of one; only a run with an observer may be given its options.
template <bool kObserved>
const char* placeKey(Reader& reader, const Observer* observer, const GivenAnswers* given,
                     std::int32_t* slots, std::int32_t key) {
  Output& output = *reader.output;
  // The attempts made for this key, counted modulo tsize: both probe
  // sequences repeat with that period ((i + T)^2 = i^2 modulo T), so this
  // gives the slots that the full count would give, and it cannot overflow
  // however long the user goes on choosing attempts that miss.
  std::int32_t attempt = 0;
  std::int32_t slot = 0;
  const bool optionsGiven = kObserved && given != nullptr && given->methodGiven;
  const bool quadraticGiven = optionsGiven && given->method == Probing::Quadratic;
  QuadraticWatch watch{quadraticGiven, quadraticGiven ? quadraticReach(key) : 0};
  do {
    put(output, kMenu);
    Word option{WordKind::Number, quadraticGiven ? 2 : 1};
    if (optionsGiven) {
      handGiven(output, observer, option.value);
    } else {
      option = readWordOf<kObserved>(reader);
    }
    if (option.kind == WordKind::End) return "an option for key";
    const Attempt made = attemptOf(output, option, key, attempt, slots);
    slot = made.slot;
    if constexpr (kObserved) {
      const char* awaited = observe(*observer, output, reader, made);
      if (awaited != nullptr) return awaited;
      if (slots[slot] != kEmptySlot && watch.leavesOut(slot)) {
        observer->leftOut(observer->context, output, key);
        return nullptr;
      }
    }
    if (++attempt == tsize) attempt = 0;
  } while (slots[slot] != kEmptySlot);
  slots[slot] = key;
  if constexpr (kObserved) observer->stored(observer->context, output, slots, slot);
  return nullptr;
}

/*** Ways a run stops ***/

// Ends a run for `end`, with its one line, which names `program`. A failed
// output is the reason whatever else happened, since nothing that was due
// could be seen. What the observer puts then is written before the line. A
// run stopped as asked has no line, and ends with status 0 once what the
// observer put is written.
int stop(Output& output, const Observer* observer, std::string_view program, RunEnd end) {
  if (output.failed) end.reason = EndReason::OutputFailed;
  if (observer != nullptr) {
    observer->ended(observer->context, output, end);
    flushOutput(output);
  }
  if (end.reason == EndReason::Stopped) {
    if (!output.failed) return 0;
    end = kOutputFailed;
  }
  char line[kLongestReport];
  formatReport(line, program, end);
  output.console->report(output.console->context, line);
  return 1;
}

// Which key of how many a run was reading when it stopped.
struct KeyOrdinal {
  std::int32_t number;  // from 1
  std::int32_t of;
};

// Ends a run early, while `awaited` (of the key `ordinal`, when there is one)
// was due: the output failed, the input could not be read, it ended before
// the answer was given, or, when `awaited` is kStopAsked, the person asked
// to stop.
int stopEarly(const Reader& reader, const Observer* observer, std::string_view program,
              const char* awaited, std::optional<KeyOrdinal> ordinal = {}, std::int32_t key = -1) {
  RunEnd end{EndReason::InputEnded,
             awaited,
             0,
             0,
             reader.readError,
             reader.encoding == Encoding::Utf16BigEndian,
             key};
  if (reader.readError != 0) end.reason = EndReason::InputUnreadable;
  if (reader.encoding != Encoding::Readable) end.reason = EndReason::Utf16;
  if (awaited == kStopAsked) end.reason = EndReason::Stopped;
  if (ordinal) {
    end.keyNumber = ordinal->number;
    end.keyCount = ordinal->of;
  }
  return stop(*reader.output, observer, program, end);
}

}  // namespace

const char kStopAsked[] = "";

/*** The run ***/

int runDialogue(const Console& console, const Observer* observer, const GivenAnswers* given,
                std::string_view program) {
  Output output(console);
  Reader reader(output, observer == nullptr ? nullptr : &observer->answers);
  if (observer == nullptr) given = nullptr;
  if (observer != nullptr && observer->begun != nullptr) observer->begun(observer->context, output);
  const GivenAnswers* const table = given != nullptr && given->tableGiven ? given : nullptr;

  // The first answer is the size, unless it is given: then the reader looks
  // at the input's start when it first reads, once the menu is on the screen.
  put(output, kSizePrompt);
  if (table == nullptr && startInput(reader) != Encoding::Readable) {
    return stopEarly(reader, observer, program, "the table size");
  }

  char sizeRefusal[80];
  static_cast<void>(std::snprintf(sizeRefusal, sizeof sizeRefusal,
                                  "The table size must be a whole number, at most %d.\n",
                                  static_cast<int>(kTableCapacity)));
  // A size of 0 or less is taken: with no keys to place it lists an empty table.
  const auto size = ask(reader, observer,
                        {{},
                         sizeRefusal,
                         sizeRefusal,
                         kSizePrompt,
                         std::numeric_limits<std::int32_t>::min(),
                         kTableCapacity},
                        table != nullptr ? std::optional(table->size) : std::nullopt);
  if (!size) return stopEarly(reader, observer, program, "the table size");
  tsize = *size;

  // No more keys than slots, so that linear probing always finds a free one.
  // A count of 0 or less means no keys.
  const std::int32_t slotCount = std::max(tsize, 0);
  char countNotNumber[80];
  static_cast<void>(std::snprintf(countNotNumber, sizeof countNotNumber,
                                  "The number of elements must be a whole number, at most %d.\n",
                                  static_cast<int>(slotCount)));
  char countTooLarge[96];
  static_cast<void>(std::snprintf(countTooLarge, sizeof countTooLarge,
                                  "The number of elements must be at most %d:"
                                  " the table has no room for more.\n",
                                  static_cast<int>(slotCount)));
  const auto count = ask(reader, observer,
                         {kCountPrompt, countNotNumber, countTooLarge, kCountPrompt,
                          std::numeric_limits<std::int32_t>::min(), slotCount},
                         table != nullptr ? std::optional(table->count) : std::nullopt);
  if (!count) return stopEarly(reader, observer, program, "the number of elements");

  // Slots 0 to tsize - 1 are the table; the rest of the array is never used.
  std::int32_t slots[kTableCapacity] = {};
  std::fill(slots, slots + slotCount, kEmptySlot);
  if (observer != nullptr) observer->counted(observer->context, output, *count);

  // Keys have no prompt of their own: "Enter Elements: " asks for them all.
  // Negative keys are refused: -1 would pass for an empty slot, and any
  // negative key has a negative remainder, which names no slot.
  put(output, kKeysPrompt);
  const Question keyQuestion{
      {}, kKeyRefusal, kKeyRefusal, kKeyAgainPrompt, 0, std::numeric_limits<std::int32_t>::max()};
  for (std::int32_t placed = 0; placed < *count; ++placed) {
    const KeyOrdinal ordinal{placed + 1, *count};
    const auto key = ask(reader, observer, keyQuestion,
                         table != nullptr ? std::optional(table->keys[placed]) : std::nullopt);
    if (!key) return stopEarly(reader, observer, program, "key", ordinal);
    const char* awaited = observer == nullptr
                              ? placeKey<false>(reader, observer, given, slots, *key)
                              : placeKey<true>(reader, observer, given, slots, *key);
    if (awaited != nullptr) return stopEarly(reader, observer, program, awaited, ordinal, *key);
  }

  printHashTable(
      slots,
      [](void* sink, const char* text, std::size_t length) {
        put(*static_cast<Output*>(sink), {text, length});
      },
      &output);
  if (observer != nullptr) observer->listed(observer->context, output, reader, slots);
  flushOutput(output);
  if (output.failed) {
    return stop(output, observer, program, kOutputFailed);
  }
  // An observer that read the answers left over may have met an input that
  // could not be read: the table is listed, but not all of the input was.
  if (reader.readError != 0) return stopEarly(reader, observer, program, "");
  return 0;
}

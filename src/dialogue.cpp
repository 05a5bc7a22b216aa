// hashprobe: the console dialogue.
//
// One pass, no menu loop: clear the console, ask for the table size and the
// number of keys, read the keys, and before every probe attempt ask whether to
// probe linearly or quadratically. Each key goes to the first empty slot that
// its attempts reach. Then the table is listed and the run ends with status 0.
//
// The input is one stream of words separated by white space (the six
// characters that scanf's %d skips). A word is a number only when the whole of
// it is an optionally signed decimal integer that fits in 32 bits, so on
// well-formed input this reads what scanf("%d") reads, and on anything else it
// knows that it was not given a number. A size, count or key that cannot be
// used is dropped, answered with one line that says what is wanted, and asked
// for again. An option other than 1 or 2 is an invalid option, answered by a
// linear attempt. The end of the input before the listing ends the run at once
// with status 1 and one line on standard error.

#include "dialogue.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <string_view>

#include "hashtable.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

/*** Texts ***/

constexpr std::string_view kSizePrompt = "Enter the size of the hash table:  ";
constexpr std::string_view kCountPrompt = "\nEnter the number of elements: ";
constexpr std::string_view kKeysPrompt = "Enter Elements: ";
constexpr std::string_view kKeyAgainPrompt = "Enter the key again: ";
constexpr std::string_view kMenu = "\n1.Linear Probing\n2.Quadratic Probing \nEnter your option: ";
constexpr std::string_view kInvalidOption = "Invalid option. Using linear probing by default.\n";
constexpr std::string_view kKeyRefusal = "The key must be a whole number from 0 to 2147483647.\n";

/*** Output ***/

// Output is gathered here and handed to the stream only when the buffer is
// full or when the input is about to be read again (see refillInput). Every
// prompt is then on the screen before the program waits for its answer, and a
// prepared stream whose answers are already at hand costs one write per
// buffer, not one per prompt.
struct Output {
  std::ostream& stream;
  std::size_t used;  // buffer[0, used) is waiting to be written
  char buffer[1 << 16];
};

void drainOutput(Output& out) {
  out.stream.write(out.buffer, static_cast<std::streamsize>(out.used));
  out.used = 0;
}

void flushOutput(Output& out) {
  drainOutput(out);
  out.stream.flush();
}

// The program's texts are all far shorter than the buffer, so each one fits
// once the buffer has been drained.
void writeText(Output& out, std::string_view text) {
  if (text.size() > sizeof out.buffer - out.used) drainOutput(out);
  std::copy(text.begin(), text.end(), out.buffer + out.used);
  out.used += text.size();
}

/*** Input ***/

struct Input {
  std::istream& stream;
  Output& output;    // flushed before every read that may wait for the user
  std::size_t next;  // buffer[next, end) has been read but not yet used
  std::size_t end;
  bool ended;  // the stream has ended or failed, and is not asked again
  char buffer[1 << 14];
};

constexpr int kEndOfInput = -1;

// Takes in what the stream has at hand, waiting for at least one byte.
// False when the stream has ended.
bool refillInput(Input& in) {
  flushOutput(in.output);
  std::streamsize got = 0;
  if (!in.ended && in.stream.peek() != std::istream::traits_type::eof()) {
    got = in.stream.readsome(in.buffer, sizeof in.buffer);
    // A stream without a buffer of its own hands over one byte at a time.
    if (got <= 0 && in.stream.get(in.buffer[0])) got = 1;
  }
  in.ended = got <= 0;
  in.next = 0;
  in.end = in.ended ? 0 : static_cast<std::size_t>(got);
  return !in.ended;
}

int nextByte(Input& in) {
  if (in.next == in.end && !refillInput(in)) return kEndOfInput;
  return static_cast<unsigned char>(in.buffer[in.next++]);
}

bool isBlank(int byte) {
  return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
         byte == '\r';
}

enum class WordKind { Number, NotNumber, End };

struct Word {
  WordKind kind;
  std::int32_t value;  // the number, when kind is Number
};

// Reads the next word, of any length, in constant memory. The blank that ends
// it is taken too, which changes nothing: the next read skips blanks anyway.
Word readWord(Input& in) {
  int byte = nextByte(in);
  while (isBlank(byte)) byte = nextByte(in);
  if (byte == kEndOfInput) return {WordKind::End, 0};

  const bool negative = byte == '-';
  if (byte == '-' || byte == '+') byte = nextByte(in);
  bool isNumber = byte != kEndOfInput && !isBlank(byte);  // a sign alone is no number
  // The magnitude stops growing once it is past 2^31, more than any 32-bit
  // value has, so no run of digits can overflow it.
  constexpr std::int64_t kPastAnyValue = std::int64_t{1} << 31;
  std::int64_t magnitude = 0;
  for (; byte != kEndOfInput && !isBlank(byte); byte = nextByte(in)) {
    if (byte < '0' || byte > '9') {
      isNumber = false;
    } else if (magnitude <= kPastAnyValue) {
      magnitude = magnitude * 10 + (byte - '0');
    }
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (!isNumber || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return {WordKind::NotNumber, 0};
  }
  return {WordKind::Number, static_cast<std::int32_t>(value)};
}

/*** Dialogue ***/

// Writes the prompt and reads until a number from lowest to highest arrives.
// Every other word is dropped and answered with the refusal and the repeated
// prompt. Nothing when the input ends first.
std::optional<std::int32_t> askNumber(Input& in, std::string_view prompt, std::string_view refusal,
                                      std::string_view repeatPrompt, std::int32_t lowest,
                                      std::int32_t highest) {
  writeText(in.output, prompt);
  for (;;) {
    const Word word = readWord(in);
    if (word.kind == WordKind::End) return std::nullopt;
    if (word.kind == WordKind::Number && word.value >= lowest && word.value <= highest) {
      return word.value;
    }
    writeText(in.output, refusal);
    writeText(in.output, repeatPrompt);
  }
}

// Ends a run whose input ran out before `awaited` (of key `key` of `keys`,
// when key is not 0) was given.
int reportEndOfInput(std::ostream& err, const char* awaited, std::int32_t key = 0,
                     std::int32_t keys = 0) {
  err << "hashprobe: the input ended before " << awaited;
  if (key != 0) err << ' ' << key << " of " << keys;
  err << " was given.\n";
  err.flush();
  return 1;
}

}  // namespace

int runDialogue(std::istream& inStream, std::ostream& outStream, std::ostream& err) {
  Output out{outStream, 0, {}};
  Input in{inStream, out, 0, 0, false, {}};

  char sizeRefusal[80];
  std::snprintf(sizeRefusal, sizeof sizeRefusal,
                "The table size must be a whole number, at most %d.\n", kTableCapacity);
  // A size of 0 or less is taken: with no keys to place it lists an empty table.
  const auto size = askNumber(in, kSizePrompt, sizeRefusal, kSizePrompt,
                              std::numeric_limits<std::int32_t>::min(), kTableCapacity);
  if (!size) return reportEndOfInput(err, "the table size");
  tsize = *size;

  // No more keys than slots, so that linear probing always finds a free one.
  const std::int32_t slotCount = std::max(tsize, 0);
  char countRefusal[96];
  std::snprintf(countRefusal, sizeof countRefusal,
                "The number of elements must be a whole number from 0 to %d:"
                " the table has no room for more.\n",
                slotCount);
  const auto count = askNumber(in, kCountPrompt, countRefusal, kCountPrompt,
                               std::numeric_limits<std::int32_t>::min(), slotCount);
  if (!count) return reportEndOfInput(err, "the number of elements");

  // Slots 0 to tsize - 1 are the table; the rest of the array is never used.
  std::int32_t slots[kTableCapacity] = {};
  std::fill(slots, slots + slotCount, kEmptySlot);

  writeText(out, kKeysPrompt);
  for (std::int32_t stored = 0; stored < *count; ++stored) {
    // Keys have no prompt of their own: "Enter Elements: " asks for them all.
    // Negative keys are refused: -1 would pass for an empty slot, and any
    // negative key has a negative remainder, which names no slot.
    const auto key = askNumber(in, {}, kKeyRefusal, kKeyAgainPrompt, 0,
                               std::numeric_limits<std::int32_t>::max());
    if (!key) return reportEndOfInput(err, "key", stored + 1, *count);

    // The attempts made for this key, counted modulo tsize: both probe
    // sequences repeat with that period ((i + T)^2 = i^2 modulo T), so this
    // gives the slots that the full count would give, and it cannot overflow
    // however long the user goes on choosing attempts that miss.
    std::int32_t attempt = 0;
    std::int32_t slot = 0;
    do {
      writeText(out, kMenu);
      const Word option = readWord(in);
      if (option.kind == WordKind::End) {
        return reportEndOfInput(err, "an option for key", stored + 1, *count);
      }
      if (option.kind == WordKind::Number && option.value == 2) {
        slot = rehashq(*key, attempt);
      } else {
        if (option.kind != WordKind::Number || option.value != 1) writeText(out, kInvalidOption);
        slot = rehashl(*key, attempt);
      }
      if (++attempt == tsize) attempt = 0;
    } while (slots[slot] != kEmptySlot);
    slots[slot] = *key;
  }

  flushOutput(out);
  printHashTable(slots, outStream);
  outStream.flush();
  if (!outStream) {
    err << "hashprobe: the output could not be written.\n";
    err.flush();
    return 1;
  }
  return 0;
}

/*** Console ***/

void clearScreen() {
#ifdef _WIN32
  // The result is ignored: nothing can be done about a console that cannot be
  // cleared, and the dialogue works as well on one that was not.
  static_cast<void>(std::system("cls"));
#else
  // There is no "cls" here. The terminal's own escape sequence does the same
  // without starting a process, and output that goes to a file or a pipe is
  // left as it is.
  if (isatty(STDOUT_FILENO) == 1) std::cout << "\x1b[H\x1b[2J\x1b[3J" << std::flush;
#endif
}

// Left out where the dialogue is linked into a program with a main of its own,
// such as the tests.
#ifndef HASHPROBE_NO_MAIN
int main() {
  // The dialogue decides itself when output is flushed; keeping the C++
  // streams in step with C's stdio would only slow every read and write.
  std::ios::sync_with_stdio(false);
  clearScreen();
  return runDialogue(std::cin, std::cout, std::cerr);
}
#endif

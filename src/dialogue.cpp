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
// linear attempt. The end of the input before the listing, or output that
// cannot be written, ends the run at once with status 1 and one line on
// standard error.

#include "dialogue.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "hashtable.h"

#ifdef _WIN32
#include <io.h>
#else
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

/*** Buffers ***/

// Large, so kept off the stack, which may be as small as 1 MiB; like tsize,
// they serve one dialogue at a time. Nothing grows with the input: a stream of
// any length passes through these two.
char outputBuffer[1 << 19];
char inputBuffer[1 << 16];

/*** Output ***/

// Output is gathered in outputBuffer and written only when the buffer is full
// or just before the input is read again (see refillInput). So every prompt
// is on the screen before the program can wait for its answer, over a pipe
// too, and a prepared stream whose answers are already at hand costs one write
// per buffer, not one per prompt.
struct Output {
  const Console* console = nullptr;
  bool failed = false;   // a write failed: nothing more is written, and the run ends
  std::size_t used = 0;  // outputBuffer[0, used) is waiting to be written
};

void flushOutput(Output& out) {
  if (out.used > 0 && !out.failed) {
    out.failed = !out.console->write(out.console->context, outputBuffer, out.used);
  }
  out.used = 0;
}

// The program's texts are all far shorter than the buffer, so each one fits
// once the buffer has been flushed.
void writeText(Output& out, std::string_view text) {
  if (text.size() > sizeof outputBuffer - out.used) flushOutput(out);
  std::copy(text.begin(), text.end(), outputBuffer + out.used);
  out.used += text.size();
}

/*** Input ***/

struct Input {
  Output* output = nullptr;  // flushed before every read; its console is read too
  std::size_t next = 0;      // inputBuffer[next, end) has been read but not yet used
  std::size_t end = 0;
  bool ended = false;  // the input has ended, or the output failed: nothing more is read
};

constexpr int kEndOfInput = -1;

// Takes in what the input has at hand, waiting for at least one byte, once
// the output is flushed. False when there is nothing more to read.
bool refillInput(Input& in) {
  flushOutput(*in.output);
  in.ended = in.ended || in.output->failed;
  const Console& console = *in.output->console;
  const std::size_t got =
      in.ended ? 0 : console.read(console.context, inputBuffer, sizeof inputBuffer);
  in.ended = got == 0;
  in.next = 0;
  in.end = got;
  return !in.ended;
}

int nextByte(Input& in) {
  if (in.next == in.end && !refillInput(in)) return kEndOfInput;
  return static_cast<unsigned char>(inputBuffer[in.next++]);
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
  // The magnitude stops growing once it is past 2^31, more than any 32-bit
  // value has, so no run of digits can overflow it.
  constexpr std::int64_t kPastAnyValue = std::int64_t{1} << 31;
  std::int64_t magnitude = 0;
  std::size_t length = 0;
  bool negative = false;
  bool hasDigit = false;
  bool isNumber = true;
  for (;;) {
    const int byte = nextByte(in);
    if (byte == kEndOfInput || isBlank(byte)) {
      if (length > 0) break;
      if (byte == kEndOfInput) return {WordKind::End, 0};
      continue;
    }
    if (byte >= '0' && byte <= '9') {
      hasDigit = true;
      if (magnitude <= kPastAnyValue) magnitude = magnitude * 10 + (byte - '0');
    } else if (length == 0 && (byte == '-' || byte == '+')) {
      negative = byte == '-';
    } else {
      isNumber = false;
    }
    ++length;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (!isNumber || !hasDigit || value < std::numeric_limits<std::int32_t>::min() ||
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
  writeText(*in.output, prompt);
  for (;;) {
    const Word word = readWord(in);
    if (word.kind == WordKind::End) return std::nullopt;
    if (word.kind == WordKind::Number && word.value >= lowest && word.value <= highest) {
      return word.value;
    }
    writeText(*in.output, refusal);
    writeText(*in.output, repeatPrompt);
  }
}

// Ends a run early, while `awaited` (of key `key` of `keys`, when key is not
// 0) was due: either the output failed, which is all that is reported then,
// or the input ended before it was given.
int stopEarly(const Output& out, const char* awaited, std::int32_t key = 0, std::int32_t keys = 0) {
  const Console& console = *out.console;
  if (out.failed) {
    console.report(console.context, "hashprobe: the output could not be written.\n");
    return 1;
  }
  // Here and below, the length that snprintf returns is not needed: each
  // buffer has room for the longest text that is formatted into it.
  char line[128];
  if (key != 0) {
    static_cast<void>(std::snprintf(line, sizeof line,
                                    "hashprobe: the input ended before %s %d of %d was given.\n",
                                    awaited, static_cast<int>(key), static_cast<int>(keys)));
  } else {
    static_cast<void>(std::snprintf(line, sizeof line,
                                    "hashprobe: the input ended before %s was given.\n", awaited));
  }
  console.report(console.context, line);
  return 1;
}

}  // namespace

int runDialogue(const Console& console) {
  Output out;
  out.console = &console;
  Input in;
  in.output = &out;

  char sizeRefusal[80];
  static_cast<void>(std::snprintf(sizeRefusal, sizeof sizeRefusal,
                                  "The table size must be a whole number, at most %d.\n",
                                  static_cast<int>(kTableCapacity)));
  // A size of 0 or less is taken: with no keys to place it lists an empty table.
  const auto size = askNumber(in, kSizePrompt, sizeRefusal, kSizePrompt,
                              std::numeric_limits<std::int32_t>::min(), kTableCapacity);
  if (!size) return stopEarly(out, "the table size");
  tsize = *size;

  // No more keys than slots, so that linear probing always finds a free one.
  const std::int32_t slotCount = std::max(tsize, 0);
  char countRefusal[96];
  static_cast<void>(std::snprintf(countRefusal, sizeof countRefusal,
                                  "The number of elements must be a whole number from 0 to %d:"
                                  " the table has no room for more.\n",
                                  static_cast<int>(slotCount)));
  const auto count = askNumber(in, kCountPrompt, countRefusal, kCountPrompt,
                               std::numeric_limits<std::int32_t>::min(), slotCount);
  if (!count) return stopEarly(out, "the number of elements");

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
    if (!key) return stopEarly(out, "key", stored + 1, *count);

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
        return stopEarly(out, "an option for key", stored + 1, *count);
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

  printHashTable(
      slots,
      [](void* sink, const char* text, std::size_t length) {
        writeText(*static_cast<Output*>(sink), {text, length});
      },
      &out);
  flushOutput(out);
  return out.failed ? stopEarly(out, "the listing") : 0;
}

/*** Console ***/

void clearScreen() {
#ifdef _WIN32
  // The result is ignored: nothing can be done about a console that cannot be
  // cleared, and the dialogue works as well on one that was not.
  static_cast<void>(std::system("cls"));  // NOLINT(cert-env33-c): a fixed command, the job itself
#else
  // There is no "cls" here. The terminal's own escape sequence does the same
  // without starting a process, and output that goes to a file or a pipe is
  // left as it is. As with "cls", the result is ignored.
  if (isatty(STDOUT_FILENO) == 1) {
    static_cast<void>(std::fputs("\x1b[H\x1b[2J\x1b[3J", stdout));
    static_cast<void>(std::fflush(stdout));
  }
#endif
}

// Left out where the dialogue is linked into a program with a main of its own,
// such as the tests.
#ifndef HASHPROBE_NO_MAIN

namespace {

std::size_t readStandardInput(void* /*context*/, char* buffer, std::size_t size) {
  for (;;) {
#ifdef _WIN32
    const int got = _read(0, buffer, static_cast<unsigned>(std::min<std::size_t>(size, 1 << 30)));
#else
    const ssize_t got = read(STDIN_FILENO, buffer, size);
#endif
    if (got > 0) return static_cast<std::size_t>(got);
    if (got == 0 || errno != EINTR) return 0;
  }
}

bool writeStandardOutput(void* /*context*/, const char* bytes, std::size_t size) {
  return std::fwrite(bytes, 1, size, stdout) == size && std::fflush(stdout) == 0;
}

// Nothing more can be done when the error output fails too.
void reportOnStandardError(void* /*context*/, const char* line) {
  static_cast<void>(std::fputs(line, stderr));
}

}  // namespace

int main() {
  // The dialogue gathers its own output and decides when it is written, so
  // stdio is asked to pass it on at once rather than hold a second copy. If it
  // cannot, the flush after every write does the same, a little slower.
  static_cast<void>(std::setvbuf(stdout, nullptr, _IONBF, 0));
  clearScreen();
  const Console console{nullptr, readStandardInput, writeStandardOutput, reportOnStandardError};
  return runDialogue(console);
}
#endif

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
// linear attempt.
//
// The input is read as bytes on every platform, so that one answer file gives
// one table everywhere: a UTF-8 byte-order mark at its very start is skipped,
// and a Ctrl-Z ends it, as Windows has always taken it to. A file that starts
// with a UTF-16 byte-order mark cannot be read as words at all and stops the
// run at once.
//
// The end of the input before the listing, input in UTF-16, or output that
// cannot be written ends the run at once with status 1 and one line on
// standard error.

#include "dialogue.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

#include "hashtable.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <poll.h>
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
char inputBuffer[kLargestAnswerPiece];
static_assert(sizeof outputBuffer >= kLargestOutputSpace, "an observer's room fits in the buffer");

}  // namespace

// The state of one run's reading and writing.
//
// Output is gathered in outputBuffer and written only when the buffer is full
// or just before the input is read again (see readMore). So every prompt is
// on the screen before the program can wait for its answer, over a pipe too,
// and a prepared stream whose answers are already at hand costs one write per
// buffer, not one per prompt.
struct Io {
  static constexpr std::size_t kNoWord = std::numeric_limits<std::size_t>::max();

  const Console* console = nullptr;
  const Observer* observer = nullptr;  // null: nobody watches, and nothing is passed on

  bool outputFailed = false;  // a write failed: nothing more is written, and the run ends
  std::size_t used = 0;       // outputBuffer[0, used) is waiting to be written

  std::size_t next = 0;  // inputBuffer[next, end) has been read but not yet used
  std::size_t end = 0;
  // The word being read starts at inputBuffer[wordStart], or began in an
  // earlier block when wordStart is 0 after a refill; kNoWord between words,
  // and always when there is no observer, which is all it is kept for.
  std::size_t wordStart = kNoWord;
  bool inputEnded = false;  // ended, a Ctrl-Z came, or the output failed: nothing more is read
};

namespace {

/*** Output ***/

void flushOutput(Io& io) {
  if (io.used > 0 && !io.outputFailed) {
    io.outputFailed = !io.console->write(io.console->context, outputBuffer, io.used);
  }
  io.used = 0;
}

// Copies a text that fits in the room left.
void append(Io& io, std::string_view text) {
  std::copy(text.begin(), text.end(), outputBuffer + io.used);
  io.used += text.size();
}

// A text longer than the room left goes in pieces, each flushed as it fills
// the buffer.
void putInPieces(Io& io, std::string_view text) {
  while (text.size() > sizeof outputBuffer - io.used) {
    const std::size_t room = sizeof outputBuffer - io.used;
    append(io, text.substr(0, room));
    flushOutput(io);
    text.remove_prefix(room);
  }
  append(io, text);
}

// The common case stays apart from the rare one, so that a text whose length
// is known where it is written is copied as such.
void put(Io& io, std::string_view text) {
  if (text.size() > sizeof outputBuffer - io.used) {
    putInPieces(io, text);
    return;
  }
  append(io, text);
}

/*** Input ***/

constexpr int kEndOfInput = -1;
constexpr char kCtrlZ = '\x1a';

// Reads what the input has at hand into `into`, waiting for at least one
// byte, once the output is flushed. Stops for good at a Ctrl-Z: what comes
// after it is not used. 0 when there is nothing more to read.
std::size_t readMore(Io& io, char* into, std::size_t size) {
  flushOutput(io);
  io.inputEnded = io.inputEnded || io.outputFailed;
  if (io.inputEnded) return 0;
  const std::size_t got = io.console->read(io.console->context, into, size);
  io.inputEnded = got == 0;
  const void* mark = std::memchr(into, kCtrlZ, got);
  if (mark == nullptr) return got;
  io.inputEnded = true;
  return static_cast<std::size_t>(static_cast<const char*>(mark) - into);
}

// Hands the observer what it has not seen of the word in progress.
void passWordPiece(Io& io, std::size_t pieceEnd, bool complete) {
  io.observer->answer(io.observer->context, io,
                      {inputBuffer + io.wordStart, pieceEnd - io.wordStart}, complete);
}

bool refillInput(Io& io) {
  if (io.wordStart != Io::kNoWord) {
    passWordPiece(io, io.end, false);
    io.wordStart = 0;
  }
  io.next = 0;
  io.end = readMore(io, inputBuffer, sizeof inputBuffer);
  return io.end > 0;
}

int nextByte(Io& io) {
  if (io.next == io.end && !refillInput(io)) return kEndOfInput;
  return static_cast<unsigned char>(inputBuffer[io.next++]);
}

// Blank, tab, line feed, vertical tab, form feed and carriage return: one
// bit each, so that a byte is tested at once. kEndOfInput is no blank.
bool isBlank(int byte) {
  constexpr std::uint64_t kBlanks = (std::uint64_t{1} << ' ') | (std::uint64_t{1} << '\t') |
                                    (std::uint64_t{1} << '\n') | (std::uint64_t{1} << '\v') |
                                    (std::uint64_t{1} << '\f') | (std::uint64_t{1} << '\r');
  return static_cast<unsigned>(byte) <= ' ' && ((kBlanks >> byte) & 1U) != 0;
}

enum class WordKind { Number, NotNumber, End };

struct Word {
  WordKind kind;
  std::int32_t value;  // the number, when kind is Number
};

// A word read: a number when it has the form of one (digits, after at most
// a sign) and its value fits in 32 bits.
Word wordOf(bool hasNumberForm, bool negative, std::int64_t magnitude) {
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (!hasNumberForm || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return {WordKind::NotNumber, 0};
  }
  return {WordKind::Number, static_cast<std::int32_t>(value)};
}

// Hands the observer the rest of the word that has just ended, at the end of
// the input or at the blank before inputBuffer[next].
void finishWord(Io& io, bool atEndOfInput) {
  passWordPiece(io, atEndOfInput ? io.end : io.next - 1, true);
  io.wordStart = Io::kNoWord;
}

// Reads the next word, of any length, in constant memory. The blank that ends
// it is taken too, which changes nothing: the next read skips blanks anyway.
// Only when `kObserved` does it keep track of where the word starts, to hand
// it to the observer: without one, as in hashprobe, the loop over every byte
// does nothing for it.
template <bool kObserved>
Word readWordOf(Io& io) {
  // The magnitude stops growing once it is past 2^31, more than any 32-bit
  // value has, so no run of digits can overflow it.
  constexpr std::int64_t kPastAnyValue = std::int64_t{1} << 31;
  std::int64_t magnitude = 0;
  std::size_t length = 0;
  bool negative = false;
  bool hasDigit = false;
  bool isNumber = true;
  int byte = 0;
  for (;;) {
    byte = nextByte(io);
    if (byte == kEndOfInput || isBlank(byte)) {
      if (length > 0) break;
      if (byte == kEndOfInput) return {WordKind::End, 0};
      continue;
    }
    if (kObserved && length == 0) io.wordStart = io.next - 1;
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
  if (kObserved) finishWord(io, byte == kEndOfInput);
  return wordOf(isNumber && hasDigit, negative, magnitude);
}

Word readWord(Io& io) {
  return io.observer == nullptr ? readWordOf<false>(io) : readWordOf<true>(io);
}

enum class Encoding { Readable, Utf16LittleEndian, Utf16BigEndian };

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// Whether `start`, all the input there is so far, may still grow into a
// byte-order mark.
bool mayBecomeMark(std::string_view start) {
  const std::string_view marks[] = {kUtf8Mark, kUtf16LittleEndianMark, kUtf16BigEndianMark};
  return std::any_of(std::begin(marks), std::end(marks), [start](std::string_view mark) {
    return start.size() < mark.size() && mark.substr(0, start.size()) == start;
  });
}

// Looks at the first bytes of the input, before any word is read: skips a
// UTF-8 byte-order mark and recognises a UTF-16 one. Reads only as far as it
// must to tell, so that an answer typed at a terminal is never waited past.
Encoding startInput(Io& io) {
  io.end = readMore(io, inputBuffer, sizeof inputBuffer);
  while (io.end > 0 && mayBecomeMark({inputBuffer, io.end})) {
    const std::size_t got = readMore(io, inputBuffer + io.end, sizeof inputBuffer - io.end);
    if (got == 0) break;
    io.end += got;
  }
  const std::string_view start(inputBuffer, io.end);
  if (start.substr(0, kUtf8Mark.size()) == kUtf8Mark) io.next = kUtf8Mark.size();
  if (start.substr(0, 2) == kUtf16LittleEndianMark) return Encoding::Utf16LittleEndian;
  if (start.substr(0, 2) == kUtf16BigEndianMark) return Encoding::Utf16BigEndian;
  return Encoding::Readable;
}

/*** Dialogue ***/

// Writes the prompt and reads until a number from lowest to highest arrives.
// Every other word is dropped and answered with a refusal, `notNumber` or
// `outOfRange`, and the repeated prompt. Nothing when the input ends first.
std::optional<std::int32_t> askNumber(Io& io, std::string_view prompt, std::string_view notNumber,
                                      std::string_view outOfRange, std::string_view repeatPrompt,
                                      std::int32_t lowest, std::int32_t highest) {
  put(io, prompt);
  for (;;) {
    const Word word = readWord(io);
    if (word.kind == WordKind::End) return std::nullopt;
    if (word.kind == WordKind::Number && word.value >= lowest && word.value <= highest) {
      return word.value;
    }
    put(io, word.kind == WordKind::Number ? outOfRange : notNumber);
    put(io, repeatPrompt);
  }
}

// Places one key: before every attempt the menu and an option, until an
// attempt reaches an empty slot, where the key is stored. False when the
// input ends first. Made for a run with an observer or without, so that
// hashprobe's attempts, which can be millions, ask nothing of one.
template <bool kObserved>
bool placeKey(Io& io, std::int32_t* slots, std::int32_t key) {
  // The attempts made for this key, counted modulo tsize: both probe
  // sequences repeat with that period ((i + T)^2 = i^2 modulo T), so this
  // gives the slots that the full count would give, and it cannot overflow
  // however long the user goes on choosing attempts that miss.
  std::int32_t attempt = 0;
  std::int32_t slot = 0;
  do {
    put(io, kMenu);
    const Word option = readWordOf<kObserved>(io);
    if (option.kind == WordKind::End) return false;
    const bool quadratic = option.kind == WordKind::Number && option.value == 2;
    if (quadratic) {
      slot = rehashq(key, attempt);
    } else {
      if (option.kind != WordKind::Number || option.value != 1) put(io, kInvalidOption);
      slot = rehashl(key, attempt);
    }
    if constexpr (kObserved) {
      const Attempt made{key, quadratic ? Probing::Quadratic : Probing::Linear, slot, slots};
      io.observer->attempted(io.observer->context, io, made);
    }
    if (++attempt == tsize) attempt = 0;
  } while (slots[slot] != kEmptySlot);
  slots[slot] = key;
  if constexpr (kObserved) io.observer->stored(io.observer->context, io, slots);
  return true;
}

// Ends a run whose output could not be written; nothing else is reported then.
int stopForOutput(const Io& io) {
  io.console->report(io.console->context, "hashprobe: the output could not be written.\n");
  return 1;
}

// Which key of how many a run was reading when it stopped.
struct KeyOrdinal {
  std::int32_t number;  // from 1
  std::int32_t of;
};

// Ends a run early, while `awaited` (of the key `ordinal`, when there is one)
// was due: either the output failed, or the input ended before it was given.
int stopEarly(const Io& io, const char* awaited, std::optional<KeyOrdinal> ordinal = {}) {
  if (io.outputFailed) return stopForOutput(io);
  // Here and below, the length that snprintf returns is not needed: each
  // buffer has room for the longest text that is formatted into it.
  char line[128];
  if (ordinal) {
    static_cast<void>(std::snprintf(
        line, sizeof line, "hashprobe: the input ended before %s %d of %d was given.\n", awaited,
        static_cast<int>(ordinal->number), static_cast<int>(ordinal->of)));
  } else {
    static_cast<void>(std::snprintf(line, sizeof line,
                                    "hashprobe: the input ended before %s was given.\n", awaited));
  }
  io.console->report(io.console->context, line);
  return 1;
}

// Ends a run whose input is UTF-16 text, which has no words that can be read.
int stopUnreadable(const Io& io, Encoding encoding) {
  if (io.outputFailed) return stopForOutput(io);
  char line[160];
  static_cast<void>(std::snprintf(
      line, sizeof line,
      "hashprobe: the input is UTF-16 (%s-endian) text, which this program cannot read;"
      " save it as UTF-8 or ANSI text and try again.\n",
      encoding == Encoding::Utf16LittleEndian ? "little" : "big"));
  io.console->report(io.console->context, line);
  return 1;
}

}  // namespace

/*** What an observer may do ***/

void writeText(Io& io, std::string_view text) { put(io, text); }

char* outputSpace(Io& io, std::size_t size) {
  if (size > sizeof outputBuffer - io.used) flushOutput(io);
  return outputBuffer + io.used;
}

void commitOutput(Io& io, std::size_t count) { io.used += count; }

// Only an observer has an Io to call this with.
bool skipAnswer(Io& io) { return readWordOf<true>(io).kind != WordKind::End; }

/*** The run ***/

int runDialogue(const Console& console, const Observer* observer) {
  Io io;
  io.console = &console;
  io.observer = observer;

  put(io, kSizePrompt);
  const Encoding encoding = startInput(io);
  if (encoding != Encoding::Readable) return stopUnreadable(io, encoding);

  char sizeRefusal[80];
  static_cast<void>(std::snprintf(sizeRefusal, sizeof sizeRefusal,
                                  "The table size must be a whole number, at most %d.\n",
                                  static_cast<int>(kTableCapacity)));
  // A size of 0 or less is taken: with no keys to place it lists an empty table.
  const auto size = askNumber(io, {}, sizeRefusal, sizeRefusal, kSizePrompt,
                              std::numeric_limits<std::int32_t>::min(), kTableCapacity);
  if (!size) return stopEarly(io, "the table size");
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
  const auto count = askNumber(io, kCountPrompt, countNotNumber, countTooLarge, kCountPrompt,
                               std::numeric_limits<std::int32_t>::min(), slotCount);
  if (!count) return stopEarly(io, "the number of elements");

  // Slots 0 to tsize - 1 are the table; the rest of the array is never used.
  std::int32_t slots[kTableCapacity] = {};
  std::fill(slots, slots + slotCount, kEmptySlot);

  put(io, kKeysPrompt);
  for (std::int32_t stored = 0; stored < *count; ++stored) {
    const KeyOrdinal ordinal{stored + 1, *count};
    // Keys have no prompt of their own: "Enter Elements: " asks for them all.
    // Negative keys are refused: -1 would pass for an empty slot, and any
    // negative key has a negative remainder, which names no slot.
    const auto key = askNumber(io, {}, kKeyRefusal, kKeyRefusal, kKeyAgainPrompt, 0,
                               std::numeric_limits<std::int32_t>::max());
    if (!key) return stopEarly(io, "key", ordinal);
    const bool placed =
        observer == nullptr ? placeKey<false>(io, slots, *key) : placeKey<true>(io, slots, *key);
    if (!placed) return stopEarly(io, "an option for key", ordinal);
  }

  printHashTable(
      slots,
      [](void* sink, const char* text, std::size_t length) {
        put(*static_cast<Io*>(sink), {text, length});
      },
      &io);
  if (observer != nullptr) observer->listed(observer->context, io, slots);
  flushOutput(io);
  return io.outputFailed ? stopForOutput(io) : 0;
}

/*** The standard console ***/

namespace {

#ifdef _WIN32

// Whether the descriptor is a console window. _isatty would also say so of
// NUL and of serial ports, which are character devices but no console.
bool isConsole(int descriptor) {
  DWORD mode = 0;
  return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)), &mode) != 0;
}

std::size_t readStandardInput(void* /*context*/, char* buffer, std::size_t size) {
  const int got = _read(0, buffer, static_cast<unsigned>(std::min<std::size_t>(size, 1 << 30)));
  return got > 0 ? static_cast<std::size_t>(got) : 0;
}

// Output stays in text mode: every line break reaches the console as \r\n.
bool writeStandardOutput(void* /*context*/, const char* bytes, std::size_t size) {
  return std::fwrite(bytes, 1, size, stdout) == size && std::fflush(stdout) == 0;
}

// At a console the line starts on a line of its own, not after the prompt
// that was waiting. Nothing more can be done when the error output fails too.
void reportOnStandardError(void* /*context*/, const char* line) {
  if (isConsole(_fileno(stderr))) static_cast<void>(std::fputs("\n", stderr));
  static_cast<void>(std::fputs(line, stderr));
}

#else

// A descriptor may have been left non-blocking by another program; then the
// program waits until it can go on, as it would on a blocking one. (EAGAIN
// is EWOULDBLOCK wherever this is built.)
bool waitUntilReady(int descriptor, short events) {
  pollfd ready{descriptor, events, 0};
  for (;;) {
    if (poll(&ready, 1, -1) > 0) return true;
    if (errno != EINTR) return false;
  }
}

std::size_t readStandardInput(void* /*context*/, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) continue;
    if (errno != EAGAIN || !waitUntilReady(STDIN_FILENO, POLLIN)) return 0;
  }
}

bool writeAll(int descriptor, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(descriptor, bytes, size);
    if (written >= 0) {
      bytes += written;
      size -= static_cast<std::size_t>(written);
    } else if (errno != EINTR && (errno != EAGAIN || !waitUntilReady(descriptor, POLLOUT))) {
      return false;
    }
  }
  return true;
}

bool writeStandardOutput(void* /*context*/, const char* bytes, std::size_t size) {
  return writeAll(STDOUT_FILENO, bytes, size);
}

// On a terminal the line starts on a line of its own, not after the prompt
// that was waiting. Nothing more can be done when the error output fails too.
void reportOnStandardError(void* /*context*/, const char* line) {
  if (isatty(STDERR_FILENO) == 1) static_cast<void>(writeAll(STDERR_FILENO, "\n", 1));
  static_cast<void>(writeAll(STDERR_FILENO, line, std::strlen(line)));
}

#endif

}  // namespace

Console openStandardConsole() {
#ifdef _WIN32
  // Binary input: the reader sees the bytes of the file as they are, CR and
  // Ctrl-Z included, and a line ended by a lone CR arrives at once instead of
  // waiting for the LF that text mode looks for. The dialogue gathers its own
  // output and decides when it is written, so stdio is asked to pass it on at
  // once rather than hold a second copy. If either fails the dialogue still
  // runs, as before.
  static_cast<void>(_setmode(_fileno(stdin), _O_BINARY));
  static_cast<void>(std::setvbuf(stdout, nullptr, _IONBF, 0));
  const bool inputIsTerminal = isConsole(_fileno(stdin));
#else
  const bool inputIsTerminal = isatty(STDIN_FILENO) == 1;
#endif
  return {nullptr, readStandardInput, writeStandardOutput, reportOnStandardError, inputIsTerminal};
}

void clearScreen() {
#ifdef _WIN32
  // Only a console is cleared: cmd's "cls" writes a form feed into a file or
  // a pipe, and starting a command processor for output that goes there
  // would be for nothing. The result is ignored: nothing can be done about a
  // console that cannot be cleared, and the dialogue works as well on one
  // that was not.
  if (isConsole(_fileno(stdout))) {
    static_cast<void>(std::system("cls"));  // NOLINT(cert-env33-c): a fixed command, the job itself
  }
#else
  // There is no "cls" here. The terminal's own escape sequence does the same
  // without starting a process, and output that goes to a file or a pipe is
  // left as it is. As with "cls", the result is ignored.
  constexpr std::string_view kClear = "\x1b[H\x1b[2J\x1b[3J";
  if (isatty(STDOUT_FILENO) == 1) {
    static_cast<void>(writeAll(STDOUT_FILENO, kClear.data(), kClear.size()));
  }
#endif
}

// Left out where the dialogue is linked into a program with a main of its own,
// such as hashprobe-trace and the tests.
#ifndef HASHPROBE_NO_MAIN
int main() {
  const Console console = openStandardConsole();
  clearScreen();
  return runDialogue(console);
}
#endif

// A libFuzzer target: runs the dialogue in-process on arbitrary bytes and
// checks every run against a model of the dialogue written apart from it,
// over whole words and with the full attempt count. The model gives the
// exact transcript: standard output, the error line and the status. It also
// knows which answer the dialogue waits for at every read, and so what must
// be on the screen by then: every read must find all of the output before
// that answer written, nothing held back.
//
// The first byte chooses how the input is handed over: whole below 128, else
// at most (byte - 127) bytes per read, so that words are split between reads.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue.h"
#include "memory_console.h"

namespace {

void check(bool holds, const char* what) {
  if (!holds) {
    static_cast<void>(std::fprintf(stderr, "broken: %s\n", what));
    std::abort();
  }
}

/*** The texts ***/

const std::string kSize = "Enter the size of the hash table:  ";
const std::string kCount = "\nEnter the number of elements: ";
const std::string kElements = "Enter Elements: ";
const std::string kKeyAgain = "Enter the key again: ";
const std::string kMenu = "\n1.Linear Probing\n2.Quadratic Probing \nEnter your option: ";
const std::string kInvalid = "Invalid option. Using linear probing by default.\n";
const std::string kSizeRefusal = "The table size must be a whole number, at most 20.\n";
const std::string kKeyRefusal = "The key must be a whole number from 0 to 2147483647.\n";
const std::string kHeader = "\nThe elements in the array are: ";

/*** The model ***/

struct Word {
  std::string_view text;
  std::size_t end;  // the offset in the input of the blank that ends it, or of the input's end
};

// The input as the dialogue reads it: everything before the first Ctrl-Z,
// less a UTF-8 byte-order mark at the start, cut into words.
struct Answers {
  std::size_t usable = 0;  // input[0, usable) is read, the rest never
  bool utf16 = false;
  bool littleEndian = false;  // when utf16
  std::vector<Word> words;
};

Answers answersOf(std::string_view input) {
  Answers answers;
  answers.usable = std::min(input.find('\x1a'), input.size());
  const std::string_view text = input.substr(0, answers.usable);
  if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") {
    answers.utf16 = true;
    answers.littleEndian = text[0] == '\xFF';
    return answers;
  }
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  std::size_t start = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  start = text.find_first_not_of(kBlanks, start);
  while (start != std::string_view::npos) {
    const std::size_t end = std::min(text.find_first_of(kBlanks, start), text.size());
    answers.words.push_back({text.substr(start, end - start), end});
    start = text.find_first_not_of(kBlanks, end);
  }
  return answers;
}

// The value of a word that is, as a whole, a decimal number of 32 bits.
std::optional<std::int64_t> numberOf(std::string_view word) {
  const bool negative = !word.empty() && word[0] == '-';
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) word.remove_prefix(1);
  if (word.empty() || word.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  word.remove_prefix(std::min(word.find_first_not_of('0'), word.size() - 1));
  if (word.size() > 10) return std::nullopt;
  const std::int64_t magnitude = std::stoll(std::string(word));
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return value;
}

struct ModelAttempt {
  std::int64_t key;
  std::int64_t number;  // counted in full, from 0
  bool quadratic;
  std::int64_t slot;
  std::int64_t holder;  // -1: the key is stored there
};

struct Transcript {
  std::string out;
  std::string err;
  int status = 0;
  // What the output must hold when the dialogue waits for word k:
  // out[0, awaiting[k]); and all of out once no word is left.
  std::vector<std::size_t> awaiting;
  std::vector<ModelAttempt> attempts;
  std::vector<std::int64_t> table;
};

Transcript model(const Answers& answers) {
  Transcript t;
  t.out = kSize;
  if (answers.utf16) {
    t.status = 1;
    t.err = std::string("hashprobe: the input is UTF-16 (") +
            (answers.littleEndian ? "little" : "big") +
            "-endian) text, which this program cannot read; save it as UTF-8 or ANSI text and"
            " try again.\n";
    return t;
  }
  const std::vector<Word>& words = answers.words;
  std::size_t next = 0;
  auto take = [&]() -> std::optional<std::string_view> {
    if (next == words.size()) return std::nullopt;
    t.awaiting.push_back(t.out.size());
    return words[next++].text;
  };
  // The next word that is a number from lowest to highest; the others are refused.
  auto ask = [&](const std::string& prompt, const std::string& notNumber,
                 const std::string& outOfRange, const std::string& again, std::int64_t lowest,
                 std::int64_t highest) -> std::optional<std::int64_t> {
    t.out += prompt;
    while (const auto word = take()) {
      const auto number = numberOf(*word);
      if (number && *number >= lowest && *number <= highest) return number;
      t.out += (number ? outOfRange : notNumber) + again;
    }
    return std::nullopt;
  };
  auto ended = [&](const std::string& awaited) {
    t.status = 1;
    t.err = "hashprobe: the input ended before " + awaited + " was given.\n";
    return t;
  };

  const auto size = ask("", kSizeRefusal, kSizeRefusal, kSize, INT32_MIN, 20);
  if (!size) return ended("the table size");
  const std::int64_t slots = std::max<std::int64_t>(*size, 0);
  const std::string most = std::to_string(slots);
  const auto count =
      ask(kCount, "The number of elements must be a whole number, at most " + most + ".\n",
          "The number of elements must be at most " + most + ": the table has no room for more.\n",
          kCount, INT32_MIN, slots);
  if (!count) return ended("the number of elements");
  t.table.assign(static_cast<std::size_t>(slots), -1);
  t.out += kElements;
  for (std::int64_t stored = 0; stored < *count; ++stored) {
    const std::string ordinal = std::to_string(stored + 1) + " of " + std::to_string(*count);
    const auto key = ask("", kKeyRefusal, kKeyRefusal, kKeyAgain, 0, INT32_MAX);
    if (!key) return ended("key " + ordinal);
    const std::int64_t home = *key % *size;
    for (std::int64_t attempt = 0;; ++attempt) {
      t.out += kMenu;
      const auto word = take();
      if (!word) return ended("an option for key " + ordinal);
      const auto option = numberOf(*word);
      const bool quadratic = option && *option == 2;
      if (!quadratic && !(option && *option == 1)) t.out += kInvalid;
      const std::int64_t slot = (home + (quadratic ? attempt * attempt : attempt)) % *size;
      auto& holder = t.table[static_cast<std::size_t>(slot)];
      t.attempts.push_back({*key, attempt, quadratic, slot, holder});
      if (holder == -1) {
        holder = *key;
        break;
      }
    }
  }
  t.out += kHeader;
  for (std::size_t position = 0; position < t.table.size(); ++position) {
    t.out += "\n  Element at position " + std::to_string(position) + ": " +
             std::to_string(t.table[position]);
  }
  return t;
}

/*** The checks ***/

// Every read found all the output that comes before the answer it serves.
void checkNothingHeldBack(const MemoryConsole& memory, const Answers& answers,
                          const Transcript& expected) {
  for (const MemoryConsole::ReadStart& read : memory.readLog) {
    check(read.taken <= answers.usable, "nothing is read after a Ctrl-Z");
    // The word being read is the first one whose ending blank is not yet taken.
    std::size_t k = 0;
    while (k < answers.words.size() && answers.words[k].end < read.taken) ++k;
    const std::size_t due = answers.utf16                  ? kSize.size()
                            : k < expected.awaiting.size() ? expected.awaiting[k]
                                                           : expected.out.size();
    check(read.written == due, "every read finds the output before its answer written");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  MemoryConsole memory;
  memory.input = input;
  memory.readSize = data[0] < 128 ? MemoryConsole::kNoLimit : data[0] - 127U;
  memory.logReads = true;
  const int status = runDialogue(memory.console());

  const Answers answers = answersOf(input);
  const Transcript expected = model(answers);
  check(status == expected.status, "the status is the model's");
  check(memory.out == expected.out, "the output is the model's");
  check(memory.err == expected.err, "the error line is the model's");
  if (status == 1 && !answers.utf16) {
    check(memory.taken >= answers.usable, "all the input before a Ctrl-Z was read");
  }
  checkNothingHeldBack(memory, answers, expected);
  return 0;
}

// A libFuzzer target: runs the dialogue in-process on arbitrary bytes and
// checks every run against a model of the dialogue written apart from it,
// over whole words and with the full attempt count. A run that ends with
// status 0 must end with the listing of exactly the table that the model
// builds: every slot of the table, each key once per time it was accepted, at
// the slot that its attempts reached. A run that ends with status 1 must have
// stopped where the model ran out of input, with no listing and one line on
// the error output.
//
// The first byte chooses how the input is handed over: whole below 128, else
// at most (byte - 127) bytes per read, so that words are split between reads.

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

/*** The model ***/

std::vector<std::string_view> wordsOf(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  std::vector<std::string_view> words;
  std::size_t start = text.find_first_not_of(kBlanks);
  while (start != std::string_view::npos) {
    const std::size_t end = std::min(text.find_first_of(kBlanks, start), text.size());
    words.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(kBlanks, end);
  }
  return words;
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

struct Outcome {
  int status;
  std::vector<std::int64_t> table;
};

Outcome model(const std::vector<std::string_view>& words) {
  std::size_t next = 0;
  // The next word that is a number from lowest to highest, skipping others.
  auto ask = [&](std::int64_t lowest, std::int64_t highest) -> std::optional<std::int64_t> {
    while (next < words.size()) {
      const auto number = numberOf(words[next++]);
      if (number && *number >= lowest && *number <= highest) return number;
    }
    return std::nullopt;
  };
  const auto size = ask(INT32_MIN, 20);
  if (!size) return {1, {}};
  const std::int64_t slots = std::max<std::int64_t>(*size, 0);
  const auto count = ask(INT32_MIN, slots);
  if (!count) return {1, {}};
  std::vector<std::int64_t> table(static_cast<std::size_t>(slots), -1);
  for (std::int64_t stored = 0; stored < *count; ++stored) {
    const auto key = ask(0, INT32_MAX);
    if (!key) return {1, {}};
    const std::int64_t home = *key % *size;
    for (std::int64_t attempt = 0;; ++attempt) {
      if (next == words.size()) return {1, {}};
      const auto option = numberOf(words[next++]);
      const std::int64_t step = option && *option == 2 ? attempt * attempt : attempt;
      auto& slot = table[static_cast<std::size_t>((home + step) % *size)];
      if (slot == -1) {
        slot = *key;
        break;
      }
    }
  }
  return {0, table};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  MemoryConsole memory;
  memory.input = input;
  memory.readSize = data[0] < 128 ? MemoryConsole::kNoLimit : data[0] - 127U;
  const int status = runDialogue(memory.console());

  const Outcome expected = model(wordsOf(input));
  const std::string header = "\nThe elements in the array are: ";
  check(status == expected.status, "the status is the model's");
  if (status == 0) {
    std::string listing = header;
    for (std::size_t position = 0; position < expected.table.size(); ++position) {
      listing += "\n  Element at position " + std::to_string(position) + ": " +
                 std::to_string(expected.table[position]);
    }
    check(memory.out.size() >= listing.size() &&
              memory.out.compare(memory.out.size() - listing.size(), listing.size(), listing) == 0,
          "the output ends with the model's listing");
    check(memory.out.find(header) == memory.out.size() - listing.size(), "one listing only");
    check(memory.err.empty(), "nothing on the error output");
  } else {
    check(memory.out.find(header) == std::string::npos, "no listing");
    check(memory.err.rfind("hashprobe: the input ended before ", 0) == 0 &&
              memory.err.find('\n') == memory.err.size() - 1,
          "one line that says what the input ended before");
    check(memory.taken == input.size(), "the whole input was read");
  }
  return 0;
}

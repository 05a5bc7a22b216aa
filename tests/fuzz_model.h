// The model of the dialogue that the fuzzer checks hashprobe and
// hashprobe-trace against, written apart from them, over whole words and
// with the full attempt count: the words the dialogue reads, and the
// transcript it must give for them.

#ifndef HASHPROBE_FUZZ_MODEL_H
#define HASHPROBE_FUZZ_MODEL_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "texts.h"

namespace dialogue_model {

struct Word {
  std::string_view text;
  std::size_t end;  // the offset in the input of the blank that ends it, or of the input's end
};

// The input as the dialogue reads it: everything before the first Ctrl-Z,
// less a UTF-8 byte-order mark at the start and the comments, cut into words.
struct Answers {
  std::size_t usable = 0;  // input[0, usable) is read, the rest never
  bool utf16 = false;
  bool littleEndian = false;  // when utf16
  std::vector<Word> words;
};

inline Answers answersOf(std::string_view input) {
  Answers answers;
  answers.usable = std::min(input.find('\x1a'), input.size());
  const std::string_view text = input.substr(0, answers.usable);
  if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") {
    answers.utf16 = true;
    answers.littleEndian = text[0] == '\xFF';
    return answers;
  }
  // Without a mark: the first character, an ASCII byte beside a NUL.
  const auto ascii = [](char c) { return c != '\0' && static_cast<unsigned char>(c) < 0x80; };
  if (text.size() >= 2 &&
      ((ascii(text[0]) && text[1] == '\0') || (text[0] == '\0' && ascii(text[1])))) {
    answers.utf16 = true;
    answers.littleEndian = text[1] == '\0';
    return answers;
  }
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  std::size_t start = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  start = text.find_first_not_of(kBlanks, start);
  while (start != std::string_view::npos) {
    // A word that begins with '#' is a comment, to the end of its line.
    if (text[start] == '#') {
      start = text.find_first_of("\n\r", start);
      if (start == std::string_view::npos) break;
      start = text.find_first_not_of(kBlanks, start);
      continue;
    }
    const std::size_t end = std::min(text.find_first_of(kBlanks, start), text.size());
    answers.words.push_back({text.substr(start, end - start), end});
    start = text.find_first_not_of(kBlanks, end);
  }
  return answers;
}

// The value of a word that is, as a whole, a decimal number of 32 bits.
inline std::optional<std::int64_t> numberOf(std::string_view word) {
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

// One attempt, as hashprobe-trace tells it: its line, and the hint that
// follows it when it is the key's first quadratic return to a tried slot,
// or the advice again when it is the attempt the advice named, answered the
// other way, and finds its slot taken.
struct ModelAttempt {
  std::string line;
  std::string hint;
};

struct Transcript {
  std::string out;
  std::string err;
  int status = 0;
  // What the output must hold when the dialogue waits for word k:
  // out[0, awaiting[k]); and all of out once no word is left.
  std::vector<std::size_t> awaiting;
  std::vector<ModelAttempt> attempts;
  std::vector<std::size_t> attemptsOfKey;  // of each key whose attempts began, in order
  std::vector<std::int64_t> table;
};

inline Transcript model(const Answers& answers) {
  Transcript t;
  t.out = kSize;
  if (answers.utf16) {
    t.status = 1;
    t.err = std::string("hashprobe: the input is UTF-16 (") +
            (answers.littleEndian ? "little" : "big") +
            "-endian) text, which this program cannot\nread; save it as UTF-8 or ANSI text and "
            "try again.\n";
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
  auto endEarly = [&](const std::string& awaited) {
    t.status = 1;
    t.err = ended(awaited);
    return t;
  };

  const auto size = ask("", kSizeRefusal, kSizeRefusal, kSize, INT32_MIN, 20);
  if (!size) return endEarly("the table size");
  const std::int64_t slots = std::max<std::int64_t>(*size, 0);
  const std::string most = std::to_string(slots);
  const auto count =
      ask(kCount, "The number of elements must be a whole number, at most " + most + ".\n",
          "The number of elements must be at most " + most + ": the table has no room for more.\n",
          kCount, INT32_MIN, slots);
  if (!count) return endEarly("the number of elements");
  t.table.assign(static_cast<std::size_t>(slots), -1);
  t.out += kElements;
  for (std::int64_t stored = 0; stored < *count; ++stored) {
    const std::string ordinal = std::to_string(stored + 1) + " of " + std::to_string(*count);
    const auto key = ask("", kKeyRefusal, kKeyRefusal, kKeyAgain, 0, INT32_MAX);
    if (!key) return endEarly("key " + ordinal);
    const std::int64_t home = *key % *size;
    std::vector<bool> tried(static_cast<std::size_t>(slots), false);
    bool hinted = false;
    // The advice that stands: which attempt to answer, and how.
    std::int64_t advisedAt = -1;
    bool advisedQuadratic = false;
    // The next attempt after `after` that finds an empty slot, this way,
    // or -1; and the slot.
    auto emptyAfter = [&](std::int64_t after, bool squared) {
      for (std::int64_t later = after + 1; later <= after + *size; ++later) {
        const std::int64_t to = (home + (squared ? later * later : later)) % *size;
        if (t.table[static_cast<std::size_t>(to)] == -1) return std::pair(later, to);
      }
      return std::pair(std::int64_t{-1}, std::int64_t{0});
    };
    // What to answer after `after`, as the trace says it.
    auto advice = [&](std::int64_t after) {
      auto next = emptyAfter(after, true);
      advisedQuadratic = next.first >= 0;
      if (!advisedQuadratic) next = emptyAfter(after, false);
      advisedAt = next.first;
      std::string said = std::string(advisedQuadratic ? "  " : "  none of them is empty: ") +
                         "answer " + (advisedQuadratic ? "2" : "1") + " at attempt " +
                         std::to_string(next.first) + " to reach the empty slot " +
                         std::to_string(next.second) + "\n";
      const std::int64_t between = next.first - after - 1;
      if (!advisedQuadratic && between == 1) {
        said += "  (attempt " + std::to_string(after + 1) +
                " finds a taken slot whatever the answer)\n";
      } else if (!advisedQuadratic && between > 1) {
        said += "  (attempts " + std::to_string(after + 1) + (between == 2 ? " and " : " to ") +
                std::to_string(next.first - 1) + " find taken slots whatever the answer)\n";
      }
      return said;
    };
    for (std::int64_t attempt = 0;; ++attempt) {
      t.out += kMenu;
      const auto word = take();
      if (!word) return endEarly("an option for key " + ordinal);
      const auto option = numberOf(*word);
      const bool quadratic = option && *option == 2;
      if (!quadratic && !(option && *option == 1)) t.out += kInvalid;
      const std::int64_t slot = (home + (quadratic ? attempt * attempt : attempt)) % *size;
      auto& holder = t.table[static_cast<std::size_t>(slot)];
      const std::string k = std::to_string(*key);
      const std::string n = std::to_string(attempt);
      const std::string s = std::to_string(slot);
      const std::string sizeText = std::to_string(*size);
      ModelAttempt made;
      made.line = "  attempt " + n + (quadratic ? ", quadratic: (" : ", linear: (") + k + " % " +
                  sizeText + " + " + n + (quadratic ? "*" + n : "") + ") % " + sizeText + " = " +
                  s +
                  (holder == -1 ? ": empty, " + k + " stored\n"
                                : ": taken by " + std::to_string(holder) + "\n");
      if (quadratic && !hinted && tried[static_cast<std::size_t>(slot)]) {
        hinted = true;
        made.hint = "  slot " + s + " was tried before: quadratic probing from home slot " +
                    std::to_string(home) + "\n  can reach slots ";
        std::vector<bool> reached(static_cast<std::size_t>(slots), false);
        for (std::int64_t i = 0; i < *size; ++i) {
          reached[static_cast<std::size_t>((home + i * i) % *size)] = true;
        }
        bool first = true;
        for (std::size_t r = 0; r < reached.size(); ++r) {
          if (!reached[r]) continue;
          made.hint += (first ? "" : ", ") + std::to_string(r);
          first = false;
        }
        made.hint += "\n";
        made.hint += advice(attempt);
      } else if (attempt == advisedAt) {
        advisedAt = -1;
        if (quadratic != advisedQuadratic && holder != -1) made.hint += advice(attempt);
      }
      tried[static_cast<std::size_t>(slot)] = true;
      t.attempts.push_back(made);
      if (attempt == 0) t.attemptsOfKey.push_back(0);
      ++t.attemptsOfKey.back();
      if (holder == -1) {
        holder = *key;
        break;
      }
    }
  }
  t.out += kListingHeader;
  for (std::size_t position = 0; position < t.table.size(); ++position) {
    t.out += "\n  Element at position " + std::to_string(position) + ": " +
             std::to_string(t.table[position]);
  }
  return t;
}

}  // namespace dialogue_model

#endif

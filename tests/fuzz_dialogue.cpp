// A libFuzzer target: runs both programs in-process on arbitrary bytes and
// checks every run against a model of the dialogue written apart from it,
// over whole words and with the full attempt count. The model gives the
// exact transcript: standard output, the error line and the status. It also
// knows which answer the dialogue waits for at every read, and so what must
// be on the screen by then: every read must find all of the output before
// that answer written, nothing held back. hashprobe-trace must add only its
// own lines and echoes to that transcript, and tell every attempt as the
// model made it.
//
// The first byte chooses how the input is handed over: whole below 128, else
// at most (byte - 127) bytes per read, so that words are split between reads.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogue.h"
#include "lesson.h"
#include "memory_console.h"
#include "practice.h"
#include "texts.h"
#include "trace.h"

namespace {

void check(bool holds, const char* what) {
  if (!holds) {
    static_cast<void>(std::fprintf(stderr, "broken: %s\n", what));
    std::abort();
  }
}

/*** The model ***/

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

Answers answersOf(std::string_view input) {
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

Transcript model(const Answers& answers) {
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

/*** The checks ***/

// The word that a read served: the first whose ending blank was not yet
// taken. Reads take ever more, so `k` only moves on.
std::size_t wordBeingRead(const Answers& answers, std::size_t taken, std::size_t& k) {
  while (k < answers.words.size() && answers.words[k].end < taken) ++k;
  return k;
}

// hashprobe: every read found all the output that comes before the answer it
// serves, nothing held back.
void checkNothingHeldBack(const MemoryConsole& memory, const Answers& answers,
                          const Transcript& expected) {
  std::size_t cursor = 0;
  for (const MemoryConsole::ReadStart& read : memory.readLog) {
    check(read.taken <= answers.usable, "nothing is read after a Ctrl-Z");
    const std::size_t k = wordBeingRead(answers, read.taken, cursor);
    const std::size_t due = answers.utf16                  ? kSize.size()
                            : k < expected.awaiting.size() ? expected.awaiting[k]
                                                           : expected.out.size();
    check(read.written == due, "every read finds the output before its answer written");
  }
}

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    check(end != std::string_view::npos, "every line of the trace's own ends with a line break");
    lines.push_back(text.substr(0, end + 1));
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// Whether `start`, not empty, is all the input so far and may still tell the
// encoding: the beginning of a byte-order mark but not all of it, or one
// byte that may be half a UTF-16 character without a mark.
bool mayStillTellEncoding(std::string_view start) {
  const std::string_view marks[] = {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  const bool halfCharacter = start.size() == 1 && static_cast<unsigned char>(start[0]) < 0x80;
  return halfCharacter ||
         std::any_of(std::begin(marks), std::end(marks), [start](std::string_view mark) {
           return !start.empty() && start.size() < mark.size() && startsWith(mark, start);
         });
}

// The well-formed UTF-8 character at text[i]: its length, or 0 for none,
// and its code point.
std::size_t decode(std::string_view text, std::size_t i, std::uint32_t* code) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t length = lead < 0x80                    ? 1
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || i + length > text.size()) return 0;
  std::uint32_t point = length == 1 ? lead : lead & (0x7FU >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0U) != 0x80U) return 0;
    point = point << 6 | (next & 0x3FU);
  }
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < least[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
    return 0;
  }
  *code = point;
  return length;
}

// What acts on a terminal or a page rather than showing: C0 and C1
// controls, DEL, bidirectional controls, noncharacters, the characters that
// show as nothing, and the line and paragraph separators.
bool acts(std::uint32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x061C || code == 0x200E ||
         code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069) || (code >= 0xFDD0 && code <= 0xFDEF) ||
         (code & 0xFFFEU) == 0xFFFEU || code == 0x200B || code == 0x2060 || code == 0xFEFF ||
         code == 0x2028 || code == 0x2029;
}

// An answer as the trace echoes it and the page shows it: every byte of what
// acts, or of broken UTF-8, as \xHH; the rest as it is.
std::string shown(std::string_view word) {
  std::string text;
  for (std::size_t i = 0; i < word.size();) {
    std::uint32_t code = 0;
    const std::size_t length = decode(word, i, &code);
    const std::size_t taken = length == 0 ? 1 : length;
    for (std::size_t k = i; k < i + taken; ++k) {
      if (length != 0 && !acts(code)) {
        text += word[k];
      } else {
        constexpr char kHex[] = "0123456789ABCDEF";
        const auto byte = static_cast<unsigned char>(word[k]);
        text += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
      }
    }
    i += taken;
  }
  return text;
}

// Whether `text` is valid UTF-8 and holds nothing that acts but its line breaks.
bool showsNothingThatActs(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t code = 0;
    const std::size_t length = decode(text, i, &code);
    if (length == 0 || (code != '\n' && acts(code))) return false;
    i += length;
  }
  return true;
}

// hashprobe-trace on the same input: with its own lines and its echoes taken
// out, its output is hashprobe's, byte for byte; every attempt line and hint
// is the model's; the summary follows the listing; and every read finds all
// that comes before the answer it serves on the screen, the echo of what is
// taken of that answer included.
void checkTrace(std::string_view input, std::size_t readSize, const Answers& answers,
                const Transcript& expected) {
  MemoryConsole memory;
  memory.input = input;
  memory.readSize = readSize;
  memory.logReads = true;
  const int status = runTrace(memory.console());
  check(status == expected.status, "the trace's status is hashprobe's");
  check(memory.err == asTheTraceSays(expected.err),
        "the trace's error line is hashprobe's, after its own name");
  check(showsNothingThatActs(memory.out), "the trace holds nothing that acts but line breaks");

  const std::string& trace = memory.out;
  const std::string& plain = expected.out;
  const std::size_t takenWords = expected.awaiting.size();
  std::vector<std::size_t> echoStart;  // where in the trace each answer's echo begins
  std::string told;                    // the attempt lines and hints, in order
  std::size_t i = 0;
  std::size_t j = 0;
  for (;;) {
    const std::string_view here = std::string_view(trace).substr(i);
    if ((i == 0 || trace[i - 1] == '\n') && startsWith(here, "  ") &&
        !startsWith(here, "  Element at position ")) {
      const std::string_view line = linesOf(here.substr(0, here.find('\n') + 1)).front();
      if (startsWith(line, "  attempt ") || startsWith(line, "  slot ") ||
          startsWith(line, "  can reach ") || startsWith(line, "  answer ") ||
          startsWith(line, "  none of them ") || startsWith(line, "  (attempt")) {
        told += line;
      }
      i += line.size();
      continue;
    }
    if (echoStart.size() < takenWords && expected.awaiting[echoStart.size()] == j) {
      const std::string echo = shown(answers.words[echoStart.size()].text) + "\n";
      check(startsWith(here, echo), "each answer taken is echoed after its prompt");
      echoStart.push_back(i);
      i += echo.size();
      continue;
    }
    if (j == plain.size()) break;
    // The same text up to the next place where a line of the trace's own or
    // an echo may stand: after a line break, or where an answer is read.
    std::size_t stop = std::min(plain.find('\n', j), plain.size() - 1) + 1;
    if (echoStart.size() < takenWords) stop = std::min(stop, expected.awaiting[echoStart.size()]);
    check(trace.compare(i, stop - j, plain, j, stop - j) == 0,
          "the trace, less its own lines and echoes, is hashprobe's output");
    i += stop - j;
    j = stop;
  }
  check(echoStart.size() == takenWords, "every answer taken is echoed");
  std::string toldByModel;
  for (const ModelAttempt& attempt : expected.attempts) toldByModel += attempt.line + attempt.hint;
  check(told == toldByModel, "every attempt line and hint is the model's");

  std::string_view rest = std::string_view(trace).substr(i);
  std::size_t leftoverLine = 0;
  if (status == 0) {
    check(startsWith(rest, "\n\n"), "the listing is ended, then a blank line, then the summary");
    const std::vector<std::string_view> summary = linesOf(rest.substr(2));
    check(!summary.empty(), "a summary");
    bool loadFactor = false;
    for (const std::string_view line : summary) {
      check(startsWith(line, "  ") && line.size() > 3, "summary lines begin with two blanks");
      loadFactor = loadFactor || line.find("load factor") != std::string_view::npos;
    }
    check(loadFactor, "the summary gives the load factor");
    // The answers left over, when there are any, are counted on a line of
    // their own, and shown on the lines after it, which end the summary.
    const std::size_t leftovers = answers.words.size() - takenWords;
    const std::string counting =
        "  " + std::to_string(leftovers) +
        (leftovers == 1 ? " answer was left over" : " answers were left over");
    std::size_t counted = summary.size();
    for (std::size_t line = 0; line < summary.size(); ++line) {
      if (startsWith(summary[line], counting)) counted = line;
    }
    check((counted < summary.size()) == (leftovers > 0), "a line counts the answers left over");
    for (std::size_t line = counted; line < summary.size(); ++line) {
      leftoverLine += summary[line].size();
      if (line > counted) {
        check(startsWith(summary[line], "    "), "the leftovers follow, indented");
      }
    }
  } else {
    check(rest.empty(), "nothing after the last attempt of a run that stops");
  }

  std::size_t cursor = 0;
  for (const MemoryConsole::ReadStart& read : memory.readLog) {
    check(read.taken <= answers.usable, "the trace reads nothing after a Ctrl-Z");
    const std::size_t k = wordBeingRead(answers, read.taken, cursor);
    std::size_t due = trace.size() - leftoverLine;
    if (answers.utf16) {
      due = kSize.size();
    } else if (k < takenWords) {
      // What the reader has used of the word by then is echoed already; at
      // the start, while what has come may still tell the encoding, it has
      // used nothing.
      const Word& word = answers.words[k];
      const std::size_t start = word.end - word.text.size();
      const std::size_t used = mayStillTellEncoding(input.substr(0, read.taken)) ? 0 : read.taken;
      std::string_view echoed =
          word.text.substr(0, std::min(used - std::min(used, start), word.text.size()));
      // A character that the bytes read so far end inside is held back.
      for (std::size_t back = 1; back <= 3 && back <= echoed.size(); ++back) {
        const auto byte = static_cast<unsigned char>(echoed[echoed.size() - back]);
        if ((byte & 0xC0U) == 0x80U) continue;
        const std::size_t length = byte >= 0xC2 && byte <= 0xDF   ? 2
                                   : byte >= 0xE0 && byte <= 0xEF ? 3
                                   : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                                  : 1;
        if (length > back) echoed.remove_suffix(back);
        break;
      }
      due = echoStart[k] + shown(echoed).size();
    }
    check(read.written == due, "every read finds the trace before its answer written");
  }
}

// Whether `text` is well-formed UTF-8, told apart from the page's own code.
bool isUtf8(std::string_view text) {
  std::uint32_t code = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = decode(text, i, &code);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// The page of the same input: hashprobe's status and error line, valid
// UTF-8 whatever the input, no markup from it, and the attempts that it
// shows: all of a key's, or its first and last ten.
void checkLesson(std::string_view input, std::size_t readSize, const Transcript& expected) {
  MemoryConsole memory;
  memory.input = input;
  memory.readSize = readSize;
  const int status = runLesson(memory.console(), {nullptr, 0, nullptr, false});
  check(status == expected.status, "the page's status is hashprobe's");
  check(memory.err == asTheTraceSays(expected.err),
        "the page's error line is hashprobe's, after the trace's name");
  check(startsWith(memory.out, "<!DOCTYPE html>\n"), "the page begins with its doctype");
  check(isUtf8(memory.out), "the page is valid UTF-8");
  check(showsNothingThatActs(memory.out), "the page holds nothing that acts but line breaks");
  check(memory.out.find("<script") == std::string::npos &&
            memory.out.find("<img") == std::string::npos,
        "no markup from the input");
  const std::size_t attemptsShown =
      std::accumulate(expected.attemptsOfKey.begin(), expected.attemptsOfKey.end(), std::size_t{0},
                      [](std::size_t sum, std::size_t attempts) {
                        return sum + std::min<std::size_t>(attempts, 20);
                      });
  std::size_t marked = 0;
  // An answer may hold these words too, but not their quotes, which it cannot add.
  constexpr std::string_view kAttempt = R"(<li class="attempt" data-attempt=")";
  for (std::size_t at = memory.out.find(kAttempt); at != std::string::npos;
       at = memory.out.find(kAttempt, at + 1)) {
    ++marked;
  }
  check(marked == attemptsShown, "the page shows each key's attempts, or its first and last ten");
}

// Practice, and its page, on the same input, in which every answer after an
// option is taken as a slot: whatever the answers, the run ends as a run
// does, with status 0 and no error line, or 1 and the line that says why,
// and its page is valid UTF-8 with no markup from the input.
void checkPractice(std::string_view input, std::size_t readSize) {
  MemoryConsole memory;
  memory.input = input;
  memory.readSize = readSize;
  const int status = runPractice(memory.console());
  check(status == 0 ? memory.err.empty()
                    : status == 1 && startsWith(memory.err, "hashprobe-trace: ") &&
                          memory.err.back() == '\n',
        "practice ends with status 0, or with 1 and the line that says why");
  MemoryConsole page;
  page.input = input;
  page.readSize = readSize;
  check(runLesson(page.console(), {nullptr, 0, nullptr, true}) == status,
        "the practice page's status is practice's");
  check(page.err == memory.err, "the practice page's error line is practice's");
  check(isUtf8(page.out), "the practice page is valid UTF-8");
  check(showsNothingThatActs(memory.out) && showsNothingThatActs(page.out),
        "practice and its page hold nothing that acts but line breaks");
  check(page.out.find("<script") == std::string::npos && page.out.find("<img") == std::string::npos,
        "no markup from the input on the practice page");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t readSize = data[0] < 128 ? MemoryConsole::kNoLimit : data[0] - 127U;
  MemoryConsole memory;
  memory.input = input;
  memory.readSize = readSize;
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
  checkTrace(input, readSize, answers, expected);
  checkLesson(input, readSize, expected);
  checkPractice(input, readSize);
  return 0;
}

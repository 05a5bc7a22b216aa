// A libFuzzer target: runs hashprobe and hashprobe-trace (its trace, its
// page and practice) in-process on arbitrary bytes and checks every run
// against a model of the dialogue written apart from it (fuzz_model.h),
// over whole words and with the full attempt count. The model gives the
// exact transcript: standard output, the error line and the status. It
// also knows which answer the dialogue waits for at every read, and so
// what must be on the screen by then: every read must find all of
// the output before that answer written, nothing held back. hashprobe-trace
// must add only its own lines and echoes to that transcript, and tell every
// attempt as the model made it.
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

#include "core/dialogue.h"
#include "fuzz_model.h"
#include "memory_console.h"
#include "page/lesson.h"
#include "texts.h"
#include "trace/practice.h"
#include "trace/trace.h"

namespace {

void check(bool holds, const char* what) {
  if (!holds) {
    static_cast<void>(std::fprintf(stderr, "broken: %s\n", what));
    std::abort();
  }
}

using dialogue_model::Answers;
using dialogue_model::answersOf;
using dialogue_model::model;
using dialogue_model::ModelAttempt;
using dialogue_model::Transcript;
using dialogue_model::Word;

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
  const int status = runLesson(memory.console(), {nullptr, 0, 0, nullptr, false, Paper::Letter});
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
  check(runLesson(page.console(), {nullptr, 0, 0, nullptr, true, Paper::Letter}) == status,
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

// hashprobe-trace --html: the lesson page (see lesson.h).
//
// The unit watches the dialogue as the trace does, through the observer, and
// keeps what the page needs in memory of a fixed size: for each key the
// table as its attempts found it, its first and its last attempts, its hint
// and its refused answers. Once the dialogue is over it writes the page
// through the output unit, in one pass, top to bottom.
//
// The page is a skeleton that programs can read as well as people:
//   - each attempt shown is one element with data-attempt (its full number),
//     data-method ("linear" or "quadratic"), data-slot and data-outcome
//     ("taken" or "empty"), in the order of the attempts, and nothing else
//     has data-attempt;
//   - the keys' sections come first, then the sections "final", "summary",
//     "linear-only" and "quadratic-only", none inside another, then
//     "leftovers" when answers were left over; a run whose input ended early
//     has only the keys' sections so far and "ended";
//   - in "final", "linear-only" and "quadratic-only" each slot of the table
//     is one element with data-slot and data-value (the key, or -1).
// Everything that comes from the input is written through putEscaped, so no
// answer and no file name can add markup, and the page stays valid UTF-8.

#include "lesson.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "dialogue.h"
#include "explain.h"
#include "hashtable.h"
#include "output.h"
#include "reader.h"

namespace {

/*** What the page keeps of the run ***/

// Of a key with more attempts than twice this many, the first and the last
// this many are shown.
constexpr std::int64_t kShownAtEachEnd = 10;
constexpr int kRefusalsShown = 5;  // of the refusals at one place, the first this many

struct PageAttempt {
  std::int64_t number;
  Probing probing;
  std::int32_t slot;
  std::int32_t holder;  // the key in the slot, or kEmptySlot: the key was stored there
  bool invalidOption;
  AnswerStart option;  // the answer, when it was an invalid option
};

struct Refusal {
  AnswerStart answer;
  char why[128];  // the dialogue's line, without its line break
};

// refusals[0, min(count, kRefusalsShown)) are the first `count` refusals.
struct Refusals {
  std::int64_t count;
  Refusal first[kRefusalsShown];
};

struct PageKey {
  std::int32_t key;
  std::int32_t slot;                    // where it was stored, once it was
  std::int64_t attempts;                // made for it so far
  std::int32_t before[kTableCapacity];  // the table as its attempts found it
  // The attempts first[0, min(attempts, 10)), and the latest ten, attempt n
  // at latest[n % 10].
  PageAttempt first[kShownAtEachEnd];
  PageAttempt latest[kShownAtEachEnd];
  HintWatch hintWatch;
  std::int64_t hintAttempt;  // the attempt after which the hint was said, once said
  Hint hint;
  Refusals refusals;  // of answers given for this key
};

struct Lesson {
  const Console* console = nullptr;  // the real one, which the page goes to
  const char* source = nullptr;      // the file's name, or null: standard input

  LatestAnswer latestAnswer;

  Refusals setupRefusals = {};  // of sizes and counts
  bool counted = false;
  std::int32_t keyCount = 0;

  // keys[0, begun) were asked for; keys[stored] is being placed while
  // stored < begun.
  PageKey keys[kTableCapacity] = {};
  std::int32_t begun = 0;
  std::int32_t stored = 0;

  bool listed = false;
  std::int32_t table[kTableCapacity] = {};  // the final table, once listed
  AnswerList leftovers;

  char endedLine[256] = {};  // the line that ended the run early, without "hashprobe: "
};

/*** Watching the dialogue ***/

void keepRefusal(Refusals& refusals, const AnswerStart& answer, std::string_view why) {
  if (refusals.count < kRefusalsShown) {
    Refusal& refusal = refusals.first[refusals.count];
    refusal.answer = answer;
    why = why.substr(0, std::min(why.find('\n'), sizeof refusal.why - 1));
    std::copy(why.begin(), why.end(), refusal.why);
    refusal.why[why.size()] = '\0';
  }
  ++refusals.count;
}

void lessonAnswer(void* context, Output& /*output*/, const AnswerPiece& piece) {
  Lesson& lesson = *static_cast<Lesson*>(context);
  keepLatest(lesson.latestAnswer, piece);
  if (lesson.listed && piece.complete) addAnswer(lesson.leftovers, lesson.latestAnswer.start);
}

void lessonRefused(void* context, Output& /*output*/, std::string_view refusal) {
  Lesson& lesson = *static_cast<Lesson*>(context);
  if (!lesson.counted) {
    keepRefusal(lesson.setupRefusals, lesson.latestAnswer.start, refusal);
    return;
  }
  // A refused key: the key asked for next is the one it was given for.
  lesson.begun = std::max(lesson.begun, lesson.stored + 1);
  keepRefusal(lesson.keys[lesson.stored].refusals, lesson.latestAnswer.start, refusal);
}

void lessonCounted(void* context, Output& /*output*/, std::int32_t keys) {
  Lesson& lesson = *static_cast<Lesson*>(context);
  lesson.counted = true;
  lesson.keyCount = keys;
}

void lessonAttempted(void* context, Output& /*output*/, const Attempt& attempt) {
  Lesson& lesson = *static_cast<Lesson*>(context);
  PageKey& key = lesson.keys[lesson.stored];
  lesson.begun = std::max(lesson.begun, lesson.stored + 1);
  if (key.attempts == 0) {
    key.key = attempt.key;
    std::copy_n(attempt.slots, tsize, key.before);
  }
  const std::int64_t number = key.attempts++;
  const PageAttempt made{number,
                         attempt.probing,
                         attempt.slot,
                         attempt.slots[attempt.slot],
                         attempt.invalidOption,
                         attempt.invalidOption ? lesson.latestAnswer.start : AnswerStart{}};
  if (number < kShownAtEachEnd) key.first[number] = made;
  key.latest[number % kShownAtEachEnd] = made;
  if (hintIsDue(key.hintWatch, attempt)) {
    key.hintAttempt = number;
    key.hint = hintFor(attempt, number);
  }
}

void lessonStored(void* context, Output& /*output*/, const std::int32_t* /*slots*/,
                  std::int32_t slot) {
  Lesson& lesson = *static_cast<Lesson*>(context);
  lesson.keys[lesson.stored++].slot = slot;
}

void lessonListed(void* context, Output& /*output*/, Reader& reader, const std::int32_t* slots) {
  Lesson& lesson = *static_cast<Lesson*>(context);
  lesson.listed = true;
  std::copy_n(slots, std::max(tsize, 0), lesson.table);
  while (skipAnswer(reader)) {
  }
}

// The dialogue's own text goes nowhere; reads and reports are the real
// console's. The line that ends a run early is kept for the page too.
struct QuietConsole {
  Lesson* lesson;

  static std::size_t read(void* context, char* buffer, std::size_t size, int* error) {
    const Console& real = *static_cast<QuietConsole*>(context)->lesson->console;
    return real.read(real.context, buffer, size, error);
  }
  static bool write(void* /*context*/, const char* /*bytes*/, std::size_t /*size*/) { return true; }
  static void report(void* context, const char* line) {
    Lesson& lesson = *static_cast<QuietConsole*>(context)->lesson;
    std::string_view said(line);
    constexpr std::string_view kName = "hashprobe: ";
    if (said.substr(0, kName.size()) == kName) said.remove_prefix(kName.size());
    said = said.substr(0, std::min(said.find('\n'), sizeof lesson.endedLine - 1));
    std::copy(said.begin(), said.end(), lesson.endedLine);
    lesson.endedLine[said.size()] = '\0';
    lesson.console->report(lesson.console->context, line);
  }
};

/*** Writing HTML ***/

// The length of the well-formed UTF-8 character that starts `text`, or 0.
std::size_t utf8Length(std::string_view text) {
  const auto byte = [&text](std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0U;
  };
  const auto inRange = [](unsigned value, unsigned low, unsigned high) {
    return value >= low && value <= high;
  };
  const unsigned lead = byte(0);
  if (inRange(lead, 0xC2, 0xDF)) return inRange(byte(1), 0x80, 0xBF) ? 2 : 0;
  if (inRange(lead, 0xE0, 0xEF)) {
    const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    return inRange(byte(1), low, high) && inRange(byte(2), 0x80, 0xBF) ? 3 : 0;
  }
  if (inRange(lead, 0xF0, 0xF4)) {
    const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    return inRange(byte(1), low, high) && inRange(byte(2), 0x80, 0xBF) &&
                   inRange(byte(3), 0x80, 0xBF)
               ? 4
               : 0;
  }
  return 0;
}

// A byte as the text trace shows one that is not printable: \xHH.
void putByteCode(Output& output, unsigned char byte) {
  char code[kMostShownPerByte];
  const char* const end = ::putByteCode(code, byte);
  put(output, {code, static_cast<std::size_t>(end - code)});
}

}  // namespace

void putEscaped(Output& output, std::string_view text) {
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (byte >= 0x80) {
      length = std::max<std::size_t>(utf8Length(text), 1);
      if (length > 1) {
        put(output, text.substr(0, length));
      } else {
        putByteCode(output, byte);
      }
    } else if (byte < 0x20 || byte == 0x7F) {
      putByteCode(output, byte);
    } else if (byte == '&') {
      put(output, "&amp;");
    } else if (byte == '<') {
      put(output, "&lt;");
    } else if (byte == '>') {
      put(output, "&gt;");
    } else if (byte == '"') {
      put(output, "&quot;");
    } else if (byte == '\'') {
      put(output, "&#39;");
    } else {
      put(output, text.substr(0, 1));
    }
    text.remove_prefix(length);
  }
}

namespace {

void putNumber(Output& output, std::int64_t number) {
  char text[24];
  const int length = std::snprintf(text, sizeof text, "%lld", static_cast<long long>(number));
  put(output, {text, static_cast<std::size_t>(length)});
}

// An answer as a list shows it: cut, escaped, in <code>.
void putAnswer(Output& output, const AnswerStart& answer) {
  const Cut cut = cutOf(answer);
  put(output, "<code>");
  putEscaped(output, {answer.bytes, cut.length});
  if (cut.shortened) put(output, "...");
  put(output, "</code>");
}

void putRefusals(Output& output, const Refusals& refusals) {
  if (refusals.count == 0) return;
  put(output, "<ul class=\"refused\">\n");
  for (std::int64_t i = 0; i < std::min<std::int64_t>(refusals.count, kRefusalsShown); ++i) {
    const Refusal& refusal = refusals.first[i];
    put(output, "<li><span class=\"mark\">&#x2716;</span> refused: ");
    putAnswer(output, refusal.answer);
    put(output, ", taken as no answer: ");
    putEscaped(output, refusal.why);
    put(output, "</li>\n");
  }
  if (refusals.count > kRefusalsShown) {
    put(output, "<li>and ");
    putNumber(output, refusals.count - kRefusalsShown);
    put(output, " more refused</li>\n");
  }
  put(output, "</ul>\n");
}

/*** Tables drawn as boxes ***/

// What a drawing of the table marks.
struct Marks {
  std::int32_t probed = -1;  // the slot an attempt reached
  bool probedEmpty = false;
  SlotSet reach = 0;  // the slots that quadratic probing can reach
  std::int32_t linearStop = -1;
  std::int32_t quadraticStop = -1;
  bool skeleton = false;  // each slot carries data-slot and data-value
};

void putSlotClasses(Output& output, std::int32_t slot, bool empty, const Marks& marks) {
  put(output, "<div class=\"slot");
  if (empty) put(output, " empty");
  if (slot == marks.probed) put(output, marks.probedEmpty ? " probe found-empty" : " probe taken");
  if ((marks.reach >> slot & 1U) != 0) put(output, " reach");
  if (slot == marks.linearStop || slot == marks.quadraticStop) put(output, " stop");
  put(output, "\"");
}

// The marks under a slot's key: each says in a word what its colour or its
// border says, so that a page printed in black and white says it too.
void putSlotTags(Output& output, std::int32_t slot, const Marks& marks) {
  if (slot == marks.probed) {
    put(output, marks.probedEmpty ? R"(<span class="tag">&#x2714; empty</span>)"
                                  : R"(<span class="tag">&#x2716; taken</span>)");
  }
  if ((marks.reach >> slot & 1U) != 0) put(output, R"(<span class="tag">&#x25C7; reach</span>)");
  if (slot == marks.linearStop) put(output, R"(<span class="tag">L stops</span>)");
  if (slot == marks.quadraticStop) put(output, R"(<span class="tag">Q stops</span>)");
}

void drawTable(Output& output, const std::int32_t* table, const Marks& marks) {
  put(output, R"(<div class="slots">)");
  for (std::int32_t slot = 0; slot < tsize; ++slot) {
    const bool empty = table[slot] == kEmptySlot;
    putSlotClasses(output, slot, empty, marks);
    if (marks.skeleton) {
      put(output, R"( data-slot=")");
      putNumber(output, slot);
      put(output, R"(" data-value=")");
      putNumber(output, table[slot]);
      put(output, "\"");
    }
    put(output, R"(><span class="index">)");
    putNumber(output, slot);
    put(output, R"(</span><span class="value">)");
    if (empty) {
      put(output, R"(&#x2014;<span class="word"> empty</span>)");
    } else {
      putNumber(output, table[slot]);
    }
    put(output, "</span>");
    putSlotTags(output, slot, marks);
    put(output, "</div>");
  }
  put(output, "</div>\n");
}

/*** The page ***/

constexpr std::string_view kStyle = R"(<style>
body { font: 16px/1.45 system-ui, sans-serif; margin: 0 auto; max-width: 1200px;
       padding: 1em 1.5em; color: #111; background: #fff; }
h1 { font-size: 1.5em; margin: 0 0 .3em; }
h2 { font-size: 1.2em; margin: 1.4em 0 .4em; border-bottom: 1px solid #999; }
h3 { font-size: 1em; margin: 1em 0 .2em; }
code { font-family: ui-monospace, monospace; }
dl.facts { display: grid; grid-template-columns: max-content auto; gap: .1em 1em; }
dl.facts dt { font-weight: bold; }
dl.facts dd { margin: 0; }
.legend { font-size: .9em; color: #333; }
ol.attempts { list-style: none; padding: 0; margin: 0; }
ol.attempts > li { margin: .6em 0 .9em; }
ol.attempts p { margin: 0 0 .25em; }
.between, .hint p { font-style: italic; }
.slots { display: flex; flex-wrap: wrap; gap: 4px; }
.slot { box-sizing: border-box; min-width: 3.2em; padding: 2px 4px; border: 1px solid #666;
        border-radius: 3px; text-align: center; font-family: ui-monospace, monospace;
        display: flex; flex-direction: column; background: #fff; }
.slot .index { font-size: .7em; color: #555; }
.slot .value { font-size: 1em; }
.slot .word { position: absolute; left: -9999px; }
.slot.empty .value { color: #777; }
.slot .tag { font-size: .7em; font-family: system-ui, sans-serif; font-weight: bold; }
.slot.probe { border-width: 3px; }
.slot.taken { background: #fde2e2; border-color: #b00020; }
.slot.found-empty { background: #dff5e1; border-color: #1b7f2a; }
.slot.reach { outline: 2px dashed #1f4fb5; outline-offset: 1px; }
.slot.stop { border-style: double; border-width: 4px; }
.refused { margin: .2em 0; padding-left: 1.2em; color: #7a0015; }
.invalid { color: #7a0015; }
.comparison { display: flex; flex-wrap: wrap; gap: 1.5em; align-items: flex-start; }
.comparison > * { flex: 1 1 22em; margin: 0; }
#summary p, .comparison p, .comparison ul { margin: .15em 0; }
figure figcaption, .comparison h2 { font-weight: bold; font-size: 1.1em; margin: 1.4em 0 .4em; }
@media print {
  body { font-size: 10pt; max-width: none; padding: 0; }
  .slots { gap: 2px; }
  .slot { min-width: 2em; padding: 1px 2px; }
  .slot.taken, .slot.found-empty { background: #fff; }
  .slot.reach { outline-color: #000; }
  section.key { break-inside: avoid-page; }
  ol.attempts > li { break-inside: avoid; }
}
</style>
)";

void writeHead(Output& output, const Lesson& lesson) {
  put(output, "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n");
  put(output, "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
  put(output, "<title>hashprobe-trace: ");
  putEscaped(output, lesson.source != nullptr ? lesson.source : "standard input");
  put(output, "</title>\n");
  put(output, kStyle);
  put(output, "</head>\n<body>\n<header>\n<h1>Open addressing, one probe at a time</h1>\n");
  put(output, "<dl class=\"facts\">\n<dt>Answers</dt><dd>");
  if (lesson.source != nullptr) {
    put(output, "<code>");
    putEscaped(output, lesson.source);
    put(output, "</code>");
  } else {
    put(output, "standard input");
  }
  put(output, "</dd>\n<dt>Table size</dt><dd>");
  if (lesson.counted) {
    putNumber(output, tsize);
    put(output, tsize == 1 ? " slot" : " slots");
  } else {
    put(output, "not given");
  }
  put(output, "</dd>\n<dt>Keys</dt><dd>");
  if (lesson.begun == 0) put(output, lesson.counted ? "none" : "not given");
  std::int64_t attempts = 0;
  for (std::int32_t i = 0; i < lesson.begun; ++i) {
    if (i > 0) put(output, ", ");
    const PageKey& key = lesson.keys[i];
    if (key.attempts > 0) {
      putNumber(output, key.key);
    } else {
      put(output, "(not given)");
    }
    attempts += key.attempts;
  }
  put(output, "</dd>\n<dt>Attempts</dt><dd>");
  putNumber(output, attempts);
  put(output, "</dd>\n</dl>\n");
  putRefusals(output, lesson.setupRefusals);
  put(output,
      "<p class=\"legend\">Each attempt shows the table as the attempt found it: "
      "&#x2716; taken, or &#x2714; empty, where the key is then stored; &#x2014; marks an "
      "empty slot, &#x25C7; a slot that quadratic probing can reach from the key&#39;s home "
      "slot.</p>\n</header>\n<main>\n");
}

void writeAttempt(Output& output, const PageKey& key, const PageAttempt& attempt) {
  const bool empty = attempt.holder == kEmptySlot;
  put(output, R"(<li class="attempt" data-attempt=")");
  putNumber(output, attempt.number);
  put(output, attempt.probing == Probing::Linear ? R"(" data-method="linear")"
                                                 : R"(" data-method="quadratic")");
  put(output, " data-slot=\"");
  putNumber(output, attempt.slot);
  put(output, empty ? "\" data-outcome=\"empty\">\n<p>" : "\" data-outcome=\"taken\">\n<p>");
  if (attempt.invalidOption) {
    put(output, "<span class=\"invalid\">answer ");
    putAnswer(output, attempt.option);
    put(output, ": invalid option, taken as linear.</span> ");
  }
  char text[kLongestAttemptText];
  const char* const end =
      putAttemptText(text, key.key, attempt.number, attempt.probing, attempt.slot, attempt.holder);
  put(output, "<code class=\"arithmetic\">");
  putEscaped(output, {text, static_cast<std::size_t>(end - text)});
  put(output, "</code></p>\n");
  Marks marks;
  marks.probed = attempt.slot;
  marks.probedEmpty = empty;
  drawTable(output, key.before, marks);
  put(output, "</li>\n");
}

void writeHint(Output& output, const PageKey& key) {
  const Hint& hint = key.hint;
  put(output, "<li class=\"hint\">\n<p>Slot ");
  putNumber(output, hint.slot);
  put(output, " was tried before: quadratic probing from home slot ");
  putNumber(output, hint.home);
  put(output, " can reach slots ");
  bool first = true;
  for (std::int32_t slot = 0; slot < tsize; ++slot) {
    if ((hint.reach >> slot & 1U) == 0) continue;
    if (!first) put(output, ", ");
    first = false;
    putNumber(output, slot);
  }
  if (hint.quadratic.attempt >= 0) {
    put(output, "; the next quadratic attempt to reach an empty one is attempt ");
    putNumber(output, hint.quadratic.attempt);
    put(output, ": slot ");
    putNumber(output, hint.quadratic.slot);
  } else {
    put(output,
        "; none of them is empty: answer 1 to probe linearly (the next linear attempt "
        "to reach an empty slot is attempt ");
    putNumber(output, hint.linear.attempt);
    put(output, ": slot ");
    putNumber(output, hint.linear.slot);
    put(output, ")");
  }
  put(output, ".</p>\n");
  Marks marks;
  marks.reach = hint.reach;
  drawTable(output, key.before, marks);
  put(output, "</li>\n");
}

void writeKey(Output& output, const Lesson& lesson, std::int32_t index) {
  const PageKey& key = lesson.keys[index];
  put(output, R"(<section class="key" id="key-)");
  putNumber(output, index + 1);
  put(output, "\">\n<h2>");
  if (key.attempts > 0) {
    put(output, "Key ");
    putNumber(output, key.key);
  } else {
    put(output, "The key");
  }
  put(output, " <small>(key ");
  putNumber(output, index + 1);
  put(output, " of ");
  putNumber(output, lesson.keyCount);
  put(output, ")</small></h2>\n");
  putRefusals(output, key.refusals);
  if (key.attempts == 0) {
    put(output, "</section>\n");
    return;
  }
  put(output, "<p>Home slot: ");
  putNumber(output, key.key);
  put(output, " % ");
  putNumber(output, tsize);
  put(output, " = ");
  putNumber(output, hasht(key.key));
  put(output, "</p>\n<ol class=\"attempts\">\n");
  const bool elided = key.attempts > 2 * kShownAtEachEnd;
  const std::int64_t lastStart = elided ? key.attempts - kShownAtEachEnd : kShownAtEachEnd;
  // The hint follows the attempt it was said after, or, when that attempt
  // is not shown, stands in the place of those not shown.
  const bool hinted = key.hintWatch.said;
  const auto writeShown = [&](const PageAttempt& attempt) {
    writeAttempt(output, key, attempt);
    if (hinted && key.hintAttempt == attempt.number) writeHint(output, key);
  };
  for (std::int64_t n = 0; n < std::min(key.attempts, kShownAtEachEnd); ++n) {
    writeShown(key.first[n]);
  }
  if (elided) {
    put(output, "<li class=\"between\">&#x2026; ");
    putNumber(output, key.attempts - 2 * kShownAtEachEnd);
    put(output, " more attempts, not shown here &#x2026;</li>\n");
    if (hinted && key.hintAttempt >= kShownAtEachEnd && key.hintAttempt < lastStart) {
      writeHint(output, key);
    }
  }
  for (std::int64_t n = std::max(kShownAtEachEnd, lastStart); n < key.attempts; ++n) {
    writeShown(key.latest[n % kShownAtEachEnd]);
  }
  put(output, "</ol>\n");
  if (index < lesson.stored) {
    put(output, "<p>Stored in slot ");
    putNumber(output, key.slot);
    if (key.attempts == 1) {
      put(output, " at its first attempt.</p>\n");
    } else {
      put(output, " after ");
      putNumber(output, key.attempts);
      put(output, " attempts.</p>\n");
    }
  }
  put(output, "</section>\n");
}

void writeSearch(Output& output, const char* way, const SearchStop& stop) {
  put(output, "<p><code>");
  put(output, way);
  if (stop.found) {
    put(output, " search: found in slot ");
    putNumber(output, stop.slot);
  } else if (stop.slot >= 0) {
    put(output, " search: not found, stops at empty slot ");
    putNumber(output, stop.slot);
  } else {
    put(output, " search: not found, gives up");
  }
  put(output, " after ");
  putNumber(output, stop.probes);
  put(output, stop.probes == 1 ? " probe</code></p>\n" : " probes</code></p>\n");
}

void writeSummary(Output& output, const Lesson& lesson) {
  put(output, "<section id=\"final\">\n<h2>The table</h2>\n");
  Marks skeleton;
  skeleton.skeleton = true;
  drawTable(output, lesson.table, skeleton);
  put(output, "</section>\n<section id=\"summary\">\n<h2>Searching the finished table</h2>\n");
  put(output,
      "<p class=\"legend\">Where a later search for each key stops when it probes only "
      "linearly (L) or only quadratically (Q) from its home slot.</p>\n");
  std::int64_t attempts = 0;
  for (std::int32_t i = 0; i < lesson.stored; ++i) {
    const PageKey& key = lesson.keys[i];
    attempts += key.attempts;
    const SearchStop linear = searchStop(key.key, Probing::Linear, lesson.table);
    const SearchStop quadratic = searchStop(key.key, Probing::Quadratic, lesson.table);
    put(output, "<h3>Key ");
    putNumber(output, key.key);
    put(output, ", in slot ");
    putNumber(output, key.slot);
    put(output, "</h3>\n");
    writeSearch(output, "linear", linear);
    writeSearch(output, "quadratic", quadratic);
    Marks marks;
    marks.linearStop = linear.slot;
    marks.quadraticStop = quadratic.slot;
    drawTable(output, lesson.table, marks);
  }
  put(output, "<p>");
  putNumber(output, attempts);
  put(output, attempts == 1 ? " attempt in all, " : " attempts in all, ");
  putNumber(output, attempts - lesson.stored);
  put(output, " of them found their slot taken.</p>\n<p>");
  if (tsize > 0) {
    const std::int64_t hundredths = loadFactorHundredths(lesson.stored);
    char text[64];
    const int length = std::snprintf(text, sizeof text, "Load factor %d/%d = %lld.%02lld",
                                     static_cast<int>(lesson.stored), static_cast<int>(tsize),
                                     static_cast<long long>(hundredths / 100),
                                     static_cast<long long>(hundredths % 100));
    put(output, {text, static_cast<std::size_t>(length)});
  } else {
    put(output, "Load factor: none, the table has no slots");
  }
  put(output, "</p>\n</section>\n");
}

// The line above a table's list of keys, and the list's start when it has any.
void putAttemptsInAll(Output& output, std::int64_t attempts, std::int32_t keys) {
  putNumber(output, attempts);
  put(output, attempts == 1 ? " attempt in all" : " attempts in all");
  put(output, keys > 0 ? ":</p>\n<ul>\n" : ".</p>\n");
}

// One key of a table's list: "7: slot 2, after 1 attempt".
void putPlacement(Output& output, std::int32_t key, std::int32_t slot, std::int64_t attempts) {
  put(output, "<li>");
  putNumber(output, key);
  put(output, ": slot ");
  putNumber(output, slot);
  put(output, ", after ");
  putNumber(output, attempts);
  put(output, attempts == 1 ? " attempt</li>\n" : " attempts</li>\n");
}

// The same keys, in the same order, each in the first empty slot that its
// attempts 0 to tsize - 1 reach, probing one way only.
void writeOneWay(Output& output, const Lesson& lesson, Probing probing) {
  // Placed first, so that the table can be drawn above the list of keys,
  // level with the others: placedIn[i] is the slot of key i, or -1 when it
  // was left out, and attemptsOf[i] the attempts it took.
  std::int32_t table[kTableCapacity];
  std::fill(table, table + std::max(tsize, 0), kEmptySlot);
  std::int32_t placedIn[kTableCapacity];
  std::int32_t attemptsOf[kTableCapacity];
  std::int64_t attempts = 0;
  for (std::int32_t i = 0; i < lesson.stored; ++i) {
    const std::int32_t key = lesson.keys[i].key;
    std::int32_t attempt = 0;
    while (attempt < tsize && table[slotOfAttempt(key, attempt, probing)] != kEmptySlot) ++attempt;
    placedIn[i] = attempt < tsize ? slotOfAttempt(key, attempt, probing) : -1;
    attemptsOf[i] = std::min(attempt + 1, tsize);
    attempts += attemptsOf[i];
    if (placedIn[i] >= 0) table[placedIn[i]] = key;
  }
  put(output, probing == Probing::Linear
                  ? "<section id=\"linear-only\">\n<h2>Linear probing only</h2>\n"
                  : "<section id=\"quadratic-only\">\n<h2>Quadratic probing only</h2>\n");
  Marks skeleton;
  skeleton.skeleton = true;
  drawTable(output, table, skeleton);
  put(output, "<p>");
  putAttemptsInAll(output, attempts, lesson.stored);
  for (std::int32_t i = 0; i < lesson.stored; ++i) {
    if (placedIn[i] >= 0) {
      putPlacement(output, lesson.keys[i].key, placedIn[i], attemptsOf[i]);
    } else {
      put(output, "<li>");
      putNumber(output, lesson.keys[i].key);
      put(output, ": <strong>left out</strong>: its ");
      putNumber(output, tsize);
      put(output, " quadratic attempts reach only taken slots</li>\n");
    }
  }
  put(output, lesson.stored > 0 ? "</ul>\n</section>\n" : "</section>\n");
}

void writeComparison(Output& output, const Lesson& lesson) {
  put(output, "<div class=\"comparison\">\n<figure>\n<figcaption>Your table</figcaption>\n");
  drawTable(output, lesson.table, Marks{});
  std::int64_t attempts = 0;
  for (std::int32_t i = 0; i < lesson.stored; ++i) attempts += lesson.keys[i].attempts;
  put(output, "<p>");
  putAttemptsInAll(output, attempts, lesson.stored);
  for (std::int32_t i = 0; i < lesson.stored; ++i) {
    const PageKey& key = lesson.keys[i];
    putPlacement(output, key.key, key.slot, key.attempts);
  }
  put(output, lesson.stored > 0 ? "</ul>\n</figure>\n" : "</figure>\n");
  writeOneWay(output, lesson, Probing::Linear);
  writeOneWay(output, lesson, Probing::Quadratic);
  put(output, "</div>\n");
}

void writeLeftovers(Output& output, const Lesson& lesson) {
  put(output, "<section id=\"leftovers\">\n<h2>Answers left over</h2>\n<p>");
  const AnswerList& leftovers = lesson.leftovers;
  putNumber(output, leftovers.count);
  put(output, leftovers.count == 1 ? " answer was" : " answers were");
  put(output, " left over after the table was complete");
  put(output, leftovers.count > kAnswersListed ? ", the first three: " : ": ");
  for (std::int64_t i = 0; i < std::min(leftovers.count, kAnswersListed); ++i) {
    if (i > 0) put(output, " ");
    putAnswer(output, leftovers.first[i]);
  }
  put(output, ".</p>\n</section>\n");
}

void writePage(Output& output, const Lesson& lesson) {
  writeHead(output, lesson);
  for (std::int32_t i = 0; i < lesson.begun; ++i) writeKey(output, lesson, i);
  if (lesson.listed) {
    writeSummary(output, lesson);
    writeComparison(output, lesson);
    if (lesson.leftovers.count > 0) writeLeftovers(output, lesson);
  } else {
    put(output, "<section id=\"ended\">\n<h2>The run ended early</h2>\n<p>");
    putEscaped(output, lesson.endedLine);
    put(output, "</p>\n</section>\n");
  }
  put(output, "</main>\n</body>\n</html>\n");
}

}  // namespace

int runLesson(const Console& console, const char* source) {
  static Lesson lesson;  // kept off the stack, like the buffers, for one run at a time
  lesson = Lesson{};
  lesson.console = &console;
  lesson.source = source;
  QuietConsole quiet{&lesson};
  const Console dialogueConsole{&quiet, QuietConsole::read, QuietConsole::write,
                                QuietConsole::report, false};
  const Observer observer{&lesson,       {&lesson, lessonAnswer}, lessonRefused,
                          lessonCounted, lessonAttempted,         lessonStored,
                          lessonListed};
  const int status = runDialogue(dialogueConsole, &observer);

  Output output(console);
  writePage(output, lesson);
  flushOutput(output);
  if (output.failed) {
    console.report(console.context, "hashprobe: the output could not be written.\n");
    return 1;
  }
  return status;
}

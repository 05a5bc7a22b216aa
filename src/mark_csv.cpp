// hashprobe-mark --csv (see mark_csv.h).

#include "mark_csv.h"

#include <cstddef>
#include <cstdint>

#include "explain.h"
#include "shown.h"

namespace {

// A field's text, shown by the rule, with the ' that keeps a spreadsheet
// from taking it as a formula, quoted when it must be.
void putField(Output& output, std::string_view text, bool first = false) {
  if (!first) put(output, ",");
  const bool formula = !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' ||
                                         text[0] == '@' || text[0] == '\t' || text[0] == '\r');
  const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos;
  if (quoted) put(output, "\"");
  if (formula) put(output, "'");
  while (!text.empty()) {
    const std::size_t quote = std::min(text.find('"'), text.size());
    put(output, text.substr(0, quote));
    if (quote < text.size()) put(output, "\"\"");
    text.remove_prefix(std::min(quote + 1, text.size()));
  }
  if (quoted) put(output, "\"");
}

// Text from outside the program, as the rule shows it: a field shown whole,
// so that its first byte is the one that decides whether it is a formula,
// or its first KiB.
void putShownField(Output& output, std::string_view text, bool first = false) {
  constexpr std::size_t kMost = 1024;
  char shown[kMostShownPerByte * kMost + kCutMarker.size()];
  const char* const end = formatShownCut(shown, text, kMost);
  putField(output, {shown, static_cast<std::size_t>(end - shown)}, first);
}

void putNumberField(Output& output, std::int64_t number) {
  put(output, ",");
  putNumber(output, number);
}

}  // namespace

void writeCsvHeader(Output& output) {
  put(output,
      "file,student,exercise,method,slots_right,slots,keys_right,keys,table_right,table_slots,"
      "status,feedback\r\n");
}

void writeCsvRow(Output& output, std::string_view file, const SheetMark& mark) {
  putShownField(output, file, true);
  putShownField(output, {mark.student, mark.studentLength});
  const bool marked = mark.status == SheetMark::Status::Marked;
  if (marked || mark.exercise > 0) {
    putNumberField(output, mark.exercise);
    putField(output, methodName(mark.method));
  } else {
    put(output, ",,");
  }
  if (marked) {
    putNumberField(output, mark.slotsRight);
    putNumberField(output, mark.slots);
    putNumberField(output, mark.keysRight);
    putNumberField(output, mark.keys);
    putNumberField(output, mark.tableRight);
    putNumberField(output, mark.tableSlots);
  } else {
    put(output, ",,,,,,");
  }
  putField(output, statusOf(mark).text());
  // The mistakes said, one after another, "; " between them.
  char feedback[kMistakesKept * 200 + 64];
  std::size_t used = 0;
  const auto add = [&feedback, &used](std::string_view text) {
    text = text.substr(0, sizeof feedback - used);
    std::copy(text.begin(), text.end(), feedback + used);
    used += text.size();
  };
  const auto kept = marked ? std::min(mark.mistakes, static_cast<std::int64_t>(kMistakesKept)) : 0;
  for (std::int64_t i = 0; i < kept; ++i) {
    if (i > 0) add("; ");
    add(mark.said[i].text());
  }
  if (marked && mark.mistakes > kept) {
    add("; and ");
    add(plural(mark.mistakes - kept, "mistake", "mistakes").text());
    add(" more");
  }
  putField(output, {feedback, used});
  put(output, "\r\n");
}

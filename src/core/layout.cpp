// hashprobe: text laid out for a console (see core/layout.h).

#include "core/layout.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "core/hashtable.h"

/*** Lines ***/

TextLine& TextLine::operator<<(std::string_view text) {
  put(output_, text);
  // Most pieces hold no line break, and find() tells that at memchr's speed,
  // where rfind() walks back byte by byte. Practice writes a line of pieces
  // at every slot question: callgrind counts 767.6 M instructions for
  // practice on bench/'s reference stream with its slots so, 855.3 M with
  // rfind() alone.
  if (text.find('\n') == std::string_view::npos) {
    column_ += text.size();
  } else {
    column_ = text.size() - text.rfind('\n') - 1;
    lines_ += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  }
  return *this;
}

TextLine& TextLine::operator<<(std::int64_t number) {
  char digits[kLongestNumber];
  return *this << std::string_view(digits,
                                   static_cast<std::size_t>(formatNumber(digits, number) - digits));
}

/*** Lists ***/

void ListOnLine::add(std::string_view item) {
  if (first_) {
    first_ = false;
  } else {
    const std::string_view mark = separator_.substr(0, separator_.find_last_not_of(' ') + 1);
    if (line_.column() + separator_.size() + item.size() > kWidth) {
      line_ << mark << "\n" << indent_;
    } else {
      line_ << separator_;
    }
  }
  line_ << item;
}

void ListOnLine::add(std::int64_t number) {
  char digits[kLongestNumber];
  add(std::string_view(digits, static_cast<std::size_t>(formatNumber(digits, number) - digits)));
}

void ListOnLine::add(const AnswerStart& answer) {
  char shown[kLongestShown];
  add(std::string_view(shown, static_cast<std::size_t>(formatCut(shown, answer) - shown)));
}

std::int64_t ListOnLine::addListed(const AnswerList& answers) {
  const std::int64_t listed = listedCount(answers);
  for (std::int64_t i = 0; i < listed; ++i) add(answers.first[i]);
  return listed;
}

namespace {

// The parts one after the other in `joined`, as many bytes of them as it holds.
std::string_view joinParts(char (&joined)[kWrappedMost],
                           std::initializer_list<std::string_view> text) {
  std::size_t used = 0;
  for (std::string_view part : text) {
    part = part.substr(0, sizeof joined - used);
    std::copy(part.begin(), part.end(), joined + used);
    used += part.size();
  }
  return {joined, used};
}

// Where a line of `text` with `room` columns ends: all of it when it fits,
// or at the blank after the last clause that fits, or at the last blank
// that fits, or, so that no word is broken, at the first blank.
std::size_t lineEnd(std::string_view text, std::size_t room) {
  if (text.size() <= room) return text.size();
  std::size_t clause = 0;
  std::size_t blank = 0;
  for (std::size_t at = 1; at <= room; ++at) {
    if (text[at] != ' ') continue;
    blank = at;
    if (std::string_view(";:,").find(text[at - 1]) != std::string_view::npos) clause = at;
  }
  if (clause > 0) return clause;
  return blank > 0 ? blank : std::min(text.find(' '), text.size());
}

}  // namespace

std::size_t putWrapped(Output& output, std::string_view opening,
                       std::initializer_list<std::string_view> text, std::string_view indent) {
  char joined[kWrappedMost];
  TextLine line(output);
  line << opening;
  ListOnLine words(line, " ", indent);
  for (std::string_view rest = joinParts(joined, text); !rest.empty();) {
    const std::size_t blank = std::min(rest.find(' '), rest.size());
    if (blank > 0) words.add(rest.substr(0, blank));
    rest.remove_prefix(std::min(blank + 1, rest.size()));
  }
  line << "\n";
  return line.lines();
}

std::size_t putBrokenAtClauses(Output& output, std::string_view opening,
                               std::initializer_list<std::string_view> text,
                               std::string_view indent) {
  TextLine line(output);
  line << opening;
  const std::size_t size =
      std::accumulate(text.begin(), text.end(), std::size_t{0},
                      [](std::size_t sum, std::string_view part) { return sum + part.size(); });
  // As nearly every verdict does, the text fits its line: put as it is.
  if (line.column() + size <= kWidth) {
    for (const std::string_view part : text) line << part;
    line << "\n";
    return line.lines();
  }
  char joined[kWrappedMost];
  for (std::string_view rest = joinParts(joined, text);;) {
    const std::size_t end = lineEnd(rest, kWidth - std::min(line.column(), kWidth));
    line << rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (rest.empty()) break;
    line << "\n" << indent;
  }
  line << "\n";
  return line.lines();
}

/*** The picture of the table ***/

namespace {

std::size_t digitsOf(std::int32_t number) {
  std::size_t digits = 1;
  for (; number >= 10; number /= 10) ++digits;
  return digits;
}

}  // namespace

// Put together where it goes, a byte at a time, as the trace of a long run
// of operations draws one after nearly every operation.
std::size_t drawTablePicture(Output& output, const std::int32_t* slots) {
  std::size_t width = 3;
  for (std::int32_t slot = 0; slot < tsize; ++slot) {
    if (slots[slot] >= 0) width = std::max(width, digitsOf(slots[slot]));
  }
  const std::int32_t perRow = width <= 3 ? 10 : 5;
  // Each slot takes at most 3 + 2 + 1 + width bytes and each row 7 more.
  char* const start = outputSpace(output, (kTableCapacity + 1) * (2 * width + 13) + 1);
  char* at = start;
  const auto append = [&at](std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    at += text.size();
  };
  for (std::int32_t slot = 0; slot < tsize; ++slot) {
    if (slot % perRow == 0) append(slot == 0 ? "  table" : "\n       ");
    append(slot < 10 ? "  " : " ");
    at = formatNumber(at, slot);
    *at++ = ':';
    const char* const value = at;
    if (slots[slot] == kEmptySlot) {
      append("--");
    } else if (slots[slot] == kTombstone) {
      append("xx");
    } else {
      at = formatNumber(at, slots[slot]);
    }
    const bool endsRow = slot == tsize - 1 || slot % perRow == perRow - 1;
    while (!endsRow && static_cast<std::size_t>(at - value) < width) *at++ = ' ';
  }
  *at++ = '\n';
  commitOutput(output, static_cast<std::size_t>(at - start));
  return tsize > 0 ? static_cast<std::size_t>((tsize + perRow - 1) / perRow) : 1;
}

// The one rule for showing a word from the input: what acts rather than
// shows becomes byte codes, on the console, on the page and in error lines,
// and everything else is shown as it is; and an echo split anywhere shows
// what the whole shows.

#include "core/shown.h"

#include <gtest/gtest.h>

#include <string>

#include "core/output.h"
#include "memory_console.h"
#include "page/html.h"
#include "trace/echo.h"

namespace {

// Holds one table of words and their expected forms against three writers: formatShown directly,
// putEscaped for the page, and echoPiece for the trace. The helper gives formatShown room for the
// worst case, then shortens the string to the end pointer it returns. The echo test takes its
// expected text from that helper rather than from the table, so it leans on the first test, which
// ties the helper to the written-out forms. Cutting a long name has its own examples at the end.
std::string formatted(const std::string& text) {
  std::string out(kMostShownPerByte * text.size(), '\0');
  out.resize(static_cast<std::size_t>(formatShown(out.data(), text) - out.data()));
  return out;
}

struct Case {
  const char* name;
  // A std::string with an explicit length where needed, so that the NUL case keeps all three of
  // its bytes.
  std::string text;
  // Mostly raw literals, in which \x1B is four visible characters, not one byte; the codes use
  // capital hex digits.
  std::string shown;
};

// NOLINTBEGIN(misc-misleading-bidirectional): the controls are what is tested
const Case kCases[] = {
    {"ASCII", "key 17, slot 1", "key 17, slot 1"},
    {"C0 controls and DEL", "\x1b[2J\x07\x7f\t", R"(\x1B[2J\x07\x7F\x09)"},
    {"a NUL", std::string("a\0b", 3), R"(a\x00b)"},
    {"C1 controls as characters",
     "\xC2\x80\xC2\x9B"
     "2J\xC2\x9F",
     R"(\xC2\x80\xC2\x9B2J\xC2\x9F)"},
    {"a raw byte of the C1 range is broken UTF-8",
     "\x9b"
     "2J",
     R"(\x9B2J)"},
    {"bidirectional controls", "\xD8\x9C\xE2\x80\x8E\xE2\x80\x8F",
     R"(\xD8\x9C\xE2\x80\x8E\xE2\x80\x8F)"},
    {"embeddings, overrides and isolates",
     "a\xE2\x80\xAA\xE2\x80\xAE"
     "b\xE2\x81\xA6\xE2\x81\xA9",
     R"(a\xE2\x80\xAA\xE2\x80\xAEb\xE2\x81\xA6\xE2\x81\xA9)"},
    {"noncharacters", "\xEF\xB7\x90\xEF\xB7\xAF\xEF\xBF\xBE\xEF\xBF\xBF",
     R"(\xEF\xB7\x90\xEF\xB7\xAF\xEF\xBF\xBE\xEF\xBF\xBF)"},
    {"noncharacters of the other planes", "\xF0\x9F\xBF\xBE\xF4\x8F\xBF\xBF",
     R"(\xF0\x9F\xBF\xBE\xF4\x8F\xBF\xBF)"},
    {"invisible characters, inside a word",
     "a\xE2\x80\x8B"
     "b\xE2\x81\xA0"
     "c\xEF\xBB\xBF",
     R"(a\xE2\x80\x8Bb\xE2\x81\xA0c\xEF\xBB\xBF)"},
    {"the line and paragraph separators", "\xE2\x80\xA8\xE2\x80\xA9",
     R"(\xE2\x80\xA8\xE2\x80\xA9)"},
    {"joiners and a no-break space stay",
     "a\xE2\x80\x8C"
     "b\xE2\x80\x8D"
     "c\xC2\xA0"
     "d",
     "a\xE2\x80\x8C"
     "b\xE2\x80\x8D"
     "c\xC2\xA0"
     "d"},
    {"letters, CJK and emoji stay", "\xC4\x9B \xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5 \xF0\x9F\x98\x80",
     "\xC4\x9B \xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5 \xF0\x9F\x98\x80"},
    {"the neighbours of what acts stay", "\xC2\xA0\xE2\x80\x8D\xE2\x80\xAF\xEF\xB7\x8F\xEF\xBF\xBD",
     "\xC2\xA0\xE2\x80\x8D\xE2\x80\xAF\xEF\xB7\x8F\xEF\xBF\xBD"},
    {"a character cut short", "ok\xE2\x82", R"(ok\xE2\x82)"},
    {"an overlong form and a surrogate", "\xC0\xAF\xED\xA0\x80", R"(\xC0\xAF\xED\xA0\x80)"},
};
// NOLINTEND(misc-misleading-bidirectional)

TEST(Shown, ShowsWhatActsAsCodesAndEverythingElseAsItIs) {
  for (const Case& c : kCases) EXPECT_EQ(formatted(c.text), c.shown) << c.name;
}

TEST(Shown, IsThePagesRuleToo) {
  for (const Case& c : kCases) {
    // No case contains a character that HTML itself must escape, so the same expected text serves
    // both writers.
    EXPECT_EQ(writtenThrough([&c](Output& output) { putEscaped(output, c.text); }), c.shown)
        << c.name;
  }
}

// However the answer's pieces fall, the echo is that of the whole answer.
TEST(Shown, EchoesAnAnswerSplitAnywhereAsTheWhole) {
  for (const Case& c : kCases) {
    const std::string whole = formatted(c.text) + "\n";
    // Both bounds include the ends, so pieces may be empty: first = 0 starts with nothing, and
    // second = size leaves the last piece empty.
    for (std::size_t first = 0; first <= c.text.size(); ++first) {
      for (std::size_t second = first; second <= c.text.size(); ++second) {
        const std::string_view text(c.text);
        const std::string echoed = writtenThrough([&](Output& output) {
          // One carry serves all three pieces of a split, and each split starts with a fresh one.
          EchoCarry carry;
          echoPiece(output, carry, text.substr(0, first), false);
          echoPiece(output, carry, text.substr(first, second - first), false);
          // Only this call says that the answer is over, even when its piece is empty. Until then
          // a trailing \xE2\x82 could still become a whole character; here it must come out as
          // codes.
          echoPiece(output, carry, text.substr(second), true);
        });
        EXPECT_EQ(echoed, whole) << c.name << ", split at " << first << " and " << second;
      }
    }
  }
}

TEST(Shown, CutsALongNameWhereACharacterBegins) {
  char out[64];
  const auto cut = [&out](const std::string& text, std::size_t most) {
    return std::string(out, formatShownCut(out, text, most));
  };
  EXPECT_EQ(cut("short.txt", 9), "short.txt");
  EXPECT_EQ(cut("abcdefghij", 4), "abcd...");
  EXPECT_EQ(cut("ab\xC3\xA9z", 3), "ab...");  // the cut would fall inside the é
  // The limit counts bytes of the text, not of what is shown: five bytes, a to J, become eight
  // characters before the dots.
  EXPECT_EQ(cut("a\x1b[2Jbcd", 5), R"(a\x1B[2J...)");
}

}  // namespace

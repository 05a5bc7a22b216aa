// The two ways the page writes HTML: text escaped, and templates whose holes
// take text (escaped), numbers, and markup only when it is said to be markup.

#include "page/html.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "core/output.h"
#include "memory_console.h"

namespace {

// Runs tables of cases through the page's two writers and compares the whole text that comes out.
// The first test gives putEscaped raw bytes; the second gives putHtml a template and a list of
// values, which fill the {} holes in order. Text in a hole follows the same escaping as the first
// test, so a fault there can show in both. A failing case is reported by its name and the rest
// still run.
TEST(Html, EscapesWhatMarkupOrABrokenCharacterWouldMake) {
  struct Case {
    const char* name;
    std::string text;
    std::string html;
  };
  // Each byte that is not part of a well-formed character becomes its own \xNN, with capital hex
  // digits, so a cut-off E2 82 gives two escapes. The NUL case passes its length, 3, since a
  // string built from the bare literal would stop after the a.
  const Case cases[] = {
      {"plain text", "key 17, slot 1", "key 17, slot 1"},
      {"the five characters of markup", "<a href=\"x\">&'",
       "&lt;a href=&quot;x&quot;&gt;&amp;&#39;"},
      {"a script", "<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"control characters and DEL", "\x1b[2J\x07\x7f\t", R"(\x1B[2J\x07\x7F\x09)"},
      {"a NUL byte", std::string("a\0b", 3), R"(a\x00b)"},
      {"well-formed characters of two, three and four bytes",
       "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"a character cut short", "\xE2\x82", R"(\xE2\x82)"},
      {"a character cut short at the very end", "ok\xF0\x9F\x98", R"(ok\xF0\x9F\x98)"},
      {"a lone continuation byte", "\x80x", R"(\x80x)"},
      {"an overlong form", "\xC0\xAF\xE0\x80\xAF", R"(\xC0\xAF\xE0\x80\xAF)"},
      {"a surrogate", "\xED\xA0\x80", R"(\xED\xA0\x80)"},
      {"past U+10FFFF", "\xF4\x90\x80\x80\xF5", R"(\xF4\x90\x80\x80\xF5)"},
      {"a UTF-16 mark", "\xFF\xFE", R"(\xFF\xFE)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(writtenThrough([&](Output& output) { putEscaped(output, c.text); }), c.html)
        << c.name;
  }
}

TEST(Html, FillsATemplatesHolesWithEscapedTextNumbersAndMarkupSaidToBeSo) {
  // The call itself is stored, not its arguments, because the cases differ in the number and types
  // of their hole values.
  struct Case {
    const char* name;
    std::function<void(Output&)> write;
    std::string html;
  };
  // Filled text is not scanned again: {} put into [{}] stays {}, and asks for no further value. In
  // caf\xE9.txt the byte E9 would have to start a three-byte character, but a full stop follows,
  // so only E9 is escaped.
  const Case cases[] = {
      {"no holes", [](Output& o) { putHtml(o, "<p>a &amp; b</p>"); }, "<p>a &amp; b</p>"},
      {"text in an element is escaped", [](Output& o) { putHtml(o, "<code>{}</code>", {"<b>&"}); },
       "<code>&lt;b&gt;&amp;</code>"},
      {"text in an attribute cannot close its quotes",
       [](Output& o) { putHtml(o, R"(<li data-x="{}">)", {R"(" onclick="x)"}); },
       R"(<li data-x="&quot; onclick=&quot;x">)"},
      {"numbers are printed, the smallest and largest too",
       [](Output& o) {
         putHtml(o, "{} {} {} {}",
                 {std::int32_t{-1}, std::int32_t{0}, INT64_MIN, std::int64_t{INT64_MAX}});
       },
       "-1 0 -9223372036854775808 9223372036854775807"},
      {"markup gets in as it is only when it says so",
       [](Output& o) {
         // The same four characters fill both holes, so only the Markup wrapper accounts for the
         // difference in the result.
         putHtml(o, "<p>{}{}</p>", {Markup{"<br>"}, "<br>"});
       },
       "<p><br>&lt;br&gt;</p>"},
      {"holes next to each other and at both ends",
       [](Output& o) {
         putHtml(o, "{}{}-{}", {1, "a", Markup{"&#x2026;"}});
       },
       "1a-&#x2026;"},
      {"a hole's text is not read as a template", [](Output& o) { putHtml(o, "[{}]", {"{}"}); },
       "[{}]"},
      {"text with a broken character",
       [](Output& o) { putHtml(o, "<title>{}</title>", {"caf\xE9.txt"}); },
       R"(<title>caf\xE9.txt</title>)"},
  };
  for (const Case& c : cases) EXPECT_EQ(writtenThrough(c.write), c.html) << c.name;
}

}  // namespace

// The one function through which the page writes text from the input.

#include "lesson.h"

#include <gtest/gtest.h>

#include <string>

#include "memory_console.h"
#include "output.h"

namespace {

// Sends text through putEscaped into a console held in memory and compares what arrives there with
// the expected HTML. The helper builds the chain of memory, console and output afresh for each
// case, so nothing carries over from one to the next.
std::string escaped(const std::string& text) {
  MemoryConsole memory;
  const Console console = memory.console();
  Output output(console);
  putEscaped(output, text);
  // Must come before memory.out is read, or text still held in the output would be missing from
  // the result.
  flushOutput(output);
  return memory.out;
}

TEST(Lesson, EscapesWhatMarkupOrABrokenCharacterWouldMake) {
  struct Case {
    const char* name;
    std::string text;
    std::string html;
  };
  // The overlong C0 AF would decode to a slash, ED A0 80 to U+D800 and F4 90 80 80 to U+110000;
  // UTF-8 allows none of them, so they are escaped byte by byte.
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
      {"a lone continuation byte", "\x80x", R"(\x80x)"},
      {"an overlong form", "\xC0\xAF\xE0\x80\xAF", R"(\xC0\xAF\xE0\x80\xAF)"},
      {"a surrogate", "\xED\xA0\x80", R"(\xED\xA0\x80)"},
      {"past U+10FFFF", "\xF4\x90\x80\x80\xF5", R"(\xF4\x90\x80\x80\xF5)"},
      {"a UTF-16 mark", "\xFF\xFE", R"(\xFF\xFE)"},
  };
  for (const Case& c : cases) EXPECT_EQ(escaped(c.text), c.html) << c.name;
}

}  // namespace

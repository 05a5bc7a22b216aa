// hashprobe: HTML written safely (see page/html.h).

#include "page/html.h"

#include <algorithm>
#include <cstdlib>

#include "core/shown.h"

namespace {

// The reference for a character that markup gives a meaning to, or empty.
std::string_view referenceFor(char c) {
  // Both quotes are included because escaped text also fills attribute values, where a bare quote
  // would end the value early.
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    default:
      return {};
  }
}

// Reserves room for the longest code, then commits only the length actually formatted.
void putByteCode(Output& output, unsigned char byte) {
  char* const start = outputSpace(output, kMostShownPerByte);
  commitOutput(output, static_cast<std::size_t>(formatByteCode(start, byte) - start));
}

}  // namespace

// Runs of bytes that stand as they are go out whole.
void putEscaped(Output& output, std::string_view text) {
  std::size_t plain = 0;  // text[0, plain) stands as it is, not yet put
  while (plain < text.size()) {
    const Character character = firstCharacter(text.substr(plain));
    // Only a one-byte character can need a reference, so longer ones skip the lookup.
    const std::string_view reference = character.length == 1 ? referenceFor(text[plain]) : "";
    if (character.plain && reference.empty()) {
      plain += character.length;
      continue;
    }
    // For "a<b", plain stops at 1: "a" goes out here, then "&lt;", and the last put writes the
    // remaining "b".
    put(output, text.substr(0, plain));
    if (!reference.empty()) {
      put(output, reference);
    } else {
      // A character that may not stand as it is gets one code per byte, so a two-byte one becomes
      // two codes.
      for (std::size_t i = 0; i < character.length; ++i) {
        putByteCode(output, static_cast<unsigned char>(text[plain + i]));
      }
    }
    text.remove_prefix(plain + character.length);
    plain = 0;
  }
  put(output, text);
}

void Hole::putInto(Output& output) const {
  // Only Text is escaped; a string that should be escaped must not be wrapped in Markup.
  switch (kind_) {
    case Kind::Text:
      putEscaped(output, text_);
      break;
    case Kind::Number:
      putNumber(output, number_);
      break;
    case Kind::Markup:
      put(output, text_);
      break;
  }
}

void putHtml(Output& output, std::string_view pattern, std::initializer_list<Hole> holes) {
  constexpr std::string_view kHole = "{}";
  const Hole* next = holes.begin();
  // Only the pattern is searched, never the values, so a "{}" inside a value is written out as it
  // is and takes no other value.
  for (std::size_t at = pattern.find(kHole); at != std::string_view::npos;
       at = pattern.find(kHole)) {
    if (next == holes.end()) std::abort();
    put(output, pattern.substr(0, at));
    (next++)->putInto(output);
    pattern.remove_prefix(at + kHole.size());
  }
  // Values left over are as much a mismatch as holes left unfilled, which the check in the loop
  // catches.
  if (next != holes.end()) std::abort();
  put(output, pattern);
}

void putAnswer(Output& output, const AnswerStart& answer) {
  // The marker is added only when the cut shortened the answer, so a reader can tell a whole
  // answer from its start.
  const Cut cut = cutOf(answer);
  putHtml(output, "<code dir=\"ltr\">{}{}</code>",
          {std::string_view(answer.bytes, cut.length), Markup{cut.shortened ? kCutMarker : ""}});
}

/*** Pages to print ***/

Markup pageSizeRule(Paper paper) {
  // Any paper other than A4 gets the letter rule.
  return Markup{paper == Paper::A4 ? "@page { size: A4; }\n" : "@page { size: letter; }\n"};
}

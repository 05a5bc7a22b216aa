// hashprobe: how a word from the input is shown.
//
// An answer may hold any bytes, and so may a file's name. One rule shows
// them, on the console, on the page and in error lines: every byte of what
// would act rather than show becomes \xHH, and everything else, accented
// letters and CJK included, is shown as it is. What acts: a control
// character (below 0x20, or 0x7F), every byte of broken UTF-8, and the
// well-formed characters that are C1 controls (U+0080-U+009F), which drive
// a terminal, bidirectional controls (U+061C, U+200E, U+200F, U+202A-U+202E,
// U+2066-U+2069), which turn text around, noncharacters (U+FDD0-U+FDEF,
// and U+xFFFE and U+xFFFF in every plane), which no page may hold, the
// invisible ones that look like nothing (U+200B, U+2060, U+FEFF), and the
// line and paragraph separators U+2028 and U+2029, which some terminals
// take as line breaks. Joiners (U+200C, U+200D) and no-break spaces stay
// as they are, being part of how words are written. Where
// only a word's start is shown, it is cut where a UTF-8 character begins,
// and "..." follows; a name, a file's or an argument, is shown so to its
// first kNameShown bytes.

#ifndef HASHPROBE_CORE_SHOWN_H
#define HASHPROBE_CORE_SHOWN_H

#include <cstddef>
#include <string_view>

/*** Bytes shown ***/

// The most that showing a byte writes: \xHH.
constexpr std::size_t kMostShownPerByte = 4;

// Writes `byte` as \xHH at `at` and returns the end.
char* formatByteCode(char* at, unsigned char byte);

// Writes `text` as the rule shows it at `at`, at most
// kMostShownPerByte * text.size() bytes, and returns the end.
char* formatShown(char* at, std::string_view text);

// Whether an ASCII byte is a control character, shown as a code.
inline bool isControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// The first character of `text`, not empty: how many bytes it takes (1 for
// a byte of broken UTF-8), and whether it is shown as it is.
struct Character {
  std::size_t length;
  bool plain;
};
Character firstCharacter(std::string_view text);

// How many bytes a UTF-8 character whose first byte is `lead` takes: 2 to 4,
// or 1 for a byte that starts none.
std::size_t expectedLength(unsigned char lead);

/*** Words cut ***/

// How many of the first bytes of `text` to show when at most `most` are
// shown: all of it when it fits, or else `most` moved back to where the
// character it falls inside begins. `text` holds at least most + 1 bytes of
// the word when the word is longer, so that the byte after the cut is known.
std::size_t cutWhereACharacterBegins(std::string_view text, std::size_t most);

// The marker that follows a word that was cut.
constexpr std::string_view kCutMarker = "...";

// Writes at most the first `most` bytes of `text` as the rule shows them,
// cut where a character begins, then "..." when it was longer: at most
// kMostShownPerByte * most + 3 bytes.
char* formatShownCut(char* at, std::string_view text, std::size_t most);

/*** Names shown ***/

// The most of a name, a file's or an argument, that a line shows.
constexpr std::size_t kNameShown = 200;

// A name as the rule shows it, cut after kNameShown bytes: at most
// ShownName::kMost bytes.
class ShownName {
 public:
  static constexpr std::size_t kMost = kMostShownPerByte * kNameShown + kCutMarker.size();

  explicit ShownName(std::string_view name);
  [[nodiscard]] std::string_view text() const { return {text_, size_}; }

 private:
  char text_[kMost] = {};  // text_[0, size_) is the name shown
  std::size_t size_;
};

#endif

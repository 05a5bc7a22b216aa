// hashprobe: the sheet's format (see sheet/format.h).

#include "sheet/format.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "core/exercise.h"
#include "core/hashtable.h"
#include "core/reader.h"

/*** The exercise's line ***/

Sentence exerciseLine(std::int32_t exercise, std::int32_t variant, Probing method) {
  Sentence line;
  line << kSheetExercise << " " << exercise << " " << methodName(method);
  // readExercise takes a line without the word as variant 0, so leaving it out here reads back the
  // same.
  if (variant != 0) line << " " << kSheetVariant << " " << variant;
  return line;
}

GivenAnswers exerciseSet(std::int32_t exercise, std::int32_t variant, Probing method) {
  GivenAnswers set = makeVariant(exercise, variant).exercise;
  set.methodGiven = true;
  set.method = method;
  return set;
}

/*** What it tells a student ***/

TextPieces& TextPieces::operator<<(const TextPiece& piece) {
  if (count_ == std::size(pieces_)) std::abort();
  pieces_[count_++] = piece;
  return *this;
}

namespace {

TextPiece asWords(std::string_view text) { return {TextPiece::Kind::Words, text}; }
TextPiece asName(std::string_view text) { return {TextPiece::Kind::Name, text}; }
constexpr TextPiece kSize{TextPiece::Kind::Size, {}};

}  // namespace

TextPieces probingRule(Probing method) {
  TextPieces rule;
  rule << asWords("The home slot of key ") << asName("K") << asWords(" is ") << asName("K")
       << asWords(" % ") << kSize << asWords("; attempt ") << asName("i")
       << asWords(" probes (home + ");
  // Only a piece that is exactly "i" becomes a name, so in i*i each i has to come apart from the
  // star. A TextPiece holds a view, not a copy: the text handed over here must outlive the
  // returned pieces.
  writeProbeStep("i", method, [&rule](std::string_view piece) {
    rule << (piece == "i" ? asName(piece) : asWords(piece));
  });
  return rule << asWords(") % ") << kSize;
}

TextPieces attemptsToWrite(Probing method) {
  TextPieces what;
  what << asWords("write the slots that its attempts probe, in order, the last where it is stored");
  // Linear probing steps through every slot, so a key finds an empty one wherever it is; only
  // quadratic probing needs the ending with "none".
  if (method == Probing::Linear) return what;
  return what << asWords(
                     ", or, for a key that quadratic probing cannot place, the slots until every "
                     "slot it can reach has been tried, then ")
              << TextPiece{TextPiece::Kind::SheetWord, kSheetNone};
}

/*** What a line is ***/

namespace {

bool isAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The method that `word` begins with, in any case, when all that follows
// it is a mark stuck to it ("linear."): how long the rest is, or -1 when
// the word names no method.
std::ptrdiff_t methodIn(std::string_view word, Probing* method) {
  // Tries each name as a prefix, then looks at the byte after it. "linear" gives 0 and "linear."
  // gives 1, but "linearly" is turned down, as a letter follows. A byte from 0x80 up is turned
  // down as well, since it may begin a letter outside ASCII.
  for (const Probing named : {Probing::Linear, Probing::Quadratic}) {
    const std::string_view name = methodName(named);
    if (word.size() < name.size() || !isKeyword(word.substr(0, name.size()), name)) continue;
    const std::string_view rest = word.substr(name.size());
    const auto first = rest.empty() ? '\0' : rest[0];
    if (!rest.empty() &&
        (static_cast<unsigned char>(first) >= 0x80 || isAsciiLetterOrDigit(first))) {
      continue;
    }
    *method = named;
    return static_cast<std::ptrdiff_t>(rest.size());
  }
  return -1;
}

bool readExercise(const SheetLine& line, ExerciseNamed* named) {
  if (line.wordCount < 3) return false;
  named->exercise = exerciseNumber(line.word(1));
  const std::ptrdiff_t rest = methodIn(line.word(2), &named->method);
  // On false, `named` may already be partly set, so a caller must go by the result before it reads
  // any field.
  if (named->exercise == 0 || rest < 0) return false;
  // "variant V" after the method, which nothing is stuck to.
  named->variant = 0;
  named->operations = false;
  std::size_t read = 3;
  // Both words are taken only if the number is a variant's; otherwise they stay among the words
  // after, to be counted below. The test is on wordsKept, not wordCount, because word(4) is read
  // and wordCount also counts words that were not kept.
  if (rest == 0 && line.wordsKept() > 4 && isKeyword(line.word(3), kSheetVariant) &&
      variantNumber(line.word(4)) >= 0) {
    named->variant = variantNumber(line.word(4));
    read = 5;
  } else if (rest == 0 && line.wordsKept() > 3 && isKeyword(line.word(3), kSheetOperationsWord)) {
    named->operations = true;
    read = 4;
  }
  // `read` is how many words have been used up. "exercise 17 linear variant 5" gives 5 - 5 + 0 = 0
  // words after; "exercise 17 linear. variant 5" gives 5 - 3 + 1 = 3, the stuck mark being the
  // first of them.
  named->wordsAfter = line.wordCount - read + (rest > 0 ? 1 : 0);
  const std::string_view method = line.word(2);
  if (rest > 0) {
    // The last `rest` bytes of the word: "." of "linear.". This is a view into the line's text,
    // good only as long as that text is.
    named->firstAfter = method.substr(method.size() - static_cast<std::size_t>(rest));
  } else if (line.wordsKept() > read) {
    named->firstAfter = line.word(read);
  } else {
    named->firstAfter = {};
  }
  return true;
}

bool hasColon(const SheetLine& line) { return line.wordCount >= 2 && line.word(1) == ":"; }

// The name of a line that a colon follows: "student" of "student:".
constexpr std::string_view beforeItsColon(std::string_view word) {
  return word.substr(0, word.size() - 1);
}

}  // namespace

LineRead whatLineIs(const SheetLine& line) {
  LineRead read{LineRead::Kind::Other, 0, {}, {}};
  // The words "exercise" and "task" are tried before the colon is looked for, so a line that
  // begins with either is settled here, read or unread, and never falls through to the kinds
  // below.
  if (isKeyword(line.word(0), kSheetExercise)) {
    read.kind =
        readExercise(line, &read.named) ? LineRead::Kind::Exercise : LineRead::Kind::ExerciseUnread;
    return read;
  }
  if (isKeyword(line.word(0), kSheetTask)) {
    read.kind = readTaskLine(line, read.task, &read.named.method) ? LineRead::Kind::Task
                                                                  : LineRead::Kind::TaskUnread;
    return read;
  }
  if (!hasColon(line)) return read;
  const std::string_view first = line.word(0);
  // A colon is a word of its own in a SheetLine, while the constant is "student:", so the constant
  // loses its colon before the two are compared.
  if (isKeyword(first, beforeItsColon(kSheetStudent))) {
    read.kind = LineRead::Kind::Student;
  } else if (isKeyword(first, beforeItsColon(kSheetTable))) {
    // Tried after the two names; a first word that is neither a name nor a number leaves the kind
    // at Other, colon or not.
    read.kind = LineRead::Kind::Table;
  } else if (const Word key = wordOfText(first); key.kind == WordKind::Number) {
    read.kind = LineRead::Kind::Key;
    read.key = key.value;
  }
  return read;
}

/*** What a line says ***/

std::string_view studentName(const SheetLine& line) { return line.after(1); }

void keepSlotWords(const SheetLine& line, SlotWords& words) { keepWordsFrom(line, 2, words); }

// `first` must not be above wordCount or wordsKept, as both subtractions are unsigned and would
// wrap. keepSlotWords passes 2, which holds for a line that hasColon accepted.
void keepWordsFrom(const SheetLine& line, std::size_t first, SlotWords& words) {
  words.line = line.number;
  // The count covers all words from `first` on, even those not kept below, so a reader of
  // words.words must bound its index by the array's size too.
  words.count = line.wordCount - first;
  const std::size_t kept =
      std::min({words.count, std::size(words.words), line.wordsKept() - first});
  for (std::size_t i = 0; i < kept; ++i) {
    const std::string_view text = line.word(first + i);
    SheetWord& word = words.words[i];
    const Word number = wordOfText(text);
    word.number = number.value;
    // Tried before the number, because "-1" is both an empty slot's word and written like a
    // number. These words are compared byte for byte, unlike "none", which is taken in any case.
    if (std::find(std::begin(kSheetEmptyWords), std::end(kSheetEmptyWords), text) !=
        std::end(kSheetEmptyWords)) {
      word.kind = SheetWord::Kind::Empty;
    } else if (number.kind == WordKind::Number) {
      word.kind = SheetWord::Kind::Number;
    } else if (isKeyword(text, kSheetNone)) {
      word.kind = SheetWord::Kind::None;
    } else {
      word.kind = SheetWord::Kind::Other;
    }
    // start holds kWordShown + 1 = 17 bytes: a word of 16 has length 16, one of 20 is cut to 17,
    // and a length above 16 therefore tells of a word too long to show. No terminator is written,
    // so it is read by text(), and a cut can fall inside a UTF-8 character.
    word.length = std::min(text.size(), sizeof word.start);
    std::copy_n(text.data(), word.length, word.start);
  }
}

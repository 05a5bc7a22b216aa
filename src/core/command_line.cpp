// hashprobe: a program's command line (see core/command_line.h).

#include "core/command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/dialogue.h"
#include "core/exercise.h"
#include "core/explain.h"
#include "core/reader.h"
#include "core/run_end.h"
#include "core/shown.h"

#ifndef HASHPROBE_VERSION
#error "the build defines HASHPROBE_VERSION, the project's version"
#endif

/*** Reading it ***/

Argument ArgumentReader::next() {
  // Only a typed "--" ends the options, and only the first one: "-- -- -x" yields the operands
  // "--" and "-x".
  if (!optionsEnded_ && at_ < arguments_.count && originAt(at_) == ArgumentOrigin::Typed &&
      std::string_view(arguments_.values[at_]) == "--") {
    optionsEnded_ = true;
    ++at_;
  }
  // at_ stays at the count, so further calls keep returning End.
  if (at_ == arguments_.count) return {Argument::Kind::End, 0, nullptr, nullptr};
  const ArgumentOrigin origin = originAt(at_);
  const char* const word = arguments_.values[at_++];
  const std::string_view text(word);
  // A word that was not typed is never read as an option, so a matched file whose name begins with
  // "-" remains an operand.
  if (origin != ArgumentOrigin::Typed) {
    return {origin == ArgumentOrigin::Matched ? Argument::Kind::Operand : Argument::Kind::NoMatch,
            0, word, word};
  }
  // This has to come before the length test below, which would make "-" an ordinary operand. After
  // "--" it is meant to be one.
  if (!optionsEnded_ && text == "-") return {Argument::Kind::StandardInput, 0, word, word};
  if (optionsEnded_ || text.size() < 2 || text[0] != '-') {
    return {Argument::Kind::Operand, 0, word, word};
  }
  return optionOf(word);
}

ArgumentOrigin ArgumentReader::originAt(int at) const {
  // Without a list of origins, every argument counts as typed.
  return arguments_.origins == nullptr ? ArgumentOrigin::Typed : arguments_.origins[at];
}

Argument ArgumentReader::optionOf(const char* word) {
  const std::string_view text(word);
  for (std::size_t row = 0; row < table_.count; ++row) {
    const Option& option = table_.options[row];
    if (text == option.name || (!option.letter.empty() && text == option.letter)) {
      const char* value = "";
      // The next word is the value whatever it looks like, "--" included, and at_ moves past it so
      // that next() does not read it again. When no word is left the value is empty, which the
      // functions that read options report as a misuse.
      if (!option.argument.empty() && at_ < arguments_.count) value = arguments_.values[at_++];
      // A null value marks an option that takes no argument, as distinct from an empty value for
      // one that does.
      return {Argument::Kind::Option, row, option.argument.empty() ? nullptr : value, word};
    }
    // For "--method=linear" the name takes 8 bytes, text[8] is "=" and the value starts at index
    // 9. The size is compared first so that the index stays inside the word. Only the full name
    // can be joined to a value this way, not the letter.
    const bool joined = text.size() > option.name.size() &&
                        text.substr(0, option.name.size()) == option.name &&
                        text[option.name.size()] == '=';
    // An option that takes no argument but is given one with "=" falls through and ends as
    // Unknown.
    if (joined && !option.argument.empty()) {
      return {Argument::Kind::Option, row, word + option.name.size() + 1, word};
    }
  }
  return {Argument::Kind::Unknown, 0, word, word};
}

/*** Options' values, each option given once ***/

namespace {

// Whether the option `argument` is given for the first time, `given`
// saying whether it was before; false, with the misuse, when it is not.
bool givenOnce(const Argument& argument, bool given, const char* oneAtMost, Misuse* misuse) {
  if (given) *misuse = {oneAtMost, argument.word};
  return !given;
}

}  // namespace

bool readExerciseOption(const Argument& argument, std::int32_t* exercise, Misuse* misuse) {
  // 0 means that no exercise was given yet; a refused value also leaves 0 behind.
  if (!givenOnce(argument, *exercise != 0, "one exercise at most: ", misuse)) return false;
  const char* const value = argument.value;
  *exercise = exerciseNumber(value);
  if (*exercise != 0) return true;
  *misuse = *value == '\0' ? Misuse{"--exercise takes a whole number from 1 to 999999999", ""}
                           : Misuse{"--exercise takes a whole number from 1 to 999999999: ", value};
  return false;
}

bool readVariantOption(const Argument& argument, bool* given, std::int32_t* variant,
                       Misuse* misuse) {
  // A separate flag is needed here because 0 is itself a valid variant and cannot mean "not
  // given".
  if (!givenOnce(argument, *given, "one variant at most: ", misuse)) return false;
  const char* const value = argument.value;
  const std::int32_t named = variantNumber(value);
  if (named >= 0) {
    *variant = named;
    *given = true;
    return true;
  }
  *misuse = *value == '\0' ? Misuse{"--variant takes a whole number from 0 to 999999", ""}
                           : Misuse{"--variant takes a whole number from 0 to 999999: ", value};
  return false;
}

bool readMethodOption(const Argument& argument, bool* given, Probing* method, Misuse* misuse) {
  if (!givenOnce(argument, *given, "one method at most: ", misuse)) return false;
  // The method and its flag are set only once the word is recognized, so a refused value leaves
  // the caller's default in place.
  const std::string_view word(argument.value);
  if (isKeyword(word, methodName(Probing::Linear)) ||
      isKeyword(word, methodName(Probing::Quadratic))) {
    *method = isKeyword(word, methodName(Probing::Linear)) ? Probing::Linear : Probing::Quadratic;
    *given = true;
    return true;
  }
  *misuse = word.empty() ? Misuse{"--method takes linear or quadratic", ""}
                         : Misuse{"--method takes linear or quadratic: ", argument.value};
  return false;
}

bool readPaperOption(const Argument& argument, bool* given, Paper* paper, Misuse* misuse) {
  if (!givenOnce(argument, *given, "one paper at most: ", misuse)) return false;
  const std::string_view word(argument.value);
  if (isKeyword(word, "a4") || isKeyword(word, "letter")) {
    *paper = isKeyword(word, "a4") ? Paper::A4 : Paper::Letter;
    *given = true;
    return true;
  }
  *misuse = word.empty() ? Misuse{"--paper takes a4 or letter", ""}
                         : Misuse{"--paper takes a4 or letter: ", argument.value};
  return false;
}

// The misuse names the option as it was given, -o or --output.
bool readOutputOption(const Argument& argument, const char** file, Misuse* misuse) {
  const bool letter = std::string_view(argument.word) == kOutputOption.letter;
  if (!givenOnce(argument, *file != nullptr, "one output file at most: ", misuse)) return false;
  // Both a last "-o" with nothing after it and "--output=" arrive here as an empty value.
  if (*argument.value == '\0') {
    *misuse = {letter ? "-o takes the name of the file to write"
                      : "--output takes the name of the file to write",
               ""};
    return false;
  }
  *file = argument.value;
  return true;
}

bool readWordOption(const Argument& argument, const char** word, Misuse* misuse) {
  // Null means not given yet. As empty values are refused below, a word that is set is never
  // empty.
  if (!givenOnce(argument, *word != nullptr, "given twice: ", misuse)) return false;
  if (*argument.value == '\0') {
    *misuse = {"this option needs a value: ", argument.word};
    return false;
  }
  *word = argument.value;
  return true;
}

/*** What it says ***/

std::string_view usageOf(const CommandLine& table) {
  // The returned view points into this one buffer, so the next call overwrites the text of the one
  // before.
  static char usage[4096];
  std::size_t used = 0;
  const auto add = [&used](std::string_view text) {
    // Text that would run past the buffer is dropped, so a usage that is too long comes out cut.
    text = text.substr(0, sizeof usage - used);
    std::copy(text.begin(), text.end(), usage + used);
    used += text.size();
  };
  // The first line, going on under its first option when it would not fit.
  const std::string_view start = "Usage: ";
  add(start);
  add(table.program);
  // For a program name of 15 bytes the indent is 7 + 15 + 1 = 23. The column starts at 22, just
  // after the name, because each item brings its own leading blank.
  const std::size_t indent = start.size() + table.program.size() + 1;
  std::size_t column = indent - 1;
  const auto addItem = [&](std::string_view open, std::string_view name, std::string_view argument,
                           std::string_view close) {
    const std::size_t width =
        open.size() + name.size() + (argument.empty() ? 0 : argument.size() + 1) + close.size();
    // The 1 counts the blank before the item. A new line gets one blank less than the indent, and
    // the blank added below makes up the difference, which lines the item up with the first one.
    if (column + 1 + width > kWidth) {
      add("\n");
      add(std::string_view("                                        ").substr(0, indent - 1));
      column = indent - 1;
    }
    add(" ");
    add(open);
    add(name);
    if (!argument.empty()) {
      add(" ");
      add(argument);
    }
    add(close);
    column += 1 + width;
  };
  // An option with a letter is shown by its letter; its help names it in full.
  const auto shownName = [](const Option& option) {
    return option.letter.empty() ? option.name : option.letter;
  };
  std::size_t widest = 0;
  for (std::size_t row = 0; row < table.count; ++row) {
    const Option& option = table.options[row];
    const std::size_t width =
        shownName(option).size() + (option.argument.empty() ? 0 : option.argument.size() + 1);
    // Options that stand alone are left out of the first line but still count here, since the list
    // below shows them too.
    widest = std::max(widest, width);
    if (!option.standsAlone) addItem("[", shownName(option), option.argument, "]");
  }
  addItem("", table.operands, "", "");
  add("\n");
  add(table.about);
  add("\n");
  // Each option, its help beside it, each line of the help in one column.
  const std::string_view blanks = "                                        ";
  // Two blanks stand before the name and at least two after it. With "--exercise N" as the widest,
  // 12 bytes, the help starts at column 16, and "--html" is followed by 16 - 2 - 6 = 8 blanks. As
  // no width exceeds the widest, the unsigned subtraction below cannot wrap.
  const std::size_t helpColumn = 2 + widest + 2;
  for (std::size_t row = 0; row < table.count; ++row) {
    const Option& option = table.options[row];
    add("  ");
    add(shownName(option));
    std::size_t width = shownName(option).size();
    if (!option.argument.empty()) {
      add(" ");
      add(option.argument);
      width += option.argument.size() + 1;
    }
    add(blanks.substr(0, helpColumn - 2 - width));
    for (std::string_view help = option.help;;) {
      const std::size_t lineEnd = help.find('\n');
      // On the last line lineEnd is npos, and substr then takes all that is left.
      add(help.substr(0, lineEnd));
      add("\n");
      if (lineEnd == std::string_view::npos) break;
      help.remove_prefix(lineEnd + 1);
      add(blanks.substr(0, helpColumn));
    }
  }
  return {usage, used};
}

namespace {

// Writes `text` on standard output: 0, or 1 with the line that says why.
int writeOut(std::string_view program, std::string_view text) {
  // Without the flush, a write that fails only when stdio empties its buffer would go unnoticed
  // and the status would still be 0.
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) {
    return 0;
  }
  char line[kLongestReport];
  formatReport(line, program, kOutputFailed);
  writeStandardError(line);
  return 1;
}

}  // namespace

int writeUsage(const CommandLine& table) { return writeOut(table.program, usageOf(table)); }

int writeVersion(const CommandLine& table) {
  char version[128];
  // The precision gives the length of the name, because a string_view need not end in a NUL.
  const int length =
      std::snprintf(version, sizeof version, "%.*s %s\n", static_cast<int>(table.program.size()),
                    table.program.data(), HASHPROBE_VERSION);
  return writeOut(table.program, {version, static_cast<std::size_t>(length)});
}

int answerWithoutRun(const CommandLine& table, CommandAction action, const char* misuse,
                     const char* argument) {
  // The result is an exit status: 2 for a misuse, 1 when the help or version cannot be written,
  // otherwise 0. Run writes nothing and also gives 0, so the caller has to tell it apart by the
  // action.
  switch (action) {
    case CommandAction::Help:
      return writeUsage(table);
    case CommandAction::Version:
      return writeVersion(table);
    case CommandAction::Misused:
      writeMisuse(table, misuse, argument);
      return 2;
    case CommandAction::Run:
      break;
  }
  return 0;
}

// The argument is shown as an answer is, so that a control character in it
// cannot drive the terminal; a long one is cut.
void writeMisuse(const CommandLine& table, std::string_view what, std::string_view argument) {
  writeErrorLine(table.program, {what.substr(0, 128), ShownName(argument).text()});
  writeStandardError(usageOf(table));
}

namespace {

// "PROGRAM: cannot VERB NAME: REASON."
void writeCannot(std::string_view program, std::string_view verb, std::string_view name,
                 int error) {
  writeErrorLine(program, {"cannot ", verb, " ", ShownName(name).text(), ": ",
                           std::string_view(openFailureReason(error)).substr(0, 150), "."});
}

}  // namespace

void writeCannotOpen(std::string_view program, std::string_view name, int error) {
  writeCannot(program, "open", name, error);
}

/*** -o FILE ***/

bool beginWritingTo(std::string_view program, const char* file) {
  int error = 0;
  // A null file means there is nothing to open, and that counts as success.
  if (file == nullptr || beginOutputFile(file, &error)) return true;
  writeCannot(program, "write", file, error);
  return false;
}

int endWritingTo(std::string_view program, const char* file, int status) {
  int error = 0;
  // The run's own status passes through only when the file was ended without failure; otherwise 1
  // replaces it.
  if (file == nullptr || endOutputFile(&error)) return status;
  // A failure that leaves the error at 0 gets no line here, only the status 1.
  if (error != 0) writeCannot(program, "write", file, error);
  return 1;
}

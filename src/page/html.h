// hashprobe: HTML written safely. Text, from the input or not, is written
// escaped: it can add no markup and stays valid UTF-8 whatever its bytes.
// Markup is written from templates with holes, in which text is escaped by
// default, numbers are printed, and markup gets in only by saying so.

#ifndef HASHPROBE_PAGE_HTML_H
#define HASHPROBE_PAGE_HTML_H

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "core/answers.h"
#include "core/command_line.h"
#include "core/output.h"

// Writes text as HTML text or as an attribute's value: the five characters
// that markup gives a meaning to become references, what would act rather
// than show is written as a console shows it, \xHH (see core/shown.h), and
// everything else as it is.
void putEscaped(Output& output, std::string_view text);

// Markup that this program wrote itself, trusted to go into a hole as it is.
struct Markup {
  std::string_view text;
};

// What fills one hole of a template: text, which is escaped; a number,
// which is printed in decimal; or Markup, which is written as it is.
class Hole {
 public:
  // Implicit, so that a template's values read as a plain list.
  // NOLINTBEGIN(google-explicit-constructor)
  // cppcheck-suppress noExplicitConstructor
  Hole(std::string_view text) : kind_(Kind::Text), text_(text) {}
  // cppcheck-suppress noExplicitConstructor
  Hole(const char* text) : Hole(std::string_view(text)) {}
  // cppcheck-suppress noExplicitConstructor
  Hole(std::int64_t number) : kind_(Kind::Number), number_(number) {}
  // cppcheck-suppress noExplicitConstructor
  Hole(std::int32_t number) : Hole(std::int64_t{number}) {}
  // cppcheck-suppress noExplicitConstructor
  Hole(const Markup& markup) : kind_(Kind::Markup), text_(markup.text) {}
  // NOLINTEND(google-explicit-constructor)

  void putInto(Output& output) const;

 private:
  enum class Kind { Text, Number, Markup };
  Kind kind_;
  std::string_view text_;
  std::int64_t number_ = 0;
};

// Writes `pattern`, which is markup, with each "{}" in it filled by the next
// of `holes`, in order. A pattern has as many holes as it is given values: a
// pattern that does not is a fault in this program, which then stops rather
// than write a page that says something else.
void putHtml(Output& output, std::string_view pattern, std::initializer_list<Hole> holes = {});

// An answer as a list shows it: its start, cut where a character begins,
// escaped, in a <code> of its own whose direction nothing in it can turn.
void putAnswer(Output& output, const AnswerStart& answer);

/*** Pages to print ***/

// Its style rule, which sets the size of the printed page:
// "@page { size: letter; }" and a line break.
Markup pageSizeRule(Paper paper);

#endif

// hashprobe-trace --html: the lesson page's head: its title, the task, the
// facts of the run (the answers, the exercise and method, the table, the
// keys, the attempts, and in practice the score), the answers refused
// before the keys and the legend; and the lists of refused answers, which
// the keys' sections use too.

#ifndef HASHPROBE_PAGE_LESSON_HEAD_H
#define HASHPROBE_PAGE_LESSON_HEAD_H

#include <cstdint>
#include <string_view>

#include "core/dialogue.h"
#include "core/output.h"
#include "page/html.h"
#include "trace/record.h"

// What a page is of: the answers' file (null: standard input), the exercise
// that gave the table (0: none) and its variant, what is given (null: nothing: the table,
// the options, or both), and whether the run asked for the slot of every
// attempt; and the paper it is made to print on.
struct PageOf {
  const char* source;
  std::int32_t exercise;
  std::int32_t variant;
  const GivenAnswers* given;
  bool practice;
  Paper paper;
};

// The page's styles, which the build takes from page/lesson.css.
extern const char kLessonStyle[];

// A page of the run from its start to its heading: its title, which names
// `name`, the lesson page's styles and then `style`, the size of `paper`,
// and the <header> opened with `heading` as its <h1>.
void openPage(Output& output, std::string_view name, Paper paper, std::string_view heading,
              Markup style);

// The class of <main> that gives every slot box the width that `largest`,
// the largest key drawn, needs: "" for keys of up to 3 digits, else
// "keys-5", "keys-7" or "keys-10".
std::string_view slotWidthFor(std::int32_t largest);

// The page from its start to the opening of its main part.
void writeHead(Output& output, const RunRecord& record, const PageOf& page);

// The `count` answers of `refusals` refused at `attempt` (kBeforeAttempts:
// where no slot was due): what each was that is kept and why it was
// refused, and how many more.
void putRefusals(Output& output, const Refusals& refusals, std::int64_t attempt,
                 std::int64_t count);

#endif

// hashprobe-mark: the sheets that have the same wrong answers, listed in
// the report's class section so that a teacher can look; nothing is marked
// down for it. Sheets are grouped by a key of their exercise, variant and
// method and of the slots they have written wrong, with what each holds
// (see SheetFacts::wrongKey), in one pass and time linear in the class; a
// sheet with no slot written wrong is in no group. It keeps the name of
// each marked sheet that has one.

#ifndef HASHPROBE_MARK_SHARED_WRONG_H
#define HASHPROBE_MARK_SHARED_WRONG_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/output.h"
#include "mark/sheet_mark.h"

class SharedWrongAnswers {
 public:
  void add(std::string_view file, const SheetMark& mark);
  // "  sheets with the same wrong answers, to look at:", then a line for
  // each group of two sheets or more, in the order that its first sheet
  // came: "    ben.txt and cy.txt have the same 4 wrong slots", "a.txt,
  // b.txt and c.txt have the same wrong slot"; nothing when there is none.
  void report(Output& output) const;

 private:
  struct Group {
    std::int32_t wrong;  // the slots written wrong, on each sheet of it
    std::vector<std::string> files;
  };
  std::unordered_map<std::uint64_t, std::size_t> groupOf_;  // the key's group in groups_
  std::vector<Group> groups_;
};

#endif

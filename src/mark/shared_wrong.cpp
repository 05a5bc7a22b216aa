// hashprobe-mark: the sheets that have the same wrong answers (see
// mark/shared_wrong.h).

#include "mark/shared_wrong.h"

#include "core/explain.h"
#include "core/layout.h"
#include "core/shown.h"

void SharedWrongAnswers::add(std::string_view file, const SheetMark& mark) {
  if (mark.status != SheetMark::Status::Marked || mark.wrongWritten == 0) return;
  // The wrong slots' key, and the exercise's, variant's and method's, as
  // one: sheets of two exercises are never alike.
  const std::uint64_t key =
      mark.wrongKey * 1099511628211U + static_cast<std::uint64_t>(mark.exercise) * 1000003U +
      static_cast<std::uint64_t>(mark.variant) * 2U + (mark.method == Probing::Quadratic ? 1U : 0U);
  const auto found = groupOf_.emplace(key, groups_.size());
  if (found.second) groups_.push_back({mark.wrongWritten, {}});
  groups_[found.first->second].files.emplace_back(file);
}

void SharedWrongAnswers::report(Output& output) const {
  bool any = false;
  for (const Group& group : groups_) {
    if (group.files.size() < 2) continue;
    TextLine line(output);
    if (!any) line << "  sheets with the same wrong answers, to look at:\n";
    any = true;
    line << "    ";
    ListOnLine words(line, " ", "      ");
    const std::size_t count = group.files.size();
    for (std::size_t i = 0; i < count; ++i) {
      const ShownName name(group.files[i]);
      if (i + 1 == count) words.add("and");
      // Each name but the last two with its comma, so that a line that
      // breaks after one has room for it.
      words.add(i + 2 < count ? std::string(name.text()) + "," : std::string(name.text()));
    }
    for (const std::string_view word : {"have", "the", "same"}) words.add(word);
    if (group.wrong == 1) {
      words.add("wrong slot");
    } else {
      words.add((Sentence() << group.wrong).text());
      words.add("wrong slots");
    }
    line << "\n";
  }
}

// hashprobe-trace --html: the table drawn as boxes (see page/boxes.h).

#include "page/boxes.h"

#include "core/hashtable.h"
#include "page/html.h"

// The marks under a slot's key: each says in a word what its colour or its
// border says, so that a page printed in black and white says it too.
namespace {

void putSlotTags(Output& output, std::int32_t slot, const Marks& marks) {
  if (slot == marks.probed && !marks.probedTag.empty()) {
    putHtml(output, R"(<span class="tag found">{}</span>)", {Markup{marks.probedTag}});
  } else if (slot == marks.probed) {
    putHtml(output, marks.probedEmpty ? R"(<span class="tag">&#x2714; empty</span>)"
                                      : R"(<span class="tag">&#x2716; taken</span>)");
  }
  if (slot == marks.guessed) putHtml(output, R"(<span class="tag guess">your slot</span>)");
  if (holds(marks.reach, slot)) putHtml(output, R"(<span class="tag">&#x25C7; reach</span>)");
  if (slot == marks.linearStop) putHtml(output, R"(<span class="tag">L stops</span>)");
  if (slot == marks.quadraticStop) putHtml(output, R"(<span class="tag">Q stops</span>)");
}

void putSlot(Output& output, const std::int32_t* table, std::int32_t slot, const Marks& marks) {
  const bool empty = table[slot] == kEmptySlot;
  const bool tombstone = table[slot] == kTombstone;
  const bool probed = slot == marks.probed;
  const bool stop = slot == marks.linearStop || slot == marks.quadraticStop;
  putHtml(output, R"(<div class="slot{}{}{}{}{}")",
          {Markup{empty       ? " empty"
                  : tombstone ? " tombstone"
                              : ""},
           Markup{!probed             ? ""
                  : marks.probedEmpty ? " probe found-empty"
                                      : " probe taken"},
           Markup{slot == marks.guessed ? " guessed" : ""},
           Markup{holds(marks.reach, slot) ? " reach" : ""}, Markup{stop ? " stop" : ""}});
  if (marks.skeleton) putHtml(output, R"( data-slot="{}" data-value="{}")", {slot, table[slot]});
  if (slot == marks.guessed) putHtml(output, R"( data-guessed="{}")", {slot});
  putHtml(output, R"(><span class="index">{}</span><span class="value">)", {slot});
  if (empty) {
    putHtml(output, R"(&#x2014;<span class="word"> empty</span>)");
  } else if (tombstone) {
    // The word on a white ground over the pattern, and, for those who hear
    // the page, what it means.
    putHtml(output, R"(<span class="deleted">deleted</span>)"
                    R"(<span class="word">: a tombstone, the slot of a deleted key</span>)");
  } else {
    putHtml(output, "{}", {table[slot]});
  }
  putHtml(output, "</span>");
  putSlotTags(output, slot, marks);
  putHtml(output, "</div>");
}

}  // namespace

void drawTable(Output& output, const std::int32_t* table, const Marks& marks) {
  putHtml(output, R"(<div class="slots">)");
  for (std::int32_t slot = 0; slot < tsize; ++slot) putSlot(output, table, slot, marks);
  putHtml(output, "</div>\n");
}

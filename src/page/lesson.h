// hashprobe-trace --html: the lesson page, one self-contained HTML5 page of
// a run, to look at in a browser, offline, or to print.

#ifndef HASHPROBE_PAGE_LESSON_H
#define HASHPROBE_PAGE_LESSON_H

#include "core/console.h"
#include "page/lesson_head.h"

// Runs hashprobe's dialogue on the console's input, with its own text going
// nowhere, and then writes the page of the run to the console's output:
// each key's attempts drawn on the table, the final table, where searches
// stop, the same keys placed by linear probing only and by quadratic probing
// only, and the answers left over, or where the input ended; in practice,
// each attempt's answer and verdict too. Returns the dialogue's exit status,
// or 1 when the page could not be written.
int runLesson(const Console& console, const PageOf& page);

#endif

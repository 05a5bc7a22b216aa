#!/usr/bin/env python3
"""Checks the pages of `hashprobe-trace` that a class prints: the worksheets
and answer keys of the exercises of the largest shape and of one with a key
left out, of an operations exercise of the largest (`--operations`) and
of a teacher's own task, and practice pages of a ten-key exercise. Each is
made for Letter and for A4 (`--paper`), printed by a headless Chromium on the paper it was
made for, and read back by poppler's pdftotext; and each page is checked by
Debian's `tidy`, by axe-core against WCAG 2.1 A and AA, and for the words
of its boxes, on screen and printed (`boxes_check.js`). What is not
installed is skipped, and said to be (CI installs all of it).

Usage: printed_test.py COMMAND...

COMMAND runs hashprobe-trace natively: under an emulator the pages are the
same, but for their line ends.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

from browser import check_accessibility, check_boxes, check_print, say_missing, tools
from pages import HERE, Failure, Programs, check_papers, skeleton_of, write

# The sheets of the exercises of the largest shape (4: 13 slots, 11 keys)
# and of one with a key that quadratic probing cannot place (17).
# Operations exercise 7 has 13 slots and 13 operations.
SHEETS = [(exercise, method, sheet, kind) for exercise, kind in ((4, []), (17, []),
                                                                  (7, ["--operations"]))
          for method in ("linear", "quadratic") for sheet in ("--worksheet", "--answer-key")]
# And a teacher's own task (--task FILE), in place of an exercise.
TASK = os.path.join(HERE, os.pardir, "examples", "textbook-task.txt")
OPERATIONS_TASK = os.path.join(HERE, os.pardir, "examples", "operations-task.txt")
SHEETS += [("task", "linear", sheet, kind) for sheet in ("--worksheet", "--answer-key")
           for kind in ([], ["--operations"])]
# Practice pages: of exercise 17, ten keys, with a slip at every third slot,
# by either method, on three sheets at most; and of exercise 4, eleven keys,
# with a slip at every second, on four, whose list of wrong slots would fall
# across the last two sheets of A4 if it could break.
PRACTICE_PAGES = [(17, "linear", 3, 3), (17, "quadratic", 3, 3), (4, "linear", 2, 4)]


def main():
    programs = Programs(sys.argv[1:])
    folder = tempfile.mkdtemp(prefix="hashprobe_printed_%d_" % os.getpid())
    tidy, browser, printing = tools()
    pages = []  # every page made, for axe-core and the boxes
    failed = check_sheets(programs, folder, tidy, printing, pages)
    failed += check_practice_pages(programs, folder, browser, printing, pages)
    failed += check_accessibility(browser, pages)
    failed += check_boxes(browser, pages)
    shutil.rmtree(folder, ignore_errors=True)
    say_missing(tidy, browser, printing)
    total = len(SHEETS) + len(PRACTICE_PAGES) + 2
    print("%d passed, %d failed" % (total - failed, failed))
    return 1 if failed else 0


def check_sheet(page, text_sheet, filled_in, operations):
    """A sheet's page against its text sheet: its attempts' columns headed
    a0, a1, ... under the word "attempt", one for each slot, and an empty
    slot written "-" (and on an operations sheet a tombstone "x"), as the
    text sheet writes it, in its caption and in the answer key's table;
    an operations sheet's rows, what came of each operation, its last
    words on the text sheet."""
    size = int(re.search(r"a table of (\d+) slots", text_sheet).group(1))
    heads = re.findall(r'<th scope="col">(a\d+)</th>', page)
    if heads != ["a%d" % i for i in range(size)]:
        raise Failure("the attempts' columns are headed %r" % heads)
    if '<th scope="colgroup" colspan="%d">attempt</th>' % size not in page:
        raise Failure('no "attempt" over the attempts\' columns')
    if "\u2013" in page or "&#x2013;" in page:
        raise Failure("the page has a dash that the text sheet has not")
    caption = ("The key in each slot, x for a tombstone, or - for an empty one" if operations
               else "The key in each slot, or - for an empty one")
    if "<caption>%s</caption>" % caption not in page:
        raise Failure("the finished table's caption is not the text sheet's")
    table = re.search(r'<table class="finished">.*?<tbody>\n<tr>(.*?)</tr>', page, re.S).group(1)
    cells = re.findall(r"<td>(.*?)</td>", table)
    wanted = re.search(r"^table:(.*)$", text_sheet, re.M).group(1).split()
    if cells != (wanted if filled_in else [""] * size):
        raise Failure("the finished table is %r, the text sheet's %r" % (cells, wanted))
    if operations:
        rows = re.findall(r'<tr><th scope="row">(\w+ \d+)</th>(.*?)<td class="then">(.*?)</td>',
                          page)
        lines = re.findall(r"^(insert|delete|search) (\d+):(.*)$", text_sheet, re.M)
        got = [(name, re.findall(r"<td>(.*?)</td>", probes), then) for name, probes, then in rows]
        if [name for name, _, _ in got] != ["%s %s" % (verb, key) for verb, key, _ in lines]:
            raise Failure("the operations' rows are %r" % [name for name, _, _ in got])
        for (name, probes, then), line in zip(got, lines):
            words = line[2].split()
            last = next((i for i, w in enumerate(words) if not w.isdigit()), len(words))
            if [p for p in probes if p] != words[:last] or then != " ".join(words[last:]):
                raise Failure("the row of %s is %r then %r, the text sheet's %r" %
                              (name, probes, then, words))
    return size


def check_printed_heads(printed, size):
    """The printed sheet's columns: "attempt" on a line above a0 to a(size - 1)."""
    for paper, sheets in printed.items():
        lines = [line.split() for line in sheets[0][0].split("\n")]
        columns = ["a%d" % i for i in range(size)]
        word = next((i for i, line in enumerate(lines) if line == ["attempt"]), None)
        heads = next((i for i, line in enumerate(lines) if line == columns), None)
        if word is None or heads is None or word > heads:
            raise Failure("printed on %s, the columns are not headed a0 to a%d under "
                          '"attempt"' % (paper, size - 1))


def check_sheets(programs, folder, tidy, printing, pages):
    """The worksheets and answer keys as pages: valid to tidy, each one sheet
    of Letter and of A4, their columns and empty slots as check_sheet says,
    printed too; returns how many failed."""
    failed = 0
    for exercise, method, sheet, kind in SHEETS:
        name = "%s of %s, %s" % (sheet[2:], "%stask" % ("an operations " if kind else "a ")
                                 if exercise == "task" else "%sexercise %d" % (
            "operations " if kind else "", exercise), method)
        try:
            given = (["--task", OPERATIONS_TASK if kind else TASK] if exercise == "task"
                     else ["--exercise", str(exercise)])
            arguments = ["--html", sheet] + given + ["--method", method] + kind
            status, out, err = programs.run(arguments, None)
            if status != 0 or err or not out.startswith(b"<!DOCTYPE html>\n"):
                raise Failure("status %d, %r, %r" % (status, err, out[:40]))
            page = out.decode("utf-8")
            if "<script" in page or "src=" in page or "href=" in page:
                raise Failure("the page loads or runs something")
            _, text_sheet, _ = programs.run(arguments[1:], None)
            size = check_sheet(page, text_sheet.decode(), sheet == "--answer-key", bool(kind))
            path = write(folder, "sheet-%s-%s-%s%s.html" % (exercise, method, sheet[2:],
                                                            "-operations" if kind else ""), out)
            papers = {"letter": path, "a4": check_papers(programs, arguments, out, folder)}
            pages.append(path)
            if tidy:
                done = subprocess.run([tidy, "-q", "-e", path], capture_output=True, check=False)
                if done.returncode != 0:
                    raise Failure("tidy: %s" % done.stderr.decode())
            if printing:
                check_printed_heads(check_print(papers, folder, [], 1), size)
            print("ok: the page of the", name)
        except (Failure, UnicodeDecodeError, subprocess.TimeoutExpired) as failure:
            failed += 1
            print("FAILED: the page of the %s: %s" % (name, failure))
    return failed


def practice_answers(programs, exercise, method, every):
    """The exercise's answer key, as a practice file's answers with every
    `every`th slot of a key one too many."""
    _, key, _ = programs.run(["--answer-key", "--exercise", str(exercise), "--method", method],
                             None)
    option = "1 " if method == "linear" else ""
    answers = []
    for line in key.decode().split("\n"):
        if not line[:1].isdigit():
            continue
        slots = [s for s in line.split(":")[1].split() if s != "none"]
        for i, slot in enumerate(slots):
            answers.append(option + str(int(slot) + (1 if i % every == every - 1 else 0)))
    return " ".join(answers) + "\n"


def check_printed_practice(printed, page):
    """Printed, every slot answered says `your slot` in its box, and the
    tally's list of wrong slots stands on one sheet."""
    wheres = [said for _, said in skeleton_of(page).wheres]
    for paper, sheets in printed.items():
        written = [" ".join(raw.split()) for _, raw in sheets]
        said = sum(len(re.findall(r"\byour slot\b", text)) for text in written)
        if said != page.count("data-guessed="):
            raise Failure("printed on %s, %d slots say they were answered, of %d" %
                          (paper, said, page.count("data-guessed=")))
        holding = {i for i, text in enumerate(written) for where in wheres if where in text}
        if len(holding) != 1 or any(all(where not in text for text in written)
                                    for where in wheres):
            raise Failure("printed on %s, the wrong slots stand on sheets %r" %
                          (paper, sorted(i + 1 for i in holding)))


def check_practice_pages(programs, folder, browser, printing, pages):
    """The practice pages of PRACTICE_PAGES, answered with slips: the score
    on the first screen at 1024 by 768 and on the first printed sheet, the
    sheets of Letter and of A4 no more than said, no heading at a sheet's
    end, and the slots answered and the wrong ones as
    check_printed_practice says; returns how many failed."""
    failed = 0
    for exercise, method, every, most_sheets in PRACTICE_PAGES:
        name = "a practice page of exercise %d, %s, a slip at every %s slot, on %d sheets" % (
            exercise, method, {2: "second", 3: "third"}[every], most_sheets)
        try:
            path = write(folder, "practice-%d-%s.txt" % (exercise, method),
                         practice_answers(programs, exercise, method, every))
            arguments = ["--html", "--practice", "--exercise", str(exercise)] + (
                ["--method", method] if method == "quadratic" else []) + [path]
            status, out, err = programs.run(arguments, path)
            if status != 0 or err:
                raise Failure("status %d, %r" % (status, err))
            page = write(folder, "practice-%d-%s.html" % (exercise, method), out)
            pages.append(page)
            if browser:
                done = subprocess.run(["node", os.path.join(HERE, "first_screen.js"), browser, page,
                                       "1024", "768", ".score"], capture_output=True, text=True,
                                      timeout=120, check=False)
                if done.returncode != 0 and not (done.returncode == 3 and not os.environ.get("CI")):
                    raise Failure("the score is not on the first screen: " + done.stdout)
            if printing:
                headings = skeleton_of(out.decode()).headings
                papers = {"letter": page, "a4": check_papers(programs, arguments, out, folder)}
                printed = check_print(papers, folder, headings, most_sheets,
                                      first_page_says=["Your slots"])
                check_printed_practice(printed, out.decode())
            print("ok:", name)
        except (Failure, subprocess.TimeoutExpired) as failure:
            failed += 1
            print("FAILED: %s: %s" % (name, failure))
    return failed


if __name__ == "__main__":
    sys.exit(main())

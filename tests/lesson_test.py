#!/usr/bin/env python3
"""Checks the pages of `hashprobe-trace --html` through their skeleton, not
as a snapshot of their bytes: on each case, the attempts (data-attempt,
data-method, data-slot, data-outcome, and the arithmetic as the text trace
writes it), the order of the sections and that none lies inside another,
the slots of the tables (data-slot, data-value), what the page must never
hold (scripts, addresses, markup from the input), its status and standard
error. Each page is also checked by Debian's `tidy`, and loaded by a
headless Chromium, whose rendered DOM must hold the same skeleton; both are
skipped, and said to be, when they are not installed (CI installs them).

Usage: lesson_test.py [--screenshot PNG] COMMAND...

COMMAND runs hashprobe-trace, for example `wine hashprobe-trace.exe`; a
Windows program (one whose name ends in .exe) writes every line break as
\\r\\n, which is taken out before the checks. With --screenshot, the page of
the worked example is also saved as a PNG, as the README shows it. The
memory that the page of bench/'s reference stream takes is checked on the
release build, by release_check.py.
"""

import argparse
import html
import os
import shutil
import subprocess
import sys
import tempfile

from browser import (check_accessibility, check_boxes, check_print, chromium, say_missing,
                     tools)
from pages import HERE, Failure, Programs, check_papers, check_skeleton, skeleton_of, write

EXAMPLES = os.path.join(os.path.dirname(HERE), "examples")


def long_practice():
    """Keys 0, 1 and 4 in a table of 5, then key 5, whose 40 quadratic
    attempts circle among them, each answered with its slot, but attempts 12
    to 23 and 36, answered wrongly; x refused at attempts 3, 15 and 20, -1
    at 35; then linear attempts 40 to 42, which reach slot 2. Returns the
    answers and the guesses that the page shows."""
    answers = ["5 4 0 1 0 1 1 1 4 1 4 5"]
    guesses = [(0, "right"), (1, "right"), (4, "right")]
    for attempt in range(40):
        slot = attempt * attempt % 5
        refused = {3: "x ", 15: "x ", 20: "x ", 35: "-1 "}.get(attempt, "")
        wrong = 12 <= attempt <= 23 or attempt == 36
        answers.append("2 %s%d" % (refused, (slot + 2) % 5 if wrong else slot))
        if attempt < 10 or attempt > 32:
            guesses.append(((slot + 2) % 5, "wrong") if wrong else (slot, "right"))
    return " ".join(answers) + " 1 0 1 1 1 2\n", guesses + [(0, "right"), (1, "right"),
                                                            (2, "right")]


LONG_PRACTICE, LONG_PRACTICE_GUESSES = long_practice()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--screenshot")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    programs = Programs(args.command)
    folder = tempfile.mkdtemp(prefix="hashprobe_lesson_%d_" % os.getpid())
    long_key = "5 4 0 1 1 1 4 1 5\n" + "2\n" * 40 + "1 1 1\n"  # 43 attempts for key 5
    # Ten keys take every slot that quadratic probing reaches from slot 0 of
    # 19; key 19 misses 40 times, then its linear attempt 40 reaches slot 2.
    circling_key = ("19 11 0 1 1 1 4 1 5 1 6 1 7 1 9 1 11 1 16 1 17 1 19\n" + "2\n" * 40 +
                    "1\n")
    injection = '<script>alert(1)</script>'
    attribute = '"><img src=x onerror=alert(1)>'  # three words, as the input has them
    cases = [
        # name, answers (a path in examples/, or text), status, error, checks
        ("the worked example", "worked-example.txt", 0, b"",
         {"final": [-1, 17, 7, 12, -1], "linear-only": [-1, -1, 7, 12, 17],
          "quadratic-only": [-1, 17, 7, 12, -1]}),
        ("a key that circles", "circling.txt", 0, b"",
         {"final": [0, 1, 5, -1, 4], "quadratic-only": [0, 1, -1, -1, 4],
          "text": ["can reach slots 0, 1, 4",
                   "none of them is empty: answer 1 at attempt 7 to reach the empty slot 2 "
                   "(attempts 4 to 6 find taken slots whatever the answer).",
                   "left out"],
          # Yours, then linear probing only, then quadratic only, which
          # leaves key 5 out, as a run given quadratic probing does, once its
          # 3 attempts have tried slots 0, 1 and 4.
          "totals": [11, 6, 6],
          "counts": {"5: <strong>left out</strong>, after 3 attempts: every slot that they "
                     "reach is taken": 1}}),
        ("refusals and an invalid option", "refusals.txt", 0, b"",
         {"final": [-1, 17, 7, 12, -1],
          "text": ["Refused: 21, taken as no answer: The table size must be a whole number",
                   "Refused: three", "Refused: -7", "Answer x: invalid option, taken as linear."]}),
        ("answers left over", "3 1 4 1 1 2 oops\n", 0, b"",
         {"final": [-1, 4, -1], "sections": ["leftovers"],
          "text": ["3 answers were left over after the table was complete: 1 2 oops."]}),
        ("the input ends early", "5 3 7 1 12 1\n", 1,
         b"hashprobe-trace: the input ended before an option for key 2 of 3 was given.\n",
         {"ended": True, "text": ["The input ended before an option for key 2 of 3 was given."]}),
        ("words that try to add markup, and bytes of no character",
         "4 3 4 " + injection + " 5 " + attribute.split()[0] + " 6 \x1b[2J " +
         " ".join(attribute.split()[1:]) + " \xff\xfe-\n", 0, b"",
         {"final": [4, 5, 6, -1], "sections": ["leftovers"],
          "text": ["Answer " + injection[:24] + "...: invalid option",
                   'Answer "><img: invalid option', "Answer \\x1B[2J: invalid option",
                   "left over after the table was complete: src=x onerror=alert(1)> \\xFF\\xFE-."]}),
        ("a key with more attempts than are shown", long_key, 0, b"",
         {"final": [0, 1, 5, -1, 4], "long": (3, 43),
          "text": ["23 more attempts, not shown here: attempts 10 to 32, 23 quadratic"],
          "hidden": [(10, 32)]}),
        # Quadratic probing from slot 0 of 19 first returns at attempt 10, which
        # lies among the attempts not shown: the hint stands in their place.
        ("a hint among the attempts not shown", circling_key, 0, b"",
         {"final": [0, 1, 19] + [-1] * 1 + [4, 5, 6, 7, -1, 9, -1, 11] + [-1] * 4 + [16, 17, -1],
          "long": (10, 41),
          "text": ["21 more attempts, not shown here: attempts 10 to 30, 21 quadratic, each of "
                   "which found its slot taken",
                   "After attempt 10, not shown here: slot 5 was tried before"],
          "hint attempts": [10], "hidden": [(10, 30)]}),
        ("the advice said again when the attempt it names goes by",
         "5 4 0 1 1 1 4 1 5 2 2 2 2 1 2 2 2 2 2 2 2 2 1\n", 0, b"",
         {"final": [0, 1, -1, 5, 4], "hint attempts": [3],
          "text": ["None of them is empty: answer 1 at attempt 8 to reach the empty slot 3.",
                   "answer 1 at attempt 12 to reach the empty slot 2 (attempts 9 to 11 find "
                   "taken slots whatever the answer)."]}),
        ("refused keys, and the input ends before a key is placed",
         "3 2 -1 -2 -3 -4 -5 -6 -7\n", 1,
         b"hashprobe-trace: the input ended before key 1 of 2 was given.\n",
         {"ended": True, "keys": 1,
          "text": ["The key (key 1 of 2)", "Refused: -5",
                   "And 2 more, refused."]}),
        ("input in UTF-16", "\xff\xfe3\x000\x00", 1,
         b"hashprobe-trace: the input is UTF-16 (little-endian) text, which this program\n"
         b"cannot read; save it as UTF-8 or ANSI text and try again.\n",
         {"ended": True, "keys": 0, "text": ["not given", "is UTF-16"]}),
        # Keys 0, 1, 2 and 4 take every slot that quadratic probing reaches
        # from slot 0 of 7; key 7 misses 19 times, then its linear attempt 19
        # reaches slot 5: 20 attempts, all of them shown.
        ("a key of exactly twice the attempts shown at each end",
         "7 5 0 1 1 1 2 1 4 1 7" + " 2" * 19 + " 1\n", 0, b"",
         {"final": [0, 1, 2, -1, 4, 7, -1], "long": (4, 20)}),
        # The worked example in practice, with a slot answered after every
        # option: right four times, then 4 (no reason) and 6 (past the last
        # slot), and a word that is no slot before the last.
        ("practice", "5 3 7 1 2 12 1 2 1 3 17 2 2 2 4 2 x 6\n", 0, b"",
         {"arguments": ["--practice"], "final": [-1, 17, 7, 12, -1],
          "guesses": [(2, "right"), (2, "right"), (3, "right"), (2, "right"), (4, "wrong"),
                      (6, "wrong")],
          "text": ["Your slots4 of 6 right", "your slots: 4 of 6 right", "Right: slot 2.",
                   "Wrong: not slot 6: 2 + 2*2 is past the last slot; take it % 5.",
                   "Refused: x, taken as no answer: The slot must be a whole number.",
                   "Key 17, attempt 2: 6, not 1 (past the last slot, not taken % 5)",
                   "Past the last slot, not taken % 5: 1", "The quotient for the home slot: 1"],
          "counts": {'<p class="verdict wrong">': 2, "data-guessed=": 5},
          # The slot refused stands at key 17's attempt 2, the sixth shown.
          "refusals": [(5, "Refused: x, taken as no answer: The slot must be a whole number.")]}),
        # Slots refused where they were typed: -3 at key 7's attempt 0, x and
        # y at key 12's attempt 1; the key refused before key 12 heads it.
        ("practice with slots refused at their attempts",
         "5 3 7 1 -3 2 abc 12 1 2 1 x y 3 17 2 2 2 3 2 1\n", 0, b"",
         {"arguments": ["--practice"], "final": [-1, 17, 7, 12, -1],
          "guesses": [(2, "right"), (2, "right"), (3, "right"), (2, "right"), (3, "right"),
                      (1, "right")],
          "refusals": [(0, "Refused: -3, taken as no answer: The slots are 0 to 4."),
                       (None, "Refused: abc, taken as no answer: The key must be"),
                       (2, "Refused: x, taken as no answer: The slot must be a whole number."),
                       (2, "Refused: y, taken as no answer: The slot must be a whole number.")]}),
        # A key's first five refusals are kept, three of the key and two of
        # its slot; its attempt counts the two after them.
        ("practice with more refusals at one key than are kept", "5 1 k l m 4 1 a b c d 4\n", 0,
         b"", {"arguments": ["--practice"], "final": [-1, -1, -1, -1, 4],
               "guesses": [(4, "right")],
               "refusals": [(None, "Refused: k"), (None, "Refused: l"), (None, "Refused: m"),
                            (0, "Refused: a"), (0, "Refused: b"), (0, "And 2 more, refused.")]}),
        ("practice that ends where a slot was refused", "5 3 7 1 2 12 1 x\n", 1,
         b"hashprobe-trace: the input ended before a slot for key 2 of 3 was given.\n",
         {"arguments": ["--practice"], "ended": True, "guesses": [(2, "right")],
          "refusals": [(None, "Refused: x")],
          "text": ["No attempt was made: the input ended first. At attempt 0, which was not "
                   "made: \u2716 Refused: x"]}),
        # Key 5 circles in practice: 13 wrong slots, at attempts 12 to 23,
        # which are not shown, and 36; slots refused at attempts 3 and 35,
        # shown, and at 15 and 20, not shown.
        ("practice with a key of more attempts than are shown", LONG_PRACTICE, 0, b"",
         {"arguments": ["--practice"], "final": [0, 1, 5, -1, 4], "long": (3, 43),
          "hidden": [(10, 32)], "guesses": LONG_PRACTICE_GUESSES,
          "refusals": [(6, "Refused: x"), (15, "Refused: -1")],
          "text": ["23 more attempts, not shown here: attempts 10 to 32, 23 quadratic, each of "
                   "which found its slot taken; 2 answers were refused for their slots"],
          "counts": {'href="#key-4-not-shown"': 20}}),
        # A practice file run without --practice reads its slots as options.
        ("a practice file for an exercise, without --practice",
         "1 9 1 5 1 7 1 5 1 6 1 12 1 12 1 0 1 12 1 0 1 1 1 2 1 6 1 7 1 8 1 6 1 7 1 8 1 9 1 10\n",
         0, b"", {"arguments": ["--exercise", "17"], "sections": ["leftovers"],
                  "text": ["Most options were not 1 or 2: were these answers written for "
                           "--practice?"]}),
        ("practice that ends early: the score so far", "5 3 7 1 2 12 1 3\n", 1,
         b"hashprobe-trace: the input ended before an option for key 2 of 3 was given.\n",
         {"arguments": ["--practice"], "ended": True, "guesses": [(2, "right"), (3, "wrong")],
          "text": ["Your slots1 of 2 right so far", "Practice: your slots so far: 1 of 2 right.",
                   "Key 12, attempt 0: 3, not 2 (one slot off)"]}),
        ("an exercise", "1 " * 30 + "\n", 0, b"",
         {"arguments": ["--exercise", "3"], "final": [72, 70, 88, -1, -1, -1, -1, 7, 61],
          "sections": ["leftovers"], "text": ["Exercise3", "Keys72, 7, 61, 70, 88"]}),
        ("a key given before the input ended",
         "5 2 7 1 12\n", 1, b"hashprobe-trace: the input ended before an option for key 2 of 2 "
         b"was given.\n",
         {"ended": True, "keys": 2,
          "text": ["Key 12 (key 2 of 2)", "No attempt was made: the input ended first.",
                   "Keys7, 12"]}),
        ("a negative size", "-3 0\n", 0, b"", {"final": [], "text": ["-3 given: no slots"]}),
        ("a bidirectional control in an answer", "5 3 7 1 12 \u202ex 1 17 2 2 2\n", 0, b"",
         {"final": [-1, 17, 7, 12, -1],
          "text": ["Answer \\xE2\\x80\\xAEx: invalid option, taken as linear."]}),
        ("a table with no slots", "0 0\n", 0, b"",
         {"final": [], "linear-only": [],
          "text": ["0 given: no slots", "Load factor: none, the table has no slots."]}),
        ("practice with every slot right: no list of mistakes", "5 1 4 1 4\n", 0, b"",
         {"arguments": ["--practice"], "final": [-1, -1, -1, -1, 4], "guesses": [(4, "right")],
          "text": ["your slots: 1 of 1 right"], "counts": {'<ul class="mistakes">': 0}}),
        ("a refused key: its line without the line break", "5 1 x 4 1\n", 0, b"",
         {"final": [-1, -1, -1, -1, 4],
          "text": ["Refused: x, taken as no answer: The key must be a whole number from 0 to "
                   "2147483647."],
          "counts": {"\\x0A": 0}}),
        # Key 9 finds its home slot 4 taken; the input ends at its next option.
        ("the input ends inside a key", "5 2 4 1 9 1\n", 1,
         b"hashprobe-trace: the input ended before an option for key 2 of 2 was given.\n",
         {"ended": True, "keys": 2, "text": ["Attempts2", "Key 9 (key 2 of 2)"],
          "counts": {"Stored in slot": 1}}),
        ("as many refusals as are listed in full", "x x x x x 5 1 4 1\n", 0, b"",
         {"final": [-1, -1, -1, -1, 4], "counts": {" Refused: ": 5, "more, refused": 0}}),
        # Key 5 circles among slots 0, 1 and 4 of 5: quadratic attempts but for
        # attempt 10, linear and taken, among the four not shown, and attempt
        # 23, linear, which reaches slot 3.
        ("a key of 24 attempts, one of those not shown linear",
         "5 4 0 1 1 1 4 1 5\n" + "2\n" * 10 + "1\n" + "2\n" * 12 + "1\n", 0, b"",
         {"final": [0, 1, -1, 5, 4], "long": (3, 24), "hint attempts": [3],
          "hidden": [(10, 13)],
          "text": ["4 more attempts, not shown here: attempts 10 to 13, 3 quadratic and 1 "
                   "linear, each of which found its slot taken"]}),
        # One method for the whole run: the options are given, and key 5, whose
        # quadratic attempts try slots 0, 1 and 4, all taken, is left out.
        ("a run given quadratic probing, with a key left out", "5 4 0 1 4 5\n", 0, b"",
         {"arguments": ["--method", "quadratic"], "final": [0, 1, -1, -1, 4],
          "text": ["Left out: key 5 cannot be placed by quadratic probing: it reaches only "
                   "slots 0, 1 and 4, all taken.",
                   "1 key was left out: quadratic probing could not place it.",
                   "Methodquadratic probing at every attempt"]}),
        # An exercise and a method give every answer: nothing is read.
        ("the worked solution of exercise 17, by quadratic probing", None, 0, b"",
         {"arguments": ["--exercise", "17", "--method", "quadratic"],
          "final": [77, -1, 2, 38, -1, 70, 44, 20, -1, 48, 97, -1, 51],
          "text": ["Exercise 17: insert the keys 48, 70, 20, 44, 51, 77, 38, 2, 97, 6 in this "
                   "order into a table of 13 slots, by quadratic probing.",
                   "Left out: key 6 cannot be placed"],
          # The comparison counts key 6 as the run does, beside it: 7 attempts.
          "totals": [22, 20, 22],
          "counts": {"6: <strong>left out</strong>, after 7 attempts: every slot that they "
                     "reach is taken": 2}}),
        # Windows has no file names with < or >.
        ("a file name that markup would read", "5 1 4 1\n", 0, b"",
         {"final": [-1, -1, -1, -1, 4],
          "name": "a&c's.txt" if programs.windows else "a<b>&c.txt"}),
    ]
    # Practice with the widest keys of each width of box, each key stored
    # at its home slot.
    for key in (85396, 1234567, 2147483647):
        table = [-1] * 5
        table[key % 5], table[(key - 1) % 5] = key, key - 1
        cases.append(("practice with keys of %d digits" % len(str(key)),
                      "5 2 %d 1 %d %d 1 %d\n" % (key, key % 5, key - 1, (key - 1) % 5), 0, b"",
                      {"arguments": ["--practice"], "final": table,
                       "guesses": [(key % 5, "right"), ((key - 1) % 5, "right")]}))
    tidy, browser, printing = tools()
    failed = 0
    pages = []  # every page made, for axe-core
    for number, (name, answers, status, error, checks) in enumerate(cases):
        try:
            if answers is None:
                answers_path = None
            elif answers.endswith(".txt"):
                answers_path = os.path.join(EXAMPLES, answers)
            else:
                raw = answers.encode("latin-1") if "\xff" in answers else answers.encode()
                answers_path = write(folder, checks.get("name", "answers.txt"), raw)
            got_status, out, err = programs.run(
                ["--html"] + checks.get("arguments", []) + ([answers_path] if answers_path else []),
                answers_path)
            if got_status != status or err != error:
                raise Failure("status %d, standard error %r" % (got_status, err))
            if not out.startswith(b"<!DOCTYPE html>\n"):
                raise Failure("the page does not begin with <!DOCTYPE html>")
            page = out.decode("utf-8")  # fails unless the page is valid UTF-8
            skeleton = skeleton_of(page)
            check_skeleton(skeleton, checks, programs, answers_path, page)
            if "name" in checks:
                title = "<title>hashprobe-trace: %s</title>" % html.escape(answers_path)
                if title.replace("&#x27;", "&#39;") not in page:
                    raise Failure("the title is not %r" % title)
            if answers_path and (answers_path.endswith("answers.txt") or "name" in checks):
                os.remove(answers_path)
            page_path = write(folder, "page-%d.html" % number, out)
            pages.append(page_path)
            papers = {"letter": page_path}
            if answers == "worked-example.txt":
                papers["a4"] = check_papers(programs, ["--html", answers_path], out, folder)
            if tidy:
                done = subprocess.run([tidy, "-q", "-e", page_path], capture_output=True,
                                      check=False)
                if done.returncode != 0:  # 1: warnings, 2: errors
                    raise Failure("tidy: %s" % done.stderr.decode())
            if browser:
                dumped = chromium(page_path, os.path.join(folder, "profile"), ["--dump-dom"])
                rendered = skeleton_of(dumped.stdout.decode("utf-8"))
                if (rendered.attempts != skeleton.attempts or rendered.sections !=
                        skeleton.sections or rendered.tables != skeleton.tables):
                    raise Failure("the DOM that Chromium renders has another skeleton")
                shot = os.path.join(folder, "page.png")
                chromium(page_path, os.path.join(folder, "profile"),
                         ["--window-size=1280,1600", "--screenshot=" + shot])
                if not os.path.exists(shot) or os.path.getsize(shot) < 1000:
                    raise Failure("Chromium made no screenshot")
                if args.screenshot and answers == "worked-example.txt":
                    shutil.copyfile(shot, args.screenshot)
                os.remove(shot)
                if printing:
                    check_print(papers, folder, skeleton.headings,
                                2 if answers == "worked-example.txt" else None)
            print("ok:", name)
        except (Failure, UnicodeDecodeError, subprocess.TimeoutExpired) as failure:
            failed += 1
            print("FAILED: %s: %s" % (name, failure))
    # The accessibility of every page and its boxes, natively: under an
    # emulator the pages are the same, but for their line ends.
    native = len(args.command) == 1
    if native:
        failed += check_accessibility(browser, pages)
        failed += check_boxes(browser, pages)
    else:
        print("skipped: the pages' accessibility and their boxes, under an emulator")
    # The reference stream's figures are those of the native program; under
    # an emulator its 479 KB through a pipe would test the emulator's pipes.
    long_checked = len(args.command) == 1
    if long_checked:
        try:
            check_long_stream(programs, folder)
            print("ok: the reference stream of bench/")
        except Failure as failure:
            failed += 1
            print("FAILED: the reference stream of bench/: %s" % failure)
    else:
        print("skipped: the reference stream of bench/, under an emulator")
    shutil.rmtree(folder, ignore_errors=True)
    say_missing(tidy, browser, printing)
    total = len(cases) + (2 if native else 0) + (1 if long_checked else 0)
    print("%d passed, %d failed" % (total - failed, failed))
    return 1 if failed else 0


def check_long_stream(programs, folder):
    """bench/'s reference stream: a page of at most 2 MB."""
    sys.path.insert(0, os.path.join(os.path.dirname(HERE), "bench"))
    import make_stream  # pylint: disable=import-outside-toplevel
    path = write(folder, "long.txt", "\n".join(str(v) for v in make_stream.answers(40000)) + "\n")
    status, out, err = programs.run(["--html", path], path)
    if status != 0 or err:
        raise Failure("status %d, %r" % (status, err))
    if len(out) > 2_000_000:
        raise Failure("the page has %d bytes" % len(out))
    skeleton = skeleton_of(out.decode("utf-8"))
    if len(skeleton.attempts) != 10 + 9 * 20:
        raise Failure("%d attempts shown" % len(skeleton.attempts))


if __name__ == "__main__":
    sys.exit(main())

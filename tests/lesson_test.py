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

Usage: lesson_test.py [--screenshot PNG] [--any-memory] COMMAND...

COMMAND runs hashprobe-trace, for example `wine hashprobe-trace.exe`; a
Windows program (one whose name ends in .exe) writes every line break as
\\r\\n, which is taken out before the checks. With --screenshot, the page of
the worked example is also saved as a PNG, as the README shows it. With
--any-memory (for builds with sanitizers, whose runtime needs memory of its
own), the page's peak memory is not held to its limit.
"""

import argparse
import html
import html.parser
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(os.path.dirname(HERE), "examples")
SECTIONS_IN_ORDER = ["final", "summary", "linear-only", "quadratic-only"]


class Failure(Exception):
    pass


class Skeleton(html.parser.HTMLParser):
    """What a page holds that the checks read."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.attempts = []        # (attempt, method, slot, outcome, arithmetic)
        self.guesses = []         # in practice: (data-guess, data-verdict) of each attempt
        self.sections = []        # ids (or classes) of the sections, in order
        self.nested = False       # a section inside another
        self.tables = {}          # section id -> [(slot, value)]
        self.addresses = []       # every src and href
        self.scripts = 0
        self.elements = []        # the open elements, as (tag, attributes)
        self.section = None       # the id of the section open now
        self.depth = 0
        self.code = None          # the text of the <code> open in an attempt
        self.text = []            # all text, to search
        self.headings = []        # the text of every h2 and h3
        self.heading = None       # the text of the heading open now

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        for name in ("src", "href"):
            if name in attributes:
                self.addresses.append(attributes[name])
        if tag == "script" or any(name.startswith("on") for name in attributes):
            self.scripts += 1
        if tag == "section":
            if self.section is not None:
                self.nested = True
            self.section = "key" if attributes.get("class") == "key" else attributes.get("id")
            self.sections.append(self.section)
        if "data-attempt" in attributes:
            if tag != "li" or attributes.get("class") != "attempt":
                raise Failure("data-attempt on <%s %r>" % (tag, attributes))
            self.attempts.append([int(attributes["data-attempt"]), attributes["data-method"],
                                  int(attributes["data-slot"]), attributes["data-outcome"], None])
            if "data-guess" in attributes:
                self.guesses.append((int(attributes["data-guess"]), attributes["data-verdict"]))
        if "data-slot" in attributes and "data-value" in attributes:
            self.tables.setdefault(self.section, []).append(
                (int(attributes["data-slot"]), int(attributes["data-value"])))
        if tag == "code" and attributes.get("class") == "arithmetic":
            self.code = ""
        if tag in ("h2", "h3"):
            self.heading = ""
        if tag not in ("meta", "br", "img", "link"):
            self.elements.append((tag, attributes))

    def handle_endtag(self, tag):
        while self.elements:
            open_tag, _ = self.elements.pop()
            if open_tag == tag:
                break
        if tag == "section":
            self.section = None
        if tag in ("h2", "h3") and self.heading is not None:
            self.headings.append(" ".join(self.heading.split()))
            self.heading = None
        if tag == "code" and self.code is not None:
            self.attempts[-1][4] = self.code
            self.code = None

    def handle_data(self, data):
        self.text.append(data)
        if self.heading is not None:
            self.heading += data
        if self.code is not None:
            self.code += data


def skeleton_of(page):
    parser = Skeleton()
    parser.feed(page)
    parser.close()
    return parser


def traced_attempts(text):
    """The attempts of a text trace, as the page's skeleton gives them."""
    found = []
    pattern = re.compile(r"^  (attempt (\d+), (linear|quadratic): .* = (\d+): (taken by|empty).*)$")
    for line in text.split("\n"):
        match = pattern.match(line)
        if match:
            found.append([int(match.group(2)), match.group(3), int(match.group(4)),
                          "taken" if match.group(5) == "taken by" else "empty", match.group(1)])
    return found


class Programs:
    def __init__(self, command):
        self.command = command
        self.windows = command[-1].endswith(".exe")

    def run(self, arguments, answers_path):
        """(status, stdout, stderr, peak KiB) of one run, line ends made plain."""
        process = subprocess.Popen(self.command + arguments, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        out, err = process.communicate(timeout=120)
        del answers_path
        if self.windows:
            out, err = out.replace(b"\r\n", b"\n"), err.replace(b"\r\n", b"\n")
        return process.returncode, out, err


def chromium_command():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    return None


def chromium(page_path, profile, extra):
    """Runs a headless Chromium on the page; the flags keep it off the network."""
    command = [chromium_command(), "--headless", "--disable-gpu", "--disable-quic",
               "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--hide-scrollbars",
               "--user-data-dir=" + profile]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        command.append("--no-sandbox")  # Chromium will not start as root without it
    return subprocess.run(command + extra + ["file://" + page_path], capture_output=True,
                          timeout=120, check=False)


def write(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "wb") as file:
        file.write(text.encode("utf-8") if isinstance(text, str) else text)
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--screenshot")
    parser.add_argument("--any-memory", action="store_true")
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
          # Yours, then linear probing only, then quadratic only, which gives
          # up on key 5 after 5 attempts.
          "totals": [11, 6, 8]}),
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
          "counts": {'<p class="verdict wrong">': 2, "data-guessed=": 5}}),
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
                   "Left out: key 6 cannot be placed"]}),
        # Windows has no file names with < or >.
        ("a file name that markup would read", "5 1 4 1\n", 0, b"",
         {"final": [-1, -1, -1, -1, 4],
          "name": "a&c's.txt" if programs.windows else "a<b>&c.txt"}),
    ]
    tidy = shutil.which("tidy")
    browser = chromium_command()
    printing = browser and shutil.which("pdftotext") and shutil.which("pdfinfo")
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
                    check_print(page_path, folder, skeleton.headings,
                                2 if answers == "worked-example.txt" else None)
            print("ok:", name)
        except (Failure, UnicodeDecodeError, subprocess.TimeoutExpired) as failure:
            failed += 1
            print("FAILED: %s: %s" % (name, failure))
    # The sheets and the accessibility of every page, natively: under an
    # emulator the pages are the same, but for their line ends.
    native = len(args.command) == 1
    if native:
        failed += check_sheets(programs, folder, tidy, browser, printing, pages)
        failed += check_practice_pages(programs, folder, browser, printing, pages)
        failed += check_accessibility(browser, pages)
    else:
        print("skipped: the sheets and the pages' accessibility, under an emulator")
    # The reference stream's figures are those of the native program; under
    # an emulator its 470 KB through a pipe would test the emulator's pipes.
    long_checked = len(args.command) == 1
    if long_checked:
        try:
            check_long_stream(programs, folder, not args.any_memory)
            print("ok: the reference stream of bench/")
        except Failure as failure:
            failed += 1
            print("FAILED: the reference stream of bench/: %s" % failure)
    else:
        print("skipped: the reference stream of bench/, under an emulator")
    shutil.rmtree(folder, ignore_errors=True)
    if not tidy:
        print("skipped: tidy is not installed")
    if not browser:
        print("skipped: no Chromium is installed")
    elif not printing:
        print("skipped: the printed pages, without poppler-utils")
    total = len(cases) + (len(SHEETS) + 3 if native else 0) + (1 if long_checked else 0)
    print("%d passed, %d failed" % (total - failed, failed))
    return 1 if failed else 0


def check_skeleton(skeleton, checks, programs, answers_path, page):
    if skeleton.scripts:
        raise Failure("the page has a script or an event handler")
    for address in skeleton.addresses:
        if not (address.startswith("#") or address.startswith("data:")):
            raise Failure("the page loads %r" % address)
    if skeleton.nested:
        raise Failure("a section inside another")
    keys = [s for s in skeleton.sections if s == "key"]
    if "keys" in checks and len(keys) != checks["keys"]:
        raise Failure("%d keys' sections, wanted %d" % (len(keys), checks["keys"]))
    rest = [s for s in skeleton.sections if s != "key"]
    if skeleton.sections[:len(keys)] != keys:
        raise Failure("the keys' sections do not come first: %r" % skeleton.sections)
    wanted = ["ended"] if checks.get("ended") else SECTIONS_IN_ORDER + checks.get("sections", [])
    if rest != wanted:
        raise Failure("sections %r, wanted %r" % (rest, wanted))
    for section in ("final", "linear-only", "quadratic-only"):
        if section in checks:
            values = [value for _, value in skeleton.tables.get(section, [])]
            slots = [slot for slot, _ in skeleton.tables.get(section, [])]
            if values != checks[section] or slots != list(range(len(values))):
                raise Failure("%s: %r, wanted %r" % (section, skeleton.tables.get(section),
                                                     checks[section]))
    if "hint attempts" in checks:
        got = [int(n) for n in re.findall(r'<li class="hint" data-hint-attempt="(\d+)"', page)]
        if got != checks["hint attempts"]:
            raise Failure("hints after attempts %r, wanted %r" % (got, checks["hint attempts"]))
    if "hidden" in checks:
        got = [(int(a), int(b)) for a, b in
               re.findall(r'data-hidden-from="(\d+)" data-hidden-to="(\d+)"', page)]
        if got != checks["hidden"]:
            raise Failure("hidden attempts %r, wanted %r" % (got, checks["hidden"]))
    if "guesses" in checks and skeleton.guesses != checks["guesses"]:
        raise Failure("guesses %r, wanted %r" % (skeleton.guesses, checks["guesses"]))
    if "guesses" not in checks and skeleton.guesses:
        raise Failure("guesses on a page of no practice")
    # The attempts are those of the text trace, in order, with its arithmetic.
    _, trace, _ = programs.run(checks.get("arguments", []) +
                               ([answers_path] if answers_path else []), answers_path)
    traced = traced_attempts(trace.decode("utf-8", "replace"))
    if "long" in checks:
        before, attempts = checks["long"]  # the attempts of the keys before it, and its own
        if len(traced) != before + attempts:
            raise Failure("the text trace has %d attempts" % len(traced))
        traced = traced[:before + 10] + traced[-10:]
    if skeleton.attempts != traced:
        raise Failure("attempts %r, wanted %r" % (skeleton.attempts, traced))
    text = re.sub(r"\s+", " ", "".join(skeleton.text))
    for part in checks.get("text", []):
        if part not in text:
            raise Failure("the page does not say %r" % part)
    for part, wanted in checks.get("counts", {}).items():
        if page.count(part) != wanted:
            raise Failure("the page holds %r %d times, wanted %d" % (part, page.count(part),
                                                                    wanted))
    if "totals" in checks:
        totals = [int(n) for n in re.findall(r"(\d+) attempts? in all:", text)]
        if totals != checks["totals"]:
            raise Failure("the comparison's totals are %r, wanted %r" % (totals, checks["totals"]))
    if "<script" in page.lower() or "<img" in page.lower():
        raise Failure("markup from the input stands in the page")
    acting = re.compile("[\x00-\x09\x0b-\x1f\x7f-\x9f\u061c\u200e\u200f\u202a-\u202e"
                        "\u2066-\u2069\ufdd0-\ufdef\ufffe\uffff\u200b\u2060\ufeff\u2028\u2029]")
    if acting.search(page):
        raise Failure("the page holds %r, which acts rather than shows" %
                      acting.search(page).group(0))
    check_like_the_trace(page, trace.decode("utf-8", "replace"))
    check_marks(page)


SEARCH = re.compile(r"(linear|quadratic) search: (found in slot (\d+)|not found, stops at "
                    r"empty slot (\d+)|not found, gives up) after \d+ probes?")
SLOT = re.compile(r'<div class="slot[^"]*"><span class="index">(\d+)</span>(.*?)</div>')


def check_like_the_trace(page, trace):
    """What the page says of searches, hints and attempts not shown, against
    the text trace of the same answers."""
    searches = [m.group(0) for m in SEARCH.finditer(trace)]
    summary = page[page.find('<section id="summary">'):page.find('<section id="linear-only">')]
    on_page = [m.group(0) for m in SEARCH.finditer(summary)]
    if "<section id=\"summary\">" in page and on_page != searches:
        raise Failure("the searches %r, wanted %r" % (on_page, searches))
    # Each key's table marks where its searches stop: the slot that each
    # sentence names, and none when it gives up.
    for key in re.findall(r"<h3>.*?</h3>\n(.*?)</div>\n", summary, re.S):
        stops = {}
        for m in SEARCH.finditer(key):
            stops["L" if m.group(1) == "linear" else "Q"] = m.group(3) or m.group(4)
        for way, slot in stops.items():
            marked = [index for index, rest in SLOT.findall(key) if way + " stops" in rest]
            if marked != ([slot] if slot else []):
                raise Failure("%s stops marked at %r, wanted %r" % (way, marked, slot))
    hints = trace.count("was tried before: quadratic probing from home slot")
    if page.count('<li class="hint" ') != hints:
        raise Failure("%d hints, the trace has %d" % (page.count('<li class="hint" '), hints))
    # The advice said again: on the page after each attempt it follows, when
    # every attempt is shown.
    again = len(re.findall(r"^  (none of them is empty: )?answer [12] at attempt", trace, re.M))
    again -= hints
    if "more attempts, not shown here" not in page and page.count('<li class="advice"') != again:
        raise Failure("the advice said again %d times, the trace %d" %
                      (page.count('<li class="advice"'), again))
    # "N more attempts, not shown" for each key of more than 20, and none else.
    hidden = [int(n) - 20 for n in re.findall(r"^  key \d+ in slot \d+: (\d+) attempts$", trace,
                                              re.M) if int(n) > 20]
    shown = [int(n) for n in re.findall(r"(\d+) more attempts, not shown here", page)]
    if shown != hidden and "<section id=\"summary\">" in page:
        raise Failure("attempts not shown: %r, wanted %r" % (shown, hidden))


BOX = re.compile(r'<div class="slot([^"]*)"[^>]*><span class="index">(\d+)</span>(.*?)</div>')
ATTEMPT = re.compile(r'<li class="attempt" [^>]*data-slot="(\d+)" data-outcome="(\w+)"[^>]*>'
                     r'(.*?)</li>', re.S)
HINT = re.compile(r'<li class="hint" [^>]*>\n<p>.*? can reach slots ([\d, ]+);.*?</p>\n(.*?)</li>',
                  re.S)
FOUND_EMPTY = "&#x2714; empty"
FOUND_TAKEN = "&#x2716; taken"
REACH = "&#x25C7; reach"


def check_marks(page):
    """Each attempt's table marks the slot it probed, and only that one, with
    what the attempt found there; each hint's table marks the slots that
    quadratic probing can reach, as its sentence names them."""
    for slot, outcome, body in ATTEMPT.findall(page):
        marked = [(index, classes, rest) for classes, index, rest in BOX.findall(body)
                  if "probe" in classes or FOUND_EMPTY in rest or FOUND_TAKEN in rest]
        empty = outcome == "empty"
        wanted_class = "probe found-empty" if empty else "probe taken"
        wanted_tag = FOUND_EMPTY if empty else FOUND_TAKEN
        if (len(marked) != 1 or marked[0][0] != slot or wanted_class not in marked[0][1] or
                wanted_tag not in marked[0][2]):
            raise Failure("an attempt at slot %s that found it %s marks %r" %
                          (slot, outcome, marked))
    for reach, body in HINT.findall(page):
        wanted = [slot.strip() for slot in reach.split(",")]
        marked = [index for classes, index, rest in BOX.findall(body)
                  if REACH in rest or "reach" in classes.split()]
        if marked != wanted or any(REACH not in rest for classes, index, rest in
                                   BOX.findall(body) if index in wanted):
            raise Failure("a hint that reaches slots %r marks %r" % (wanted, marked))


# The sheets of the exercises of the largest shape (4: 13 slots, 11 keys)
# and of one with a key that quadratic probing cannot place (17).
SHEETS = [(exercise, method, sheet) for exercise in (4, 17) for method in ("linear", "quadratic")
          for sheet in ("--worksheet", "--answer-key")]


def check_sheets(programs, folder, tidy, browser, printing, pages):
    """The worksheets and answer keys as pages: valid to tidy, each one sheet
    of Letter and of A4, its boxes as many as the table's slots; returns how
    many failed."""
    failed = 0
    for exercise, method, sheet in SHEETS:
        name = "%s of exercise %d, %s" % (sheet[2:], exercise, method)
        try:
            status, out, err = programs.run(["--html", sheet, "--exercise", str(exercise),
                                             "--method", method], None)
            if status != 0 or err or not out.startswith(b"<!DOCTYPE html>\n"):
                raise Failure("status %d, %r, %r" % (status, err, out[:40]))
            page = out.decode("utf-8")
            if "<script" in page or "src=" in page or "href=" in page:
                raise Failure("the page loads or runs something")
            path = write(folder, "sheet-%d-%s-%s.html" % (exercise, method, sheet[2:]), out)
            pages.append(path)
            if tidy:
                done = subprocess.run([tidy, "-q", "-e", path], capture_output=True, check=False)
                if done.returncode != 0:
                    raise Failure("tidy: %s" % done.stderr.decode())
            if printing:
                check_print(path, folder, [], 1, papers=("letter", "A4"))
            print("ok: the page of the", name)
        except (Failure, UnicodeDecodeError, subprocess.TimeoutExpired) as failure:
            failed += 1
            print("FAILED: the page of the %s: %s" % (name, failure))
    return failed


def check_practice_pages(programs, folder, browser, printing, pages):
    """A practice page of exercise 17, ten keys, answered with a slip at every
    third slot, by either method: its score on the first screen at 1024 by
    768 and on its first printed sheet, and at most three sheets of Letter
    and of A4, no heading at a sheet's end; returns how many failed."""
    failed = 0
    for method, option in (("linear", "1 "), ("quadratic", "")):
        name = "a practice page of exercise 17, %s, on three sheets" % method
        try:
            _, key, _ = programs.run(["--answer-key", "--exercise", "17", "--method", method], None)
            answers = []
            for line in key.decode().split("\n"):
                if not line[:1].isdigit():
                    continue
                slots = [s for s in line.split(":")[1].split() if s != "none"]
                for i, slot in enumerate(slots):
                    answers.append(option + str(int(slot) + (1 if i % 3 == 2 else 0)))
            path = write(folder, "practice-%s.txt" % method, " ".join(answers) + "\n")
            arguments = ["--html", "--practice", "--exercise", "17"] + (
                ["--method", method] if method == "quadratic" else []) + [path]
            status, out, err = programs.run(arguments, path)
            if status != 0 or err:
                raise Failure("status %d, %r" % (status, err))
            page = write(folder, "practice-%s.html" % method, out)
            pages.append(page)
            if browser:
                done = subprocess.run(["node", os.path.join(HERE, "first_screen.js"), browser, page,
                                       "1024", "768", ".score"], capture_output=True, text=True,
                                      timeout=120, check=False)
                if done.returncode != 0 and not (done.returncode == 3 and not os.environ.get("CI")):
                    raise Failure("the score is not on the first screen: " + done.stdout)
            if printing:
                headings = skeleton_of(out.decode()).headings
                check_print(page, folder, headings, 3, first_page_says="Your slots")
            print("ok:", name)
        except (Failure, subprocess.TimeoutExpired) as failure:
            failed += 1
            print("FAILED: %s: %s" % (name, failure))
    return failed


def check_accessibility(browser, pages):
    """Every page against axe-core's WCAG 2.1 A and AA rules, in Chromium;
    returns 1 when any breaks one."""
    if not browser:
        print("skipped: the pages' accessibility, with no Chromium")
        return 0
    done = subprocess.run(["node", os.path.join(HERE, "axe_check.js"), browser] + pages,
                          capture_output=True, text=True, timeout=600, check=False)
    if done.returncode == 3 and not os.environ.get("CI"):
        print("skipped: the pages' accessibility: " + done.stdout.strip())
        return 0
    if done.returncode != 0:
        print("FAILED: the pages' accessibility:\n" + done.stdout + done.stderr)
        return 1
    print("ok: the pages' accessibility: " + done.stdout.strip().split("\n")[-1])
    return 0


def check_print(page_path, folder, headings, most_pages, papers=None, first_page_says=None):
    """The page printed by Chromium, on Letter and on A4: no heading is the
    last line of a printed page, away from what it heads, and the page takes
    at most `most_pages` sheets when that is given."""
    with open(page_path, encoding="utf-8") as page:
        html_text = page.read()
    for paper in papers or ("letter", "A4"):
        if paper == "A4" and most_pages is None:
            continue
        sized = os.path.join(folder, "page-%s.html" % paper)
        with open(sized, "w", encoding="utf-8") as out:
            out.write(html_text.replace("</head>", "<style>@page { size: %s; }</style>\n</head>"
                                        % paper, 1))
        pdf = os.path.join(folder, "page-%s.pdf" % paper)
        chromium(sized, os.path.join(folder, "profile"),
                 ["--no-pdf-header-footer", "--print-to-pdf=" + pdf])
        if not os.path.exists(pdf):
            raise Failure("Chromium printed no PDF")
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
        pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
        if most_pages is not None and pages > most_pages:
            raise Failure("%d pages of %s, wanted at most %d" % (pages, paper, most_pages))
        for number in range(1, pages + 1):
            text = subprocess.run(["pdftotext", "-f", str(number), "-l", str(number), "-layout",
                                   pdf, "-"], capture_output=True, text=True, check=True).stdout
            if number == 1 and first_page_says and first_page_says not in text:
                raise Failure("the first sheet of %s does not say %r" % (paper, first_page_says))
            lines = [line.strip() for line in text.split("\n") if line.strip()]
            last = " ".join(lines[-1].split()) if lines else ""
            if number < pages and last in headings:
                raise Failure("page %d of %s ends with the heading %r" % (number, paper, last))
        os.remove(pdf)
        os.remove(sized)


def check_long_stream(programs, folder, limit_memory):
    """bench/'s reference stream: a page of at most 2 MB, made in at most 4 MiB."""
    sys.path.insert(0, os.path.join(os.path.dirname(HERE), "bench"))
    import make_stream  # pylint: disable=import-outside-toplevel
    path = write(folder, "long.txt", "\n".join(str(v) for v in make_stream.answers(40000)) + "\n")
    status, out, err = programs.run(["--html", path], path)
    if status != 0 or err:
        raise Failure("status %d, %r" % (status, err))
    if len(out) > 2_000_000:
        raise Failure("the page has %d bytes" % len(out))
    # The peak memory, from GNU time: a process started from this one would
    # count this one's memory too. Only a native run's peak is its own.
    if limit_memory and not programs.windows and os.path.exists("/usr/bin/time"):
        report = subprocess.run(["/usr/bin/time", "-f", "%M"] + programs.command + ["--html", path],
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, check=True)
        peak = int(report.stderr.split()[-1])
        if peak > 4096:
            raise Failure("the peak memory was %d KiB" % peak)
    skeleton = skeleton_of(out.decode("utf-8"))
    if len(skeleton.attempts) != 10 + 9 * 20:
        raise Failure("%d attempts shown" % len(skeleton.attempts))


if __name__ == "__main__":
    sys.exit(main())

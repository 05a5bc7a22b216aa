#!/usr/bin/env python3
"""Variants of an exercise, through the programs: each variant's answer key
is its exercise's turned (every attempt's slot, every key left out), by a
solver of this test's own, written from the rules of probing and not the
program's; the keys of two variants differ; every output that names the
exercise names the variant; a variant's sheet is marked against its own
variant, and a sheet copied from another is found out.

Usage: variant_test.py MARK TRACE [EMULATOR...]
"""

import re
import sys

from mark_tools import STATUS, Marker, changed, run_checks

EXERCISES = list(range(1, 13)) + [4711, 999999999]
VARIANTS = [1, 5, 9, 999999]
METHODS = ["linear", "quadratic"]


def solve(keys, size, method):
    """Each key's attempts' slots and whether it is left out, and the table:
    attempt i of key k probes (k % size + i) % size, or + i*i; a key that
    quadratic probing cannot place is left out once every slot that it can
    reach has been tried."""
    table = [None] * size
    answers = []
    for key in keys:
        home = key % size
        step = (lambda i: i) if method == "linear" else (lambda i: i * i)
        reachable = {(home + step(i)) % size for i in range(size)}
        slots, tried = [], set()
        while True:
            slot = (home + step(len(slots))) % size
            slots.append(slot)
            tried.add(slot)
            if table[slot] is None:
                table[slot] = key
                answers.append((slots, False))
                break
            if tried == reachable:
                answers.append((slots, True))
                break
    return answers, table


class Sheet:
    """An answer key as hashprobe-trace writes it, read back."""

    def __init__(self, text):
        self.text = text
        self.size = int(re.search(r"is K % (\d+);", text).group(1))
        self.keys, self.answers, self.table = [], [], None
        for line in text.split("\n"):
            if re.match(r"\d+:", line):
                key, words = line.split(":")
                slots = [int(w) for w in words.split() if w != "none"]
                self.keys.append(int(key))
                self.answers.append((slots, words.split()[-1:] == ["none"]))
            elif line.startswith("table:"):
                self.table = [None if w == "-" else int(w) for w in line.split()[1:]]


def turned_problems(exercise, variant, method, base, sheet):
    """What in variant `variant`'s answer key is not the exercise's turned."""
    name = "exercise %d variant %d %s" % (exercise, variant, method)
    if sheet.size != base.size or len(sheet.keys) != len(base.keys):
        return ["%s: %d keys in %d slots" % (name, len(sheet.keys), sheet.size)]
    size = sheet.size
    turn = (sheet.keys[0] - base.keys[0]) % size
    problems = []
    if not 1 <= turn < size:
        problems.append("%s: turned by %d" % (name, turn))
    if any(key % size != (old % size + turn) % size for key, old in zip(sheet.keys, base.keys)):
        problems.append("%s: the keys %r are not %r turned by %d" % (name, sheet.keys, base.keys,
                                                                        turn))
    if len(set(sheet.keys)) != len(sheet.keys) or not all(0 <= k <= 99 for k in sheet.keys):
        problems.append("%s: the keys %r" % (name, sheet.keys))
    answers, table = solve(sheet.keys, size, method)
    if sheet.answers != answers or sheet.table != table:
        problems.append("%s: the answer key is %r, not %r" % (name, sheet.answers, answers))
    turned = [([(s + turn) % size for s in slots], out) for slots, out in base.answers]
    if sheet.answers != turned:
        problems.append("%s: the attempts are not the exercise's turned by %d" % (name, turn))
    renamed = dict(zip(base.keys, sheet.keys))
    if sheet.table != [renamed.get(base.table[(s - turn) % size]) for s in range(size)]:
        problems.append("%s: the table is not the exercise's turned" % name)
    header = "exercise %d %s variant %d" % (exercise, method, variant)
    task = "Exercise %d, variant %d: insert the keys %s " % (exercise, variant,
                                                            ", ".join(map(str, sheet.keys)))
    notes = " ".join(line[2:] for line in sheet.text.split("\n") if line.startswith("# "))
    if header not in sheet.text.split("\n") or task not in notes or not sheet.text.startswith(
            "# hashprobe worksheet: exercise %d variant %d, %s probing\n" % (exercise, variant,
                                                                            method)):
        problems.append("%s: the sheet does not name the variant:\n%s" % (name, sheet.text))
    if any(len(line) > 79 for line in sheet.text.split("\n")):
        problems.append("%s: a line is wider than 79 columns" % name)
    return problems


def key_text(marker, exercise, method, variant=None):
    arguments = ["--answer-key", "--exercise", str(exercise), "--method", method]
    status, out, err = marker.run(marker.trace, arguments + (["--variant", str(variant)]
                                                             if variant is not None else []))
    assert (status, err) == (0, b""), (arguments, status, err)
    return marker.plain(out).decode()


def check_turned(marker):
    problems = []
    for exercise in EXERCISES:
        for method in METHODS:
            base_text = key_text(marker, exercise, method)
            base = Sheet(base_text)
            # The solver is the program's on the exercise itself.
            if (base.answers, base.table) != solve(base.keys, base.size, method):
                problems.append("exercise %d %s: the solver differs" % (exercise, method))
            keys = [tuple(base.keys)]
            for variant in VARIANTS + [exercise * 7919 % 1000000]:
                sheet = Sheet(key_text(marker, exercise, method, variant))
                problems += turned_problems(exercise, variant, method, base, sheet)
                keys.append(tuple(sheet.keys))
            if len(set(keys)) != len(keys):
                problems.append("exercise %d: two variants have the same keys: %r" % (exercise,
                                                                                     keys))
    return problems


def check_zero(marker):
    """Variant 0 is the exercise, in every output."""
    problems = []
    for arguments in (["--answer-key", "--method=linear"], ["--worksheet", "--method=quadratic"],
                      ["--html", "--answer-key", "--method=linear"], ["--method=quadratic"],
                      ["--html", "--method=linear"]):
        plain = marker.run(marker.trace, arguments + ["--exercise=17"])
        zero = marker.run(marker.trace, arguments + ["--exercise=17", "--variant=0"])
        if plain != zero or plain[0] != 0 or b"variant" in plain[1].lower():
            problems.append("%r with --variant 0 is not the exercise's" % arguments)
    return problems


def check_named(marker):
    """Every output that names the exercise names its variant."""
    task = "Exercise 17, variant 5: insert the keys 27, 10, 64, 23, 69, 4, 17, 20, 37, 76"
    wanted = [
        (["--method=linear"], None, [task]),
        (["--practice"], b"13 10 27 1 1\n", [task]),
        (["--html", "--method=linear"], None,
         ["<title>hashprobe-trace: exercise 17 variant 5, linear probing</title>",
          "<dt>Exercise</dt><dd>17</dd>\n<dt>Variant</dt><dd>5</dd>", task]),
        (["--html", "--practice"], b"13 10 27 1 1\n",
         ["<dt>Variant</dt><dd>5</dd>", task]),
        (["--html", "--worksheet", "--method=quadratic"], None,
         ["<title>hashprobe-trace: exercise 17 variant 5, quadratic probing: worksheet</title>",
          "<h1>Exercise 17 variant 5: Quadratic probing <small>(worksheet)</small></h1>", task]),
    ]
    problems = []
    for arguments, answers, texts in wanted:
        marker.write("answers.txt", answers or b"")
        run = arguments + ["--exercise", "17", "--variant", "5"]
        if answers is not None:
            run.append("answers.txt")
        out = marker.plain(marker.run(marker.trace, run)[1]).decode()
        # A sentence as it is, or as the text output wraps it.
        missing = [t for t in texts if t not in out and t not in re.sub(r"\n", " ", out)]
        if missing:
            problems.append("%r does not say %r" % (run, missing))
        if "--html" not in arguments and any(len(line) > 79 for line in out.split("\n")):
            problems.append("%r: a line is wider than 79 columns" % run)
    return problems


def check_marking(marker):
    """Each variant's answer key full; a sheet against its own variant; a
    copied sheet found out."""
    problems = []
    for exercise, variant, method in [(17, 5, "linear"), (17, 9, "quadratic"), (3, 999999, "linear")]:
        key = key_text(marker, exercise, method, variant)
        name = marker.write("key-%d-%d.txt" % (exercise, variant), key)
        slots = str(sum(len(s) + o for s, o in Sheet(key).answers))
        for given in ([], ["--exercise", str(exercise)],
                      ["--exercise", str(exercise), "--variant", str(variant), "--method", method],
                      ["--exercise", str(exercise), "--method", method]):
            status, _, rows = marker.csv_rows(given + [name])
            row = rows[1][:7] if len(rows) == 2 else rows
            if status != 0 or row != [name, "answer key", str(exercise), str(variant), method,
                                      slots, slots]:
                problems.append("%s with %r is marked %r" % (name, given, rows[1:]))
    five = key_text(marker, 17, "linear", 5)
    marker.write("five.txt", changed(five, ("student: answer key", "student: Ada")))
    status, out, _ = marker.run(marker.mark, ["--exercise", "17", "five.txt"])
    if status != 0 or not marker.plain(out).decode().startswith(
            "five.txt (Ada): exercise 17 variant 5, linear: 20 of 20 slots, 10 of 10 keys,\n"):
        problems.append("variant 5 by --exercise 17 alone: %d %r" % (status, out))
    # Ada's sheet copied by Bo, who was given variant 9: the name changed...
    copied = changed(five, ("student: answer key", "student: Bo"))
    marker.write("copied.txt", copied)
    status, out, err = marker.run(marker.mark, ["--exercise", "17", "--variant", "9", "copied.txt"])
    if status != 1 or not marker.plain(out).decode().startswith(
            "copied.txt (Bo): not marked: for exercise 17 variant 5, not variant 9\n") or \
            b"for exercise 17 variant 5, not variant 9." not in err:
        problems.append("a copy refused with --variant 9: %d %r %r" % (status, out, err))
    # ... and the header too.
    headed = changed(copied, ("linear variant 5", "linear variant 9"))
    marker.write("headed.txt", headed)
    for given in ([], ["--exercise=17"], ["--exercise=17", "--variant=9"],
                  ["--exercise=17", "--variant=9", "--method=linear"]):
        status, _, rows = marker.csv_rows(given + ["headed.txt"])
        row = rows[1] if len(rows) == 2 else []
        if status != 0 or row[2:5] != ["17", "9", "linear"] or row[STATUS] != "marked" or \
                int(row[5]) >= int(row[6]) or int(row[7]) >= int(row[8]):
            problems.append("a copy headed variant 9, with %r: %r" % (given, rows[1:]))
    # The exercise itself against a variant, and two variants on one sheet.
    marker.write("zero.txt", key_text(marker, 17, "linear"))
    status, _, rows = marker.csv_rows(["--exercise=17", "--variant=5", "zero.txt"])
    if status != 1 or rows[1][2:5] != ["17", "5", "linear"] or \
            rows[1][STATUS] != "for exercise 17, not variant 5":
        problems.append("the exercise against variant 5: %r" % rows[1:])
    marker.write("two.txt", five + "exercise 17 linear variant 9\n")
    status, _, rows = marker.csv_rows(["two.txt"])
    if status != 1 or rows[1][STATUS] != ("two exercises: 17 linear variant 5 in line 12, 17 linear "
                                      "variant 9 in line 25"):
        problems.append("two variants on one sheet: %r" % rows[1:])
    marker.write("again.txt", five + "Exercise 17 LINEAR Variant 05\n")
    status, out, _ = marker.run(marker.mark, ["again.txt"])
    if status != 0 or "  line 25: exercise 17 linear variant 5 again\n" not in \
            marker.plain(out).decode():
        problems.append("a variant's line again: %r" % out)
    # The class's keys, each variant's its own.
    status, out, _ = marker.run(marker.mark, ["five.txt", "headed.txt"])
    if "keys most often wrong: exercise 17 variant 9's " not in marker.plain(out).decode():
        problems.append("the class's keys: %r" % out)
    return problems


def main():
    marker = Marker(sys.argv[1], sys.argv[2], sys.argv[3:])
    failed = run_checks([("each variant is its exercise turned", lambda: check_turned(marker)),
                         ("variant 0 is the exercise", lambda: check_zero(marker)),
                         ("every output names the variant", lambda: check_named(marker)),
                         ("marking against a sheet's variant", lambda: check_marking(marker))])
    marker.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

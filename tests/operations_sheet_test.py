#!/usr/bin/env python3
"""Holds the worksheets and answer keys of operations exercises
(`hashprobe-trace --worksheet --operations`, `--answer-key --operations`)
to the outside model of inserts, deletes and searches with tombstones
(operations_model.py): for each exercise and method, the answer key's line
for each operation, the slots its search probes and what came of it, and
its table, as the model works the task that the sheet's notes state; the
worksheet's lines the same, empty after their colons; the head and the
exercise's line; and every line within 79 columns. Then the answer key
marked by `hashprobe-mark` with full marks.

Usage: operations_sheet_test.py [--exercises N] [EMULATOR...] HASHPROBE_TRACE HASHPROBE_MARK
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import operations_model as model  # noqa: E402

EXERCISES = 300
TASK = re.compile(r"Operations exercise ([0-9]+): in a table of ([0-9]+) slots, by "
                  r"(linear|quadratic) probing: (.*)\.$")
LINE = re.compile(r"^(insert|delete|search) ([0-9]+):(.*)$")


def last_words(done):
    """What came of an operation, as its line's last words say it."""
    if done.outcome == model.ALREADY_THERE:
        return ["already"]
    if done.outcome == model.CANNOT_BE_PLACED:
        return ["none"]
    if done.outcome == model.STORED_IN_TOMBSTONE and done.slot != done.probes[-1].slot:
        return ["into", str(done.slot)]
    if done.outcome == model.FOUND:
        return ["found"]
    if done.outcome in (model.NOT_FOUND_AT_EMPTY, model.NOT_FOUND_ALL_TRIED, model.NOT_IN_TABLE):
        return ["not", "found"]
    return []  # stored in the last slot probed, or deleted


def shown(held):
    return {model.EMPTY: "-", model.TOMBSTONE: "x"}.get(held, str(held))


def task_of(sheet):
    """The size, method and operations that the sheet's notes state."""
    notes = " ".join(line[2:] for line in sheet.split("\n") if line.startswith("# "))
    found = TASK.search(notes.split(" The home slot")[0])
    if found is None:
        raise AssertionError("no task in the notes")
    operations = []
    for group in found.group(4).split("; "):
        verb, keys = group.split(" ", 1)
        operations += [(verb, int(key)) for key in keys.split(", ")]
    return int(found.group(1)), int(found.group(2)), found.group(3), operations


def model_problems(sheets, worked):
    """How the two sheets' lines differ from the model's `worked` run: the
    answer key's filled in as it is, the worksheet's empty after their
    colons."""
    problems = []
    wanted = ["%s %d: %s" % (done.verb, done.key, " ".join(
        [str(probe.slot) for probe in done.probes] + last_words(done))) for done in worked.operations]
    wanted.append("table: " + " ".join(shown(held) for held in worked.table))
    lines = [line for line in sheets["--answer-key"].split("\n")
             if LINE.match(line) or line.startswith("table:")]
    if lines != wanted:
        problems.append("the answer key's lines are %r, the model's %r" % (lines, wanted))
    blank = [line for line in sheets["--worksheet"].split("\n")
             if LINE.match(line) or line.startswith("table:")]
    if blank != [line.split(":")[0] + ":" for line in wanted]:
        problems.append("the worksheet's lines are %r" % blank)
    return problems


def check(run, mark, exercise, method):
    """The problems of one exercise's two sheets."""
    problems = []
    sheets = {}
    for sheet in ("--worksheet", "--answer-key"):
        status, out = run(["--operations", sheet, "--exercise", str(exercise), "--method",
                           method])
        text = out.decode().replace("\r\n", "\n")  # as Windows ends its lines
        sheets[sheet] = text
        if status != 0:
            problems.append("%s: status %d" % (sheet, status))
        problems += ["%s: a line wider than 79 columns: %r" % (sheet, line)
                     for line in text.split("\n") if len(line) > 79]
        head = "# hashprobe worksheet: operations exercise %d, %s probing" % (exercise, method)
        if not text.startswith(head + "\n"):
            problems.append("%s: the head is not %r" % (sheet, head))
        if "\nexercise %d %s operations\n" % (exercise, method) not in text:
            problems.append("%s: no line 'exercise %d %s operations'" % (sheet, exercise, method))
    if problems:
        return problems
    number, size, named, operations = task_of(sheets["--answer-key"])
    if (number, named) != (exercise, method):
        problems.append("the task is of exercise %d, %s" % (number, named))
    worked = model.run(size, method, operations)
    problems += model_problems(sheets, worked)
    status, out = mark(sheets["--answer-key"])
    marks = re.search(r"([0-9]+) of ([0-9]+) slots, ([0-9]+) of ([0-9]+) operations, table "
                      r"([0-9]+) of ([0-9]+)", " ".join(out.decode().split()))
    items = sum(len(done.probes) + (1 if last_words(done) else 0) for done in worked.operations)
    if status != 0 or marks is None or marks.groups() != (
            str(items), str(items), str(len(operations)), str(len(operations)), str(size),
            str(size)):
        problems.append("the answer key is not marked full, %d items: %r" % (items, out))
    return problems


def main():
    arguments = sys.argv[1:]
    exercises = EXERCISES
    if arguments[:1] == ["--exercises"]:
        exercises, arguments = int(arguments[1]), arguments[2:]
    *emulator, trace, marker = arguments
    folder = tempfile.mkdtemp(prefix="operations-sheets-%d-" % os.getpid())
    path = os.path.join(folder, "key.txt")

    def run(words):
        done = subprocess.run(emulator + [trace] + words, stdout=subprocess.PIPE, check=False)
        return done.returncode, done.stdout

    def mark(sheet):
        with open(path, "w", encoding="utf-8") as key:
            key.write(sheet)
        done = subprocess.run(emulator + [marker, path], stdout=subprocess.PIPE, check=False)
        return done.returncode, done.stdout

    failed = 0
    for exercise in range(1, exercises + 1):
        for method in model.METHODS:
            for problem in check(run, mark, exercise, method):
                failed += 1
                print("FAILED: exercise %d, %s: %s" % (exercise, method, problem))
    shutil.rmtree(folder)
    checked = 2 * exercises
    print("%d exercises' sheets checked, %d problems" % (checked, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

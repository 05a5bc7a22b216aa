#!/usr/bin/env python3
"""Holds the sheets of a teacher's own task of operations
(`hashprobe-trace --worksheet --operations --task FILE`, `--answer-key`)
to the outside model of operations (operations_model.py), for a table of
tasks, by both methods, with tombstones and a key that cannot be placed:
the head, the task's line that names the whole task, the answer key's
lines as the model works the task, the worksheet's empty after their
colons. Then hashprobe-mark: the answer key marked full from its line
alone, a slip marked with its reason, and `--task FILE --operations`
marking only sheets of that task, a sheet of another task, of inserts
alone or an operations exercise's refused.

Usage: operations_task_test.py HASHPROBE_TRACE HASHPROBE_MARK [EMULATOR...]
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import operations_model as model  # noqa: E402
from operations_sheet_test import last_words, model_problems  # noqa: E402

# A task's file, the method, and the line that its sheets begin with.
TASKS = [
    ("13\ninsert 48, 70, 44, 20\ndelete 70\nsearch 44\ninsert 57\nsearch 31\n", "linear",
     "task 13 linear: insert 48 70 44 20; delete 70; search 44; insert 57; search 31"),
    ("# tombstones passed and reused\n7 i 3 10 17 d 10 i 24 d 5 i 17\n", "linear",
     "task 7 linear: insert 3 10 17; delete 10; insert 24; delete 5; insert 17"),
    ("# a tombstone reused by quadratic probing\n7 i 3 10 17 d 10 i 24 s 17\n", "quadratic",
     "task 7 quadratic: insert 3 10 17; delete 10; insert 24; search 17"),
    ("4 insert 0 4 8 search 8 delete 0 insert 8\n", "quadratic",
     "task 4 quadratic: insert 0 4 8; search 8; delete 0; insert 8"),
    ("3 insert 1 4 7 9 search 9\n", "linear", "task 3 linear: insert 1 4 7 9; search 9"),
    ("13 insert 48 70 44 20\n", "linear", "task 13 linear: insert 48 70 44 20"),
]
MARKS = re.compile(r"([0-9]+) of ([0-9]+) slots, ([0-9]+) of ([0-9]+) operations, table "
                   r"([0-9]+) of ([0-9]+)")


def operations_of(text):
    """The operations of a task's file, as the model takes them."""
    words = re.sub(r"#.*", "", text).replace(",", " ").split()[1:]
    verbs = {"i": "insert", "d": "delete", "s": "search"}
    operations, verb = [], None
    for word in words:
        if word.isdigit():
            operations.append((verb, int(word)))
        else:
            verb = verbs.get(word.lower(), word.lower())
    return operations


def check_task(run, folder, number, text, method, line):
    """The problems of one task's two sheets, and its answer key's path."""
    problems = []
    path = os.path.join(folder, "task%d.txt" % number)
    with open(path, "w", encoding="utf-8") as task:
        task.write(text)
    size = int(re.sub(r"#.*", "", text).split()[0])
    worked = model.run(size, method, operations_of(text))
    sheets = {}
    for sheet in ("--worksheet", "--answer-key"):
        status, out, err = run(["--operations", sheet, "--task", path, "--method", method])
        sheets[sheet] = out.decode().replace("\r\n", "\n")
        lines = sheets[sheet].split("\n")
        if status != 0 or err:
            problems.append("%s: status %d, %r" % (sheet, status, err))
        head = "# hashprobe worksheet: your teacher's task, %s probing" % method
        if lines[0] != head or line not in lines:
            problems.append("%s: the head or the task's line is not %r" % (sheet, line))
        problems += ["%s: a line wider than 79 columns: %r" % (sheet, wide)
                     for wide in lines if len(wide) > 79]
    problems += model_problems(sheets, worked)
    key = os.path.join(folder, "key%d.txt" % number)
    with open(key, "w", encoding="utf-8") as written:
        written.write(sheets["--answer-key"])
    items = sum(len(done.probes) + (1 if last_words(done) else 0) for done in worked.operations)
    return problems, path, key, (items, len(worked.operations), size)


def marked(out):
    found = MARKS.search(" ".join(out.decode().split()))
    return None if found is None else tuple(int(group) for group in found.groups())


def check_marking(run, mark, folder, tasks):
    """The answer keys marked full from their lines alone and against their
    own task's file; a slip with its reason; the sheets of other tasks
    refused."""
    problems = []
    for path, key, (items, operations, size) in tasks:
        full = (items, items, operations, operations, size, size)
        for given in ([], ["--task", path, "--operations"]):
            status, out, err = mark(given + [key])
            if status != 0 or marked(out) != full:
                problems.append("%s %r: not marked full: %r %r" % (key, given, out, err))
    first, key, _ = tasks[0]
    slip = os.path.join(folder, "slip.txt")
    with open(key, encoding="utf-8") as written:
        text = written.read()
    with open(slip, "w", encoding="utf-8") as written:
        written.write(text.replace("insert 57: 5 6 7 8 into 5", "insert 57: 5 6 7 8"))
    status, out, _ = mark(["--task", first, "--operations", slip])
    reason = ("insert 57: stored in slot 8, not 5: 57 goes into the first tombstone the "
              "search passed, slot 5")
    if status != 0 or marked(out) != (18, 19, 7, 8, 13, 13) or reason not in " ".join(
            out.decode().split()):
        problems.append("the slip is marked %r" % out)
    exercise = os.path.join(folder, "exercise7.txt")
    _, out, _ = run(["--operations", "--answer-key", "--exercise", "7", "--method", "linear"])
    with open(exercise, "wb") as written:
        written.write(out)
    inserts = os.path.join(folder, "inserts.txt")
    _, out, _ = run(["--answer-key", "--task", tasks[-1][0], "--method", "linear"])
    with open(inserts, "wb") as written:
        written.write(out)
    for sheet, why in ((tasks[1][1], "for another task, not the one given"),
                       (inserts, "for another task, not the one given"),
                       (exercise, "for exercise 7, not the task given")):
        status, out, err = mark(["--task", first, "--operations", sheet])
        if status != 1 or ("%s is not marked: %s." % (sheet, why)) not in err.decode():
            problems.append("%s against the task: %d %r %r" % (sheet, status, out, err))
    return problems


def main():
    trace, marker, *emulator = sys.argv[1:]
    folder = tempfile.mkdtemp(prefix="operations-task-%d-" % os.getpid())

    def program(which):
        def run(words):
            done = subprocess.run(emulator + [which] + words, capture_output=True, check=False)
            return done.returncode, done.stdout, done.stderr
        return run

    problems, tasks = [], []
    for number, (text, method, line) in enumerate(TASKS):
        found, path, key, items = check_task(program(trace), folder, number, text, method, line)
        problems += ["task %d: %s" % (number, problem) for problem in found]
        tasks.append((path, key, items))
    problems += check_marking(program(trace), program(marker), folder, tasks)
    shutil.rmtree(folder)
    for problem in problems:
        print("FAILED:", problem)
    print("%d tasks' sheets checked, %d problems" % (len(TASKS), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

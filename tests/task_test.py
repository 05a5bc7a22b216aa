#!/usr/bin/env python3
"""A teacher's own task through both programs: a textbook's problem as a
file (notes, CRLF, UTF-16), its answer key written, read back and marked
full with and without --task, a slip marked as any, a sheet whose task was
edited marked against its own line but refused by --task, a numbered
exercise's sheet refused by --task, practice of the task, and the tasks and
misuses that are refused in one line, status 2, nothing written.

Usage: task_test.py MARK TRACE [EMULATOR...]
"""

import os
import shutil
import subprocess
import sys
import tempfile

from mark_tools import run_checks

# Weiss's problem, as a teacher types it: the size, then the keys.
TEXTBOOK = "# Weiss 5.1, linear\r\n13\r\ninsert 48, 70 44 # the third\r\n20\r\n"
HEADER = b"task 13 linear: 48 70 44 20"


def main():
    mark, trace, emulator = sys.argv[1], sys.argv[2], sys.argv[3:]
    folder = tempfile.mkdtemp(prefix="hashprobe_task_%d_" % os.getpid())

    def run(program, arguments, given=b""):
        done = subprocess.run(emulator + [program] + arguments, input=given,
                              capture_output=True, timeout=120, check=False, cwd=folder)
        return (done.returncode, done.stdout.replace(b"\r\n", b"\n"),
                done.stderr.replace(b"\r\n", b"\n"))

    def write(name, data):
        with open(os.path.join(folder, name), "wb") as file:
            file.write(data)
        return name

    write("task.txt", TEXTBOOK.encode())
    write("task16.txt", b"\xff\xfe" + TEXTBOOK.encode("utf-16-le"))

    def keys_and_headers():
        problems = []
        for name in ("task.txt", "task16.txt"):
            status, key, error = run(trace, ["--answer-key", "--task", name, "--method=linear"])
            lines = [line for line in key.split(b"\n") if line and not line.startswith(b"#")]
            if status != 0 or error or lines[:2] != [HEADER, b"student: answer key"]:
                problems.append("%s: the key begins %r (%d, %r)" % (name, lines[:2], status, error))
            if lines[2:] != [b"48: 9", b"70: 5", b"44: 5 6", b"20: 7",
                             b"table: - - - - - 70 44 20 - 48 - - -"]:
                problems.append("%s: the key's lines %r" % (name, lines[2:]))
            if any(len(line) > 79 for line in key.split(b"\n")):
                problems.append("%s: a line past 79 columns" % name)
            write("key.txt", key)
            # The header read back is the file's task: --task takes the key.
            for arguments in (["key.txt"], ["--task", name, "key.txt"],
                              ["--task", name, "--method=linear", "key.txt"]):
                status, report, error = run(mark, arguments)
                if status != 0 or b"task, linear: 5 of 5 slots, 4 of 4 keys, table 13 of 13" \
                        not in report:
                    problems.append("%r: %r %r" % (arguments, report[:120], error))
        return problems

    def marked_sheets():
        problems = []
        _, key, _ = run(trace, ["--answer-key", "--task", "task.txt", "--method=linear"])
        write("slip.txt", key.replace(b"\n70: 5\n", b"\n70: 6\n"))
        edited = key.replace(HEADER, b"task 13 linear: 48 71 44 20").replace(b"\n70:", b"\n71:")
        write("edited.txt", edited)
        write("unread.txt", key.replace(HEADER, b"task 13 linear 48 70 44 20"))
        write("two.txt", key + b"exercise 3 linear\n")
        _, exercise, _ = run(trace, ["--answer-key", "--exercise=3", "--method=linear"])
        write("exercise.txt", exercise)
        rows = [
            (["slip.txt"], 0, [b"task, linear: 4 of 5 slots, 3 of 4 keys",
                               b"key 70, attempt 0: 6, not 5: one slot off"]),
            (["--task", "task.txt", "slip.txt"], 0, [b"4 of 5 slots"]),
            (["edited.txt"], 0, [b"task, linear: 3 of 4 slots"]),
            (["--task", "task.txt", "edited.txt"], 1,
             [b"not marked: for another task, not the one given"]),
            (["--task", "task.txt", "--method=linear", "edited.txt"], 1,
             [b"not marked: for another task, not the one given"]),
            (["--task", "task.txt", "exercise.txt"], 1,
             [b"not marked: for exercise 3, not the task given"]),
            (["--exercise=3", "slip.txt"], 1, [b"not marked: for a task, not exercise 3"]),
            (["unread.txt"], 1, [b'not marked: line 12 is not "task SIZE METHOD: KEY...":\n    task 13']),
            (["two.txt"], 1, [b"not marked: two lines say what it is for: line 12 and\n    line 19"]),
            (["--csv", "slip.txt"], 0, [b"slip.txt,answer key,task,,linear,4,5,3,4,13,13,17,18,94.44,marked"]),
        ]
        # Keys past an exercise's, their lines before the task's, kept till it comes.
        write("large.txt", b"7 1000 2001 3002 1001")
        _, key, _ = run(trace, ["--answer-key", "--task", "large.txt", "--method=quadratic"])
        lines = key.split(b"\n")
        header = next(line for line in lines if line.startswith(b"task "))
        write("late.txt", b"\n".join([line for line in lines if line != header] + [header]))
        rows.append((["late.txt"], 0, [b"task, quadratic: 8 of 8 slots, 4 of 4 keys, table 7 of 7"]))
        for arguments, wanted_status, wanted in rows:
            status, report, _ = run(mark, arguments)
            if status != wanted_status or not all(text in report for text in wanted):
                problems.append("%r: %d %r" % (arguments, status, report[:200]))
        return problems

    def practice():
        problems = []
        status, out, _ = run(trace, ["--practice", "--task", "task.txt", "--method=linear"],
                             b"9 5 5 6 7")
        if status != 0 or not out.startswith(b"Task: insert the keys 48, 70, 44, 20 in this order"
                                             b" into a table of 13 slots, by\nlinear probing."):
            problems.append("insert practice: %d %r" % (status, out[:160]))
        if b"5 of 5 right" not in out:
            problems.append("insert practice's score: %r" % out[-300:])
        write("ops.txt", b"7\ninsert 3 10\ndelete 3\nsearch 10\n")
        status, out, error = run(trace, ["--practice", "--operations", "--task", "ops.txt",
                                         "--method=linear"], b"q\n")
        if status != 0 or not out.startswith(b"Task: in a table of 7 slots, by linear probing: "
                                             b"insert 3, 10; delete 3; search\n10."):
            problems.append("operations practice: %d %r %r" % (status, out[:160], error))
        return problems

    def refused():
        problems = []
        bad = [
            (b"", "task.txt: no task: a table size, 1 to 20, comes first."),
            (b"# nothing but a note\n", "task.txt: no task: a table size, 1 to 20, comes first."),
            (b"21 1 2", "task.txt, line 1: a table size, 1 to 20, first, not 21."),
            (b"0\n1", "task.txt, line 1: a table size, 1 to 20, first, not 0."),
            (b"13\r\n48 seventy", "task.txt, line 2: no key and no operation: seventy."),
            (b"13\n", "task.txt: no key after the table size."),
            (b"13 48 70\ndelete 70", "task.txt, line 2: delete needs --operations."),
            (b"2 1 2 3", "task.txt, line 1: more keys than the table's 2 slots."),
            (b"13 4 4", "task.txt, line 1: key 4 twice."),
            (b"20\n" + b" ".join(b"%d" % (1000 + k) for k in range(13)),
             "task.txt, line 2: too long for its sheet's line of 79 columns."),
        ]
        for text, line in bad:
            write("task.txt", text)
            for arguments in (["--worksheet", "--task", "task.txt", "--method=linear"],
                              ["--practice", "--task", "task.txt"]):
                status, out, error = run(trace, arguments, b"9 5")
                wanted = ("hashprobe-trace: " + line + "\n").encode()
                if (status, out, error) != (2, b"", wanted) or len(wanted) > 80:
                    problems.append("%r: %d %r %r" % (text, status, out[:60], error))
            status, out, error = run(mark, ["--task", "task.txt", "x.txt"])
            if (status, out, error) != (2, b"", ("hashprobe-mark: " + line + "\n").encode()):
                problems.append("mark %r: %d %r" % (text, status, error))
        write("task.txt", b"7 insert 1 search 1")
        status, out, error = run(trace, ["--practice", "--operations", "--task", "task.txt",
                                         "--method=linear"], b"q\n")
        if status != 0 or not out.startswith(b"Task: in a table of 7 slots"):
            problems.append("an operations task refused: %r" % error)
        write("task.txt", b"7 search 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15")
        status, out, error = run(trace, ["--practice", "--operations", "--task", "task.txt",
                                         "--method=linear"])
        if (status, out, error) != (2, b"", b"hashprobe-trace: task.txt, line 1: more than the 14 "
                                            b"operations a task may have.\n"):
            problems.append("15 operations: %d %r" % (status, error))
        status, out, error = run(trace, ["--worksheet", "--task", "missing.txt", "--method=linear"])
        if status != 2 or out or not error.startswith(b"hashprobe-trace: cannot open missing.txt"):
            problems.append("a missing file: %d %r" % (status, error))
        status, out, error = run(mark, ["--task", "task.txt", "--exercise=3", "x.txt"])
        if status != 2 or not error.startswith(b"hashprobe-mark: --task does not go with "
                                               b"--exercise\n"):
            problems.append("mark --task with --exercise: %r" % error)
        status, out, error = run(mark, ["--task", "a", "--task=b", "x.txt"])
        if status != 2 or not error.startswith(b"hashprobe-mark: given twice: --task=b\n"):
            problems.append("mark --task twice: %r" % error)
        return problems

    try:
        return 1 if run_checks([("answer keys and their headers", keys_and_headers),
                                ("sheets of a task marked", marked_sheets),
                                ("practice of a task", practice),
                                ("tasks and misuses refused", refused)]) else 0
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

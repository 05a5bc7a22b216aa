#!/usr/bin/env python3
"""Runs the programs on the examples and on a few runs kept in tests/runs/,
in every output they have, and compares each run's standard output, byte for
byte, with the file kept for it in tests/expected/, and its status and
standard error with what the table below says. A change to what a program
writes shows here as a difference, to be made on purpose: --update writes
the files anew from the programs as they are.

Usage: outputs_test.py [--update] BUILD_FOLDER [EMULATOR...]

A Windows program (hashprobe.exe and hashprobe-trace.exe, in BUILD_FOLDER)
writes every line break as \\r\\n, which is taken out before the comparison.
"""

import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
# Answers are named relative to the project's root, where every run starts,
# since a page's title is the path it was given and a clone may be anywhere.
EXAMPLES = "examples"
RUNS = os.path.join("tests", "runs")
EXPECTED = os.path.join(HERE, "expected")

TRACE = "hashprobe-trace"
ENDED = b"hashprobe-trace: the input ended before %s was given.\n"

# name of the expected file, program, arguments (FILE: the answers' path, or
# else they come on standard input), answers (None: no input at all),
# status, standard error.
CASES = []
for example in ("worked-example", "linear-last", "refusals", "circling", "long-keys"):
    answers = os.path.join(EXAMPLES, example + ".txt")
    CASES += [(example + ".hashprobe", "hashprobe", [], answers, 0, b""),
              (example + ".hashprobe-trace", TRACE, [], answers, 0, b""),
              (example + ".html", TRACE, ["--html", "FILE"], answers, 0, b"")]
PRACTICE = os.path.join(EXAMPLES, "practice.txt")
CASES += [
    ("practice.practice", TRACE, ["--practice"], PRACTICE, 0, b""),
    ("practice.practice.html", TRACE, ["--html", "--practice", "FILE"], PRACTICE, 0, b""),
    # The options of circling.txt run out before exercise 17's last key.
    ("circling.exercise-17", TRACE, ["--exercise=17", "FILE"], os.path.join(EXAMPLES, "circling.txt"),
     1, ENDED % b"an option for key 10 of 10"),
    ("circling.exercise-3.html", TRACE, ["--html", "--exercise", "3"],
     os.path.join(EXAMPLES, "circling.txt"), 0, b""),
]
# Operations with tombstones: the example, refusals of every kind by
# quadratic probing, an operations exercise worked, and the example's page.
OPERATIONS = os.path.join(EXAMPLES, "operations.txt")
CASES += [
    ("operations.operations-linear", TRACE, ["--operations", "--method=linear", "FILE"],
     OPERATIONS, 0, b""),
    ("operations-refusals.operations-quadratic", TRACE, ["--operations", "--method", "quadratic"],
     os.path.join(RUNS, "operations-refusals.txt"), 0, b""),
    ("operations-exercise-12-linear.worked", TRACE,
     ["--exercise=12", "--operations", "--method=linear"], None, 0, b""),
    ("operations.operations-linear.html", TRACE,
     ["--operations", "--method=linear", "--html", "FILE"], OPERATIONS, 0, b""),
]
for run in ("generated-13", "generated-20", "hostile"):
    CASES.append((run + ".hashprobe-trace", TRACE, [], os.path.join(RUNS, run + ".txt"), 0, b""))
CASES += [
    ("hostile.html", TRACE, ["--html", "FILE"], os.path.join(RUNS, "hostile.txt"), 0, b""),
    ("generated-practice.practice", TRACE, ["--practice", "FILE"],
     os.path.join(RUNS, "generated-practice.txt"), 0, b""),
    ("generated-practice.practice.html", TRACE, ["--html", "--practice"],
     os.path.join(RUNS, "generated-practice.txt"), 0, b""),
    # One method for a whole run: the options are given, and with an exercise,
    # nothing is read; its sheets.
    ("keys.method-linear", TRACE, ["--method", "linear"], os.path.join(RUNS, "keys.txt"), 0, b""),
    ("keys.method-quadratic", TRACE, ["--method=quadratic", "FILE"], os.path.join(RUNS, "keys.txt"),
     0, b""),
    ("keys.method-quadratic.html", TRACE, ["--html", "--method=quadratic", "FILE"],
     os.path.join(RUNS, "keys.txt"), 0, b""),
    ("keys-slots.practice.method-quadratic", TRACE, ["--practice", "--method=quadratic"],
     os.path.join(RUNS, "keys-slots.txt"), 0, b""),
    ("exercise-17-quadratic.worked", TRACE, ["--exercise=17", "--method=quadratic"], None, 0, b""),
    ("exercise-17-quadratic.worked.html", TRACE, ["--html", "--exercise=17", "--method=quadratic"],
     None, 0, b""),
    ("exercise-17-linear.worksheet", TRACE, ["--worksheet", "--exercise=17", "--method=linear"],
     None, 0, b""),
    ("exercise-17-quadratic.answer-key", TRACE,
     ["--answer-key", "--exercise=17", "--method=quadratic"], None, 0, b""),
    ("exercise-17-linear.worksheet.html", TRACE,
     ["--html", "--worksheet", "--exercise=17", "--method=linear"], None, 0, b""),
    ("exercise-17-quadratic.answer-key.html", TRACE,
     ["--html", "--answer-key", "--exercise=17", "--method=quadratic"], None, 0, b""),
    # A variant, the same on every platform.
    ("exercise-17-variant-5-linear.worksheet", TRACE,
     ["--worksheet", "--exercise=17", "--variant=5", "--method=linear"], None, 0, b""),
    ("exercise-17-variant-5-quadratic.answer-key", TRACE,
     ["--answer-key", "--exercise=17", "--variant=5", "--method=quadratic"], None, 0, b""),
    ("exercise-17-variant-9-linear.answer-key.html", TRACE,
     ["--html", "--answer-key", "--exercise=17", "--variant=9", "--method=linear"], None, 0, b""),
    ("exercise-17-variant-9-quadratic.worked", TRACE,
     ["--exercise=17", "--variant=9", "--method=quadratic"], None, 0, b""),
    ("exercise-17-variant-9-quadratic.worked.html", TRACE,
     ["--html", "--exercise=17", "--variant=9", "--method=quadratic"], None, 0, b""),
    ("ends-early.hashprobe-trace", TRACE, [], os.path.join(RUNS, "ends-early.txt"), 1,
     ENDED % b"key 3 of 3"),
    ("ends-early.html", TRACE, ["--html", "FILE"], os.path.join(RUNS, "ends-early.txt"), 1,
     ENDED % b"key 3 of 3"),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--update", action="store_true")
    parser.add_argument("build")
    parser.add_argument("emulator", nargs="*")
    args = parser.parse_args()
    windows = bool(args.emulator)
    failed = 0
    for name, program, arguments, answers, status, error in CASES:
        executable = os.path.join(os.path.abspath(args.build),
                                  program + (".exe" if windows else ""))
        command = args.emulator + [executable] + [answers if a == "FILE" else a for a in arguments]
        for _ in range(2):
            with open(os.path.join(ROOT, answers) if answers else os.devnull, "rb") as stdin:
                done = subprocess.run(command, stdin=stdin, capture_output=True, timeout=120,
                                      cwd=ROOT, check=False)
            # Under Wine a run has been seen, rarely and under load, to end
            # with status 1 having written nothing at all, which the program
            # never does (it says why on standard error): it is run again.
            if not (windows and done.returncode == 1 and not done.stdout and not done.stderr):
                break
        out, err = done.stdout, done.stderr
        if windows:
            out, err = out.replace(b"\r\n", b"\n"), err.replace(b"\r\n", b"\n")
        path = os.path.join(EXPECTED, name)
        if args.update:
            with open(path, "wb") as file:
                file.write(out)
        with open(path, "rb") as file:
            expected = file.read()
        problems = []
        if out != expected:
            at = next((i for i, (a, b) in enumerate(zip(out, expected)) if a != b),
                      min(len(out), len(expected)))
            problems.append("standard output differs from byte %d: %r, wanted %r"
                            % (at, out[at:at + 60], expected[at:at + 60]))
        if (done.returncode, err) != (status, error):
            problems.append("status %d, standard error %r" % (done.returncode, err))
        if problems:
            failed += 1
            print("FAILED: %s: %s" % (name, "; ".join(problems)))
        else:
            print("ok:", name)
    print("%d passed, %d failed" % (len(CASES) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

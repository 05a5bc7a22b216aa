#!/usr/bin/env python3
"""Checks the release build that users get, the one that CI makes for the
packages: every unit of src/ compiled as standard C++17, without the GNU
extensions that GCC turns on unless the standard is asked for by name; and
the programs' peak memory, which sanitizers and coverage counters would
raise, so that it is held to its limits on this build alone: the page of
bench/'s reference stream made in at most 4 MiB, and hashprobe-mark on 10 MB
of noise, alone, after an exercise's line, before one and as one line, in
at most 1 MiB more than one small sheet takes; the trace of 10 MB of
operations with tombstones in no more than that of 1 MB; and a class set
of 30,000 students' worksheets within 3 times the time that `cp -r` takes
to copy them, and twice the memory of a class of 30 and the roster's
size; and its 30,000 answer keys marked with --assignments within 3 times
the time that `cat` takes to read them, and twice the memory of a class of
30 and the assignments' size. On Linux, with GNU time.

Usage: release_check.py BUILD_FOLDER

BUILD_FOLDER holds the programs and, configured with
CMAKE_EXPORT_COMPILE_COMMANDS, compile_commands.json.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from mark_reading_test import noise_sheets
from mark_tools import run_checks

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(os.path.dirname(HERE), "src")
PAGE_LIMIT_KIB = 4096
NOISE_ALLOWANCE_KIB = 1024
OPERATIONS_ALLOWANCE_KIB = 64
CLASS_SIZE = 30000


def check_standard(build):
    """Each unit of src/ asks for -std=c++17, and none for GNU extensions."""
    path = os.path.join(build, "compile_commands.json")
    if not os.path.exists(path):
        return ["no %s: configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON" % path]
    with open(path, encoding="utf-8") as commands:
        entries = [entry for entry in json.load(commands)
                   if os.path.realpath(entry["file"]).startswith(SOURCES + os.sep)]
    problems = ["no unit of src/ among the compile commands"] if not entries else []
    for entry in entries:
        words = entry["arguments"] if "arguments" in entry else entry["command"].split()
        if "-std=c++17" not in words or any(word.startswith("-std=gnu") for word in words):
            problems.append("%s is built with %s" % (
                os.path.relpath(entry["file"], SOURCES),
                " ".join(word for word in words if word.startswith("-std=")) or "no -std="))
    return problems


def peak_kib(command, folder, stdin_path=os.devnull):
    """The peak resident memory of one run, in KiB, as GNU time reports it
    on the last line of standard error."""
    with open(stdin_path, "rb") as stdin:
        report = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, cwd=folder, stdin=stdin,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=False)
    return int(report.stderr.split()[-1])


def check_page(build, folder):
    """The page of bench/'s reference stream, made in at most 4 MiB."""
    sys.path.insert(0, os.path.join(os.path.dirname(HERE), "bench"))
    import make_stream  # pylint: disable=import-outside-toplevel
    path = os.path.join(folder, "long.txt")
    with open(path, "w", encoding="ascii") as stream:
        stream.write("\n".join(str(value) for value in make_stream.answers(40000)) + "\n")
    peak = peak_kib([os.path.join(build, "hashprobe-trace"), "--html", path], folder)
    print("  the page: %d KiB at its peak" % peak)
    return ["the page took %d KiB at its peak, past %d" % (peak, PAGE_LIMIT_KIB)
            ] if peak > PAGE_LIMIT_KIB else []


def check_noise(build, folder):
    """hashprobe-mark on the noise sheets, within 1 MiB of one small sheet."""
    for name, data in noise_sheets().items():
        with open(os.path.join(folder, name), "wb") as sheet:
            sheet.write(data)
    with open(os.path.join(folder, "small.txt"), "wb") as sheet:
        sheet.write(b"exercise 17 linear\n48: 9\n")
    mark = os.path.join(build, "hashprobe-mark")
    runs = [("one small sheet", ["small.txt"]), ("10 MB of noise", ["noise.txt"]),
            ("ten sheets of it after an exercise's line", ["headed.txt"] * 10),
            ("ten before one", ["footed.txt"] * 10), ("one line of it", ["one-line.txt"])]
    peaks = [(what, peak_kib([mark] + names, folder)) for what, names in runs]
    print("  hashprobe-mark: %s" % ", ".join("%d KiB for %s" % (peak, what)
                                             for what, peak in peaks))
    small = peaks[0][1]
    return ["%d KiB for %s, past %d KiB for one small sheet and %d more"
            % (peak, what, small, NOISE_ALLOWANCE_KIB)
            for what, peak in peaks[1:] if peak > small + NOISE_ALLOWANCE_KIB]


def operations_stream(size):
    """`size` bytes or so of operations on a table of 19 slots, which fill
    it, delete, search and insert again."""
    words, total, key = ["19"], 3, 0
    verbs = ("insert", "insert", "delete", "search")
    while total < size:
        key = (key * 7 + 13) % 1000
        words += [verbs[key % len(verbs)], str(key)]
        total += len(words[-2]) + len(words[-1]) + 2
    return "\n".join(words) + "\n"


def check_operations(build, folder):
    """The operations trace of 10 MB in no more memory than of 1 MB, but
    the few pages that one run's memory may differ by from another's."""
    peaks = []
    for size in (1000000, 10000000):
        path = os.path.join(folder, "operations-%d.txt" % size)
        with open(path, "w") as stream:
            stream.write(operations_stream(size))
        peaks.append(peak_kib([os.path.join(build, "hashprobe-trace"), "--operations",
                               "--method=linear", path], folder))
    print("  the operations trace: %d KiB for 1 MB, %d KiB for 10 MB" % tuple(peaks))
    return ["the operations trace took %d KiB for 10 MB, %d KiB for 1 MB" % (peaks[1], peaks[0])
            ] if peaks[1] > peaks[0] + OPERATIONS_ALLOWANCE_KIB else []


def check_class_set(build, folder):
    """A class set of 30,000 students' worksheets written within 3 times
    what `cp -r` takes to copy the folder they make, and in at most twice
    the memory of a class of 30 and the roster's size."""
    trace = os.path.join(build, "hashprobe-trace")
    rosters = {}
    for count in (30, CLASS_SIZE):
        rosters[count] = os.path.join(folder, "roster%d.csv" % count)
        with open(rosters[count], "w", encoding="utf-8") as roster:
            roster.write("Email address,First name,Last name\n" + "".join(
                "student%05d@example.edu,First%d,Last%d\n" % (i, i, i) for i in range(count)))
    def class_set(count, out):
        return [trace, "--worksheet", "--roster", rosters[count], "--set", "week 5", "--like",
                "17", "--method", "linear", "--out", os.path.join(folder, out)]
    peaks = {count: peak_kib(class_set(count, "peak%d" % count), folder) for count in rosters}
    start = time.perf_counter()
    subprocess.run(class_set(CLASS_SIZE, "sheets"), check=True)
    written = time.perf_counter() - start
    start = time.perf_counter()
    subprocess.run(["cp", "-r", os.path.join(folder, "sheets"), os.path.join(folder, "copy")],
                   check=True)
    copied = time.perf_counter() - start
    roster_kib = os.path.getsize(rosters[CLASS_SIZE]) // 1024
    print("  a class set of %d: %.2f s, cp -r %.2f s; %d KiB at its peak, %d for 30, "
          "the roster %d KiB" % (CLASS_SIZE, written, copied, peaks[CLASS_SIZE], peaks[30],
                                 roster_kib))
    problems = []
    if written > 3 * copied:
        problems.append("%.2f s, past 3 times cp -r's %.2f s" % (written, copied))
    if peaks[CLASS_SIZE] > 2 * peaks[30] + roster_kib:
        problems.append("%d KiB, past twice %d KiB and %d" % (peaks[CLASS_SIZE], peaks[30],
                                                             roster_kib))
    return problems


def check_class_marked(build, folder):
    """A class set of 30,000 answer keys marked with --assignments within 3
    times what `cat` takes to read them, and in at most twice the memory of
    a class of 30 and the assignments' size: each sheet's student is found,
    not looked for among them all."""
    trace, mark = os.path.join(build, "hashprobe-trace"), os.path.join(build, "hashprobe-mark")
    sheets = {}
    for count in (30, CLASS_SIZE):
        roster = os.path.join(folder, "keys_roster%d.csv" % count)
        with open(roster, "w", encoding="utf-8") as file:
            file.write("email\n" + "".join("student%05d@example.edu\n" % i for i in range(count)))
        out = os.path.join(folder, "keys%d" % count)
        subprocess.run([trace, "--answer-key", "--roster", roster, "--set", "week 5", "--like",
                        "17", "--method", "linear", "--out", out], check=True)
        sheets[count] = (out, sorted(f for f in os.listdir(out) if f.endswith(".txt")))
    def marking(count):
        return [mark, "--csv", "--assignments", "assignments.csv"] + sheets[count][1]
    peaks = {count: peak_kib(marking(count), sheets[count][0]) for count in sheets}
    out, names = sheets[CLASS_SIZE]
    timed = {}
    for name, command in [("mark", marking(CLASS_SIZE)), ("cat", ["cat"] + names)]:
        runs = []
        for _ in range(3):
            start = time.perf_counter()
            subprocess.run(command, cwd=out, stdout=subprocess.DEVNULL, check=True)
            runs.append(time.perf_counter() - start)
        timed[name] = min(runs)
    assignments_kib = os.path.getsize(os.path.join(out, "assignments.csv")) // 1024
    print("  %d sheets marked: %.2f s, cat %.2f s; %d KiB at its peak, %d for 30, "
          "the assignments %d KiB" % (CLASS_SIZE, timed["mark"], timed["cat"], peaks[CLASS_SIZE],
                                      peaks[30], assignments_kib))
    problems = []
    if timed["mark"] > 3 * timed["cat"]:
        problems.append("%.2f s, past 3 times cat's %.2f s" % (timed["mark"], timed["cat"]))
    if peaks[CLASS_SIZE] > 2 * peaks[30] + assignments_kib:
        problems.append("%d KiB, past twice %d KiB and %d" % (peaks[CLASS_SIZE], peaks[30],
                                                             assignments_kib))
    return problems


def main():
    build = os.path.abspath(sys.argv[1])
    if not os.path.exists("/usr/bin/time"):
        print("FAILED: no GNU time at /usr/bin/time, to measure the peak memory")
        return 1
    folder = tempfile.mkdtemp(prefix="hashprobe_release_%d_" % os.getpid())
    checks = [("every unit of src/ built as standard C++17", lambda: check_standard(build)),
              ("the page of bench/'s reference stream in at most 4 MiB",
               lambda: check_page(build, folder)),
              ("hashprobe-mark on 10 MB of noise in at most 1 MiB more than on one small sheet",
               lambda: check_noise(build, folder)),
              ("the operations trace of 10 MB in no more memory than of 1 MB",
               lambda: check_operations(build, folder)),
              ("a class set of 30,000 within 3 times cp -r and twice the memory of 30",
               lambda: check_class_set(build, folder)),
              ("a class set of 30,000 marked within 3 times cat and twice the memory of 30",
               lambda: check_class_marked(build, folder))]
    failed = run_checks(checks)
    shutil.rmtree(folder, ignore_errors=True)
    print("%d passed, %d failed" % (len(checks) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

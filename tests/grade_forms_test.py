#!/usr/bin/env python3
"""Runs hashprobe-mark --for each gradebook's form on a small class and reads
what it writes back as that gradebook's importer would (tests/gradebooks.py):
each grade on its student's row, and no row for a sheet with no student or
not marked, which is said on standard error with the status 1; Gradescope's
results.json for one sheet, its tests summing to its score; and --for csv,
--csv's rows.

Usage: grade_forms_test.py HASHPROBE_MARK HASHPROBE_TRACE [EMULATOR...]
"""

import json
import sys

from gradebooks import read_blackboard, read_gradescope, read_moodle
from mark_tools import Marker, changed, run_checks

BEN_70 = "key 70, attempt 0: 6, not 5: one slot off; attempt 0 probes (5 + 0) % 13"
BEN_FEEDBACK = BEN_70 + "; key 38, attempt 2: 2, not 1: one slot off; attempt 2 probes (12 + 2) % 13"


def write_class(marker):
    """ada, full marks; ben, two slips; a sheet with no student; an empty
    file, not marked: their names, in that order."""
    linear = marker.linear
    marker.write("ada.txt", changed(linear, ("student: answer key", "student: ada@example.edu")))
    marker.write("ben.txt", changed(linear, ("student: answer key", "student: ben@example.edu"),
                                    ("\n70: 5\n", "\n70: 6\n"), ("38: 12 0 1", "38: 12 0 2")))
    marker.write("anon.txt", changed(linear, ("student: answer key\n", "")))
    marker.write("empty.txt", "")
    return ["ada.txt", "ben.txt", "anon.txt", "empty.txt"]


# What standard error says of the two sheets that have no row.
LEFT_OUT = (b'hashprobe-mark: anon.txt has no row: no line "student: NAME" names its student.\n'
            b"hashprobe-mark: empty.txt is not marked: not a sheet: the file is empty.\n")
ROSTER = {"ada@example.edu", "ben@example.edu"}


def ran(marker, arguments):
    status, out, err = marker.run(marker.mark, arguments)
    return status, out, marker.plain(err)


def check_moodle(marker):
    sheets = write_class(marker)
    problems = []
    for points, ada, ben in [([], 33.0, 31.0), (["--points", "10"], 10.0, 9.39)]:
        status, out, err = ran(marker, ["--for", "moodle"] + points + sheets)
        grades = read_moodle(out, "identifier", ROSTER)
        wanted = {"ada@example.edu": (ada, ""), "ben@example.edu": (ben, BEN_FEEDBACK)}
        if (status, grades, err) != (1, wanted, LEFT_OUT):
            problems.append("%r: status %d, grades %r, %r" % (points, status, grades, err))
    return problems


def check_blackboard(marker):
    sheets = write_class(marker)
    status, out, err = ran(marker, ["--for", "blackboard", "--assignment", "Hashing |4711",
                                    "--points=5"] + sheets)
    grades = read_blackboard(out)
    wanted = {"ada@example.edu": {"Hashing |4711": 5.0},
              "ben@example.edu": {"Hashing |4711": 4.7}}
    if (status, grades, err) != (1, wanted, LEFT_OUT):
        return ["status %d, grades %r, %r" % (status, grades, err)]
    return []


def check_gradescope(marker):
    sheets = write_class(marker)
    problems = []
    # 31 of 33 of 10 is 9.39; its tests, each scaled as the whole is, sum to it.
    for points, score in [([], 31.0), (["--points", "10"], 9.39)]:
        status, out, err = ran(marker, ["--for", "gradescope"] + points + ["ben.txt"])
        result = read_gradescope(out)
        tests = {test["name"]: test for test in result["tests"]}
        names = ["key %d" % key for key in (48, 70, 20, 44, 51, 77, 38, 2, 97, 6)] + ["table"]
        if (status, err, result["score"]) != (0, b"", score) or \
                [test["name"] for test in result["tests"]] != names:
            problems.append("%r: status %d, %r, %r" % (points, status, err, result))
            continue
        if tests["key 70"]["output"] != BEN_70 or \
                tests["key 48"]["output"] != "" or tests["table"]["output"] != "":
            problems.append("%r: the tests' outputs are %r" % (points, result["tests"]))
        if not points and (tests["key 38"]["score"], tests["key 38"]["max_score"]) != (2, 3):
            problems.append("key 38's test is %r" % tests["key 38"])
        # Each test all right has all its points, and none has more.
        if any(test["score"] > test["max_score"] or test["score"] < 0 or
               (name not in ("key 70", "key 38") and test["score"] != test["max_score"])
               for name, test in tests.items()):
            problems.append("%r: a test's score is past its max_score, or short of it: %r"
                            % (points, result["tests"]))
    # A sheet cut short: its missing keys and table are each "no line".
    marker.write("short.txt", marker.linear.split("\n38:")[0] + "\n")
    status, out, _ = ran(marker, ["--for", "gradescope", "short.txt"])
    result = read_gradescope(out)
    if status != 0 or result["score"] != 8 or result["tests"][-1] != \
            {"name": "table", "score": 0, "max_score": 13, "output": "no line"}:
        problems.append("a sheet cut short: %d %r" % (status, result))
    # A sheet not marked: 0, with why, and the status 1.
    status, out, err = ran(marker, ["--for", "gradescope", "empty.txt"])
    if (status, read_gradescope(out)["score"], json.loads(out)["output"]) != \
            (1, 0, "not marked: not a sheet: the file is empty") or b"empty.txt" not in err:
        problems.append("a sheet not marked: %d %r %r" % (status, out, err))
    del sheets
    return problems


def check_csv(marker):
    sheets = write_class(marker)
    csv = marker.run(marker.mark, ["--csv", "--bom"] + sheets)
    form = marker.run(marker.mark, ["--for", "csv", "--bom"] + sheets)
    if csv != form or csv[0] != 1:
        return ["--for csv is not --csv: %r %r" % (form, csv)]
    return []


def main():
    marker = Marker(sys.argv[1], sys.argv[2], sys.argv[3:])
    failed = run_checks([
        ("Moodle: the graded rows, the others on standard error", lambda: check_moodle(marker)),
        ("Blackboard: Username and the column NAME |ID, every field quoted",
         lambda: check_blackboard(marker)),
        ("Gradescope: results.json, a test for each key and the table",
         lambda: check_gradescope(marker)),
        ("--for csv, --csv's rows", lambda: check_csv(marker)),
    ])
    marker.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

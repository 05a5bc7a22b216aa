#!/usr/bin/env python3
"""A class set marked: each sheet against the exercise, variant and method
that assignments.csv (as the class set writes it, or as a teacher edits it)
sets its student; a roster's students without a sheet and sheets of no one
on it said first; bad assignment files said by their row's line, never by
what the row holds; and identifiers written on a sheet read back exactly.

Usage: assignments_test.py MARK TRACE [EMULATOR...]
"""

import csv
import io
import os
import re
import sys

from mark_tools import Marker, changed, run_checks

CLASS = ["s%02d@example.edu" % i for i in range(30)]
M = "hashprobe-mark: "
# The CSV's columns from `slots_right` to `percent`, the marks, come before
# `status`, its 15th.
MARKS = 9
STATUS = 14


class Set:
    """A class set written by hashprobe-trace in the marker's folder."""

    def __init__(self, marker):
        self.m = marker
        self.runs = 0

    def path(self, *names):
        return os.path.join(self.m.folder, *names)

    def roster(self, students):
        self.runs += 1
        name = "roster%d.csv" % self.runs
        self.m.write(name, "email\r\n" + "".join('"%s"\r\n' % s.replace('"', '""')
                                                  for s in students))
        return name

    def keys(self, roster, like="17"):
        """The answer keys of the roster's set into a folder of their own,
        and its assignments' rows."""
        folder = "keys%d" % self.runs
        status, _, error = self.m.run(self.m.trace, [
            "--answer-key", "--roster", roster, "--set", "week 6", "--like", like,
            "--method", "linear", "--out", folder])
        assert (status, error) == (0, b""), (status, error)
        with open(self.path(folder, "assignments.csv"), newline="", encoding="utf-8") as file:
            return folder, list(csv.reader(file))[1:]

    def sheets(self, folder):
        return sorted(os.path.join(folder, f) for f in os.listdir(self.path(folder))
                      if f.endswith(".txt"))

    def text(self, name):
        with open(self.path(name), encoding="utf-8") as file:
            return file.read()

    def mark(self, arguments):
        """Status, the report, standard error; and the CSV's rows."""
        status, out, error = self.m.run(self.m.mark, arguments)
        _, _, rows = self.m.csv_rows(arguments)
        return status, self.m.plain(out).decode(), self.m.plain(error).decode(), rows[1:]


def check_class(s):
    """30 answer keys, each marked full against its student's variant; a
    sheet copied from another's with the name changed, one whose header
    names no variant, and one of the other method, refused, each saying
    what its student was set; an edited assignments.csv honoured."""
    problems = []
    roster = s.roster(CLASS)
    folder, rows = s.keys(roster)
    assignments = os.path.join(folder, "assignments.csv")
    set_of = {r[0]: r for r in rows}
    status, _, error, marked = s.mark(["--assignments", assignments] + s.sheets(folder))
    if status != 0 or error or len(marked) != 30 or any(
            r[STATUS] != "marked" or r[5] != r[6] or [r[2], r[3], r[4]] != set_of[r[1]][1:]
            for r in marked):
        problems.append("the keys: status %d, %r, %r" % (status, error, marked[:2]))
    ada, ben = CLASS[0], CLASS[1]
    key = s.text(os.path.join(folder, ada + ".txt"))
    variant = "exercise 17 linear variant " + set_of[ada][2]
    s.m.write("copied.txt", changed(key, ("student: " + ada, "student: " + ben)))
    s.m.write("no_variant.txt", changed(key, (variant, "exercise 17 linear")))
    s.m.write("quadratic.txt", changed(key, (variant, variant.replace("linear", "quadratic"))))
    v, w = set_of[ada][2], set_of[ben][2]
    for file, said in [
            ("copied.txt", "for exercise 17 variant %s, not variant %s: %s was set variant %s"
             % (v, w, ben, w)),
            ("no_variant.txt", "for exercise 17, not variant %s: %s was set variant %s"
             % (v, ada, v)),
            ("quadratic.txt", "for quadratic probing, not linear: %s was set linear probing"
             % ada)]:
        status, _, error, marked = s.mark(["--assignments", assignments, file])
        if (status, error) != (1, M + file + " is not marked: " + said + ".\n") or \
                marked[0][5:STATUS] != [""] * MARKS or marked[0][STATUS] != said:
            problems.append("%s: status %d, %r, %r" % (file, status, error, marked))
    # Ben is set exercise 18 variant 3 instead: his own sheet is no longer
    # his, and a key of that is.
    edited = s.text(assignments).replace("%s,17,%s,linear" % (ben, w), ben + ",18,3,linear")
    s.m.write("edited.csv", edited)
    _, other, _ = s.m.run(s.m.trace, ["--answer-key", "--exercise", "18", "--variant", "3",
                                      "--method", "linear"])
    s.m.write("ben18.txt", s.m.plain(other).decode().replace("student: answer key",
                                                             "student: " + ben))
    status, _, error, marked = s.mark(["--assignments", "edited.csv", "ben18.txt",
                                       os.path.join(folder, ben + ".txt")])
    said = "for exercise 17 variant %s, not 18: %s was set exercise 18 variant 3" % (w, ben)
    if status != 1 or [r[2:5] + r[STATUS:STATUS + 1] for r in marked] != [
            ["18", "3", "linear", "marked"], ["18", "3", "linear", said]] or \
            marked[0][5] != marked[0][6]:
        problems.append("the edited assignments: status %d, %r, %r" % (status, error, marked))
    return problems


def check_roster(s):
    """--roster: the sheets of no one on it and the students with no sheet
    said first, on standard error and at the head of the report, and those
    sheets given no grade."""
    problems = []
    roster = s.roster(CLASS[:3])
    folder, _ = s.keys(roster)
    sheets = s.sheets(folder)
    s.m.write("zed.txt", changed(s.text(sheets[0]), ("student: " + CLASS[0], "student: zed@x")))
    s.m.write("nobody.txt", re.sub(r"\nstudent: [^\n]*", "", s.text(sheets[0])))
    given = ["zed.txt", "nobody.txt"] + sheets[1:]
    first = ["zed.txt names zed@x, who is not on the roster", "nobody.txt names no student",
             "no sheet names %s, of the roster's line 2" % CLASS[0]]
    for options in [["--assignments", os.path.join(folder, "assignments.csv")],
                    ["--exercise", "17"]]:
        status, out, error, marked = s.mark(options + ["--roster", roster] + given)
        lines = error.split("\n")
        if status != 1 or lines[:3] != [M + line for line in first] or \
                not out.startswith("\n".join(first) + "\n\nzed.txt (zed@x): not marked"):
            problems.append("%s: status %d, %r, %r" % (options[0], status, error, out[:300]))
        if [r[5:STATUS + 1] for r in marked[:2]] != [
                [""] * MARKS + ["its student is not on the roster"],
                [""] * MARKS + ['no line "student: NAME" names its student']] or \
                any(r[STATUS] != "marked" for r in marked[2:]):
            problems.append("%s: the CSV %r" % (options[0], marked))
    return problems


def check_bad(s):
    """Each bad assignments file said in one line by the line its row
    starts on, status 2, nothing written; what a row holds never said."""
    t = M + "the assignments"
    h = "student,exercise,variant,method\n"
    cases = [
        ("empty", "", t + " are empty: they need the header row student,exercise,variant,method"),
        ("no header", "ada@example.edu,17,5,linear\n",
         t + " have no header row: their line 1 must be student,exercise,variant,method"),
        ("a column missing", "student,exercise,method\nada@example.edu,17,linear\n",
         t + "' header has no column variant"),
        ("a student twice", "student,exercise,variant,method,note\nada@example.edu,17,5,linear\n"
         "ben@example.edu,17,6,linear,\"two\nlines\"\nada@example.edu,17,7,linear\n",
         t + "' line 5 repeats the student of line 2"),
        ("no student", h + "ada@example.edu,17,5,linear\n,17,6,linear\n",
         t + "' line 3 has no student"),
        ("an exercise no number", h + "ada@example.edu,x17,5,linear\n",
         t + "' line 2 needs an exercise from 1 to 999999999"),
        ("an exercise out of range", h + "ada@example.edu,0,5,linear\n",
         t + "' line 2 needs an exercise from 1 to 999999999"),
        ("a variant no number", h + "ada@example.edu,17,five,linear\n",
         t + "' line 2 needs a variant from 0 to 999999"),
        ("a variant out of range", h + "ada@example.edu,17,1000000,linear\n",
         t + "' line 2 needs a variant from 0 to 999999"),
        ("a method that is neither", h + "ada@example.edu,17,5,cubic\n",
         t + "' line 2 needs a method, linear or quadratic"),
        ("a quote that never closes", h + '"ada@example.edu,17,5,linear\n',
         t + "' line 2 opens a quote that never closes"),
    ]
    problems = []
    s.m.write("a.txt", s.m.linear)
    for name, text, line in cases:
        s.m.write("bad.csv", text)
        status, out, error = s.m.run(s.m.mark, ["--assignments", "bad.csv", "-o", "out.txt",
                                                "a.txt"])
        if (status, out, s.m.plain(error).decode()) != (2, b"", line + "\n") or \
                os.path.exists(s.path("out.txt")):
            problems.append("%s: status %d, %r" % (name, status, error))
        if b"example.edu" in error or b"cubic" in error:
            problems.append("%s: a row's text is said" % name)
    return problems


def check_identifiers(s):
    """Whatever a class set writes on a student's line is read back as that
    identifier and found in the roster and the assignments; one that a
    sheet could not give back is refused by the class set, by its line."""
    problems = []
    identifiers = ["a#b", "x#", "Ada Lovelace", "ADA", "jos\u00e9 \u00e5se", "a, b", "a:b",
                   "\u00e9" * 20 + "l" * 37, "l" * 57]
    roster = s.roster(identifiers)
    folder, _ = s.keys(roster)
    status, out, error, marked = s.mark(["--assignments", os.path.join(folder, "assignments.csv"),
                                         "--roster", roster] + s.sheets(folder))
    if status != 0 or error or sorted(r[1] for r in marked) != sorted(identifiers) or \
            any(r[STATUS] != "marked" for r in marked):
        problems.append("status %d, %r, %r" % (status, error, marked))
    for bad, said in [("a #b", "has a word that begins with #, which a sheet takes for a note"),
                      ("#ab", "has a word that begins with #, which a sheet takes for a note"),
                      ("a:#b", "has a word that begins with #, which a sheet takes for a note"),
                      ("l" * 58, "is longer than the 57 characters a sheet's line has")]:
        roster = s.roster(["ok@x", bad])
        status, _, error = s.m.run(s.m.trace, [
            "--worksheet", "--roster", roster, "--set", "s", "--like", "17", "--method",
            "linear", "--out", "refused"])
        if (status, s.m.plain(error).decode()) != (
                2, "hashprobe-trace: the identifier on the roster's line 3 " + said + "\n") or \
                os.path.exists(s.path("refused")):
            problems.append("%r: status %d, %r" % (bad, status, error))
    return problems


def main():
    marker = Marker(sys.argv[1], sys.argv[2], sys.argv[3:])
    s = Set(marker)
    try:
        failed = run_checks([
            ("a class of 30, each against its own", lambda: check_class(s)),
            ("the roster's missing and unknown", lambda: check_roster(s)),
            ("bad assignment files", lambda: check_bad(s)),
            ("identifiers read back", lambda: check_identifiers(s)),
        ])
    finally:
        marker.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

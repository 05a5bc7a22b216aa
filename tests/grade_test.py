#!/usr/bin/env python3
"""Runs hashprobe-mark on a table of sheets and checks each one's grade, as
the report's score line and the CSV's score, max_score and percent give it:
one point for each slot of the answer key (a key's none among them) and one
for each slot of the finished table; --points N scaled and rounded half up
to two decimals, where a float would round a 5 in the third decimal down;
and a sheet that is not marked, which has no grade.

Usage: grade_test.py HASHPROBE_MARK HASHPROBE_TRACE [EMULATOR...]
"""

import sys

from mark_tools import GRADE_COLUMNS, Marker, changed, run_checks

# Exercise 12 linear: 8 slots of keys and 8 of the table, 16 points, as
# its answer key has them: 87: 7 / 79: 7 0 / 71: 7 0 1 / 97: 1 2.
TWELVE = ("exercise 12 linear\nstudent: Ann\n87: 7\n79: 7 0\n71: 7 0 1\n97: 1 2\n"
          "table: 79 71 97 - - - - 87\n")


def cases(marker):
    """name, sheet, arguments, the score line of the report (None: none),
    [score, max_score, percent] of the CSV."""
    linear, quadratic = marker.linear, marker.quadratic
    first_three = linear[:linear.index("\n20: 7\n") + 7]
    return [
        ("every slot right", linear, [], "score 33 of 33", ["33", "33", "100"]),
        ("none right", "exercise 12 linear\n87: 0\n79: 0 1\n71: 0 1 2\n97: 0 1\n"
         "table: - - - 1 1 1 1 -\n", [], "score 0 of 16", ["0", "16", "0"]),
        ("a none key, its none a point", quadratic, [], "score 36 of 36", ["36", "36", "100"]),
        ("a none key's none left out",
         changed(quadratic, ("6: 6 7 10 2 9 5 3 none", "6: 6 7 10 2 9 5 3")), [],
         "score 35 of 36", ["35", "36", "97.22"]),
        ("a sheet cut short after three keys", first_three, [], "score 3 of 33",
         ["3", "33", "9.09"]),
        ("a sheet that is no sheet: no grade", "", [], None, ["", "", ""]),
        ("a sheet for another exercise: no grade", linear, ["--exercise", "12"], None,
         ["", "", ""]),
        # 13 of 16 of 10 is 8.125: half up, 8.13.
        ("13 of 16 of 10", changed(TWELVE, ("97 - - - - 87", "- 5 5 - - 87")),
         ["--points", "10"], "score 8.13 of 10", ["8.13", "10", "81.25"]),
        # 1 of 16 of 9.04 is 0.565, which 1 / 16 * 9.04 * 100 in floating
        # point makes 56.4999...: a float rounds it down to 0.56.
        ("1 of 16 of 9.04, which a float rounds down", "exercise 12 linear\n87: 7\n",
         ["--points", "9.04"], "score 0.57 of 9.04", ["0.57", "9.04", "6.25"]),
        ("every slot right of 0.5", linear, ["--points=0.5"], "score 0.5 of 0.5",
         ["0.5", "0.5", "100"]),
        ("1 of 16 of 10000, the most", "exercise 12 linear\n87: 7\n", ["--points", "10000"],
         "score 625 of 10000", ["625", "10000", "6.25"]),
    ]


def check_grades(marker):
    problems = []
    for name, sheet, arguments, line, columns in cases(marker):
        marker.write("sheet.txt", sheet)
        status, out, _ = marker.run(marker.mark, arguments + ["sheet.txt"])
        said = [one.strip() for one in marker.plain(out).decode().split("\n")
                if one.startswith("  score ")]
        if said != ([] if line is None else [line]):
            problems.append("%s: the report's score lines are %r" % (name, said))
        _, _, rows = marker.csv_rows(arguments + ["sheet.txt"])
        if len(rows) != 2 or rows[1][GRADE_COLUMNS] != columns:
            problems.append("%s: the CSV's grade is %r" % (name, rows[1:]))
    return problems


def main():
    marker = Marker(sys.argv[1], sys.argv[2], sys.argv[3:])
    failed = run_checks([("each sheet's grade", lambda: check_grades(marker))])
    marker.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

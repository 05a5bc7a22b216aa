#!/usr/bin/env python3
"""Runs hashprobe-mark --for canvas on a small class whose roster is Canvas's
own gradebook export, and reads what it writes back as Canvas's import would
(read_canvas of tests/gradebooks.py): each grade on its student's row, in the
roster's order, a student with no sheet a blank cell, the Points Possible
row, and the export's five columns as they stand; a sheet whose student is
not on the roster is said on standard error, with no row and the status 1;
a roster without Canvas's columns is refused, naming the one missing.

Usage: canvas_form_test.py HASHPROBE_MARK HASHPROBE_TRACE [EMULATOR...]
"""

import csv
import io
import sys

from gradebooks import CANVAS_COLUMNS, Refused, read_canvas
from mark_tools import Marker, changed, run_checks

# Canvas's export: its header (the columns' names in another case, as the
# roster is read without regard to it), the Points Possible row with its
# blanks, an assignment column of its own, and students whose fields hold
# commas, quotes and names past ASCII.
EXPORT = ('student,id,SIS User ID,sis login id,Section,Week 1 (101)\r\n'
          '    Points Possible,,,,,10\r\n'
          '"Lovelace, Ada",11,S-1,ada,"Sec ""A"", 1",5\r\n'
          'Björk Guðmundsdóttir,12,,bjork,Sec B,\r\n'
          '"Noether, Emmy",13,S-3,emmy,Sec B,7\r\n')
# Its rows in --for canvas's output, byte for byte but for the grade.
ROWS = [b'"Lovelace, Ada",11,S-1,ada,"Sec ""A"", 1",',
        'Björk Guðmundsdóttir,12,,bjork,Sec B,'.encode(),
        b'"Noether, Emmy",13,S-3,emmy,Sec B,']
IDS = {"11", "12", "13"}


def write_class(marker):
    """ada, full marks; emmy, two slips; zed, not on the roster; bjork no
    sheet: the sheets' names."""
    linear = marker.linear
    marker.write("export.csv", EXPORT)
    marker.write("ada.txt", changed(linear, ("student: answer key", "student: ada")))
    marker.write("emmy.txt", changed(linear, ("student: answer key", "student: emmy"),
                                     ("\n70: 5\n", "\n70: 6\n"), ("38: 12 0 1", "38: 12 0 2")))
    marker.write("zed.txt", changed(linear, ("student: answer key", "student: zed")))
    marker.write("assignments.csv", "student,exercise,variant,method\r\n"
                 "ada,17,0,linear\r\nbjork,17,0,linear\r\nemmy,17,0,linear\r\n")
    return ["ada.txt", "zed.txt", "emmy.txt"]


def rows_of(out):
    """The output's rows after the Points Possible row, each as its bytes
    but for its last field, and that field."""
    lines = out.split(b"\r\n")
    if lines[-1] != b"":
        return None
    return [(line[:line.rindex(b",") + 1], line[line.rindex(b",") + 1:]) for line in lines[2:-1]]


def check_marked(marker):
    sheets = write_class(marker)
    problems = []
    for options, points, ada, emmy in [
            (["--exercise", "17"], 33.0, 33.0, 31.0),
            (["--assignments", "assignments.csv", "--points", "10"], 10.0, 10.0, 9.39)]:
        status, out, err = marker.run(marker.mark, ["--for", "canvas", "--roster", "export.csv",
                                                    "--assignment", "Hashing, week 5"]
                                      + options + sheets)
        try:
            read = read_canvas(out, IDS)
        except Refused as refused:
            problems.append("%r: %s" % (options, refused))
            continue
        wanted = {"points_possible": {"Hashing, week 5": points},
                  "grades": {"11": {"Hashing, week 5": ada}, "12": {"Hashing, week 5": None},
                             "13": {"Hashing, week 5": emmy}}}
        said = marker.plain(err).decode()
        rows = [row for row, _ in rows_of(out) or []]
        header = list(csv.reader(io.StringIO(out.decode(), newline="")))[0]
        if (status, read, rows, header) != (1, wanted, ROWS, CANVAS_COLUMNS + ["Hashing, week 5"]):
            problems.append("%r: status %d, %r, %r" % (options, status, read, out))
        if "zed.txt is not marked: its student is not on the roster" not in said:
            problems.append("%r: zed.txt not said: %r" % (options, said))
    return problems


def check_columns(marker):
    """A roster without one of Canvas's columns, named; and --for canvas's
    misuses are mark_command_rows.py's."""
    write_class(marker)
    problems = []
    for column in CANVAS_COLUMNS:
        header = ",".join(name for name in CANVAS_COLUMNS if name != column)
        marker.write("short.csv", header + "\r\nAda,11,ada\r\n")
        status, out, err = marker.run(marker.mark, ["--for", "canvas", "--roster", "short.csv",
                                                    "--assignment", "H", "--exercise", "17",
                                                    "ada.txt"])
        said = marker.plain(err)
        if (status, out, said) != (2, b"", b"hashprobe-mark: the roster's header has no column "
                                   + column.encode() + b"\n"):
            problems.append("without %s: %d %r %r" % (column, status, out, said))
    return problems


def main():
    marker = Marker(sys.argv[1], sys.argv[2], sys.argv[3:])
    failed = run_checks([
        ("Canvas: the export's rows and columns, each grade on its student's row",
         lambda: check_marked(marker)),
        ("Canvas: a roster without one of its columns is refused, naming it",
         lambda: check_columns(marker)),
    ])
    marker.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Runs hashprobe-mark on sheets as editors save them: every line end, the
encodings of Windows editors (UTF-16, with and without a byte-order mark,
and Windows-1252), the blanks that editors write, lines longer than what is
kept and names longer than what is shown; and on what is no sheet at all
(missing files, a folder, 10 MB of noise). Each is checked as mark_test.py
checks its cases; the memory that the noise takes is checked on the release
build, by release_check.py.

Usage: mark_reading_test.py HASHPROBE_MARK HASHPROBE_TRACE [EMULATOR...]
"""

import os
import random
import sys

from mark_test import LINES_REPORT, SLIPS_REPORT, lines, slips
from mark_tools import FEEDBACK, STATUS, Marker, changed, run_all

FULL = "20 of 20 slots, 10 of 10 keys,"


def line_end_cases(linear):
    """Each line end gives the same report, its line numbers the editor's."""
    cases = []
    for name, end in [("\\n", "\n"), ("\\r\\n", "\r\n"), ("a lone \\r", "\r")]:
        cases += [
            ("a slip of each kind, lines ended by %s" % name, "slips.txt",
             slips(linear).replace("\n", end), [], SLIPS_REPORT, None, 0, ""),
            ("missing, repeated, unknown and unreadable lines, ended by %s" % name, "lines.txt",
             lines(linear).replace("\n", end), [], LINES_REPORT, None, 0, ""),
        ]
    return cases + [
        ("a byte-order mark and CRLF line ends", "crlf.txt",
         b"\xef\xbb\xbf" + linear.replace("\n", "\r\n").encode(), [],
         "crlf.txt (answer key): exercise 17, linear: %s\n    table 13 of 13\n" % FULL,
         None, 0, ""),
        ("lone CR line ends and a Ctrl-Z", "cr.txt", linear.replace("\n", "\r").encode()
         + b"\x1ajunk", [],
         "cr.txt (answer key): exercise 17, linear: %s table\n    13 of 13\n" % FULL, None, 0, ""),
    ]


def encoding_cases(linear):
    """Notepad's "Unicode" in both byte orders, with a byte-order mark and
    without, and "ANSI", Windows-1252: each read and marked, its student's
    name as written."""
    sheet = changed(linear, ("student: answer key", "student: Ren\u00e9e"))
    report = "%s (Ren\u00e9e): exercise 17, linear: %s table 13\n    of 13\n"
    row = ["Ren\u00e9e", "17", "0", "linear", "20", "20", "10", "10", "13", "13", "marked", ""]
    encoded = [("UTF-16, little-endian, with its mark", "le.txt", b"\xff\xfe" + sheet.encode("utf-16-le")),
               ("UTF-16, big-endian, with its mark", "be.txt", b"\xfe\xff" + sheet.encode("utf-16-be")),
               ("UTF-16, little-endian, without a mark", "len.txt", sheet.encode("utf-16-le")),
               ("UTF-16, big-endian, without a mark", "ben.txt", sheet.encode("utf-16-be")),
               ("Windows-1252", "ansi.txt", sheet.encode("cp1252")),
               ("UTF-8", "utf8.txt", sheet.encode())]
    cases = [(name, file, data, [], report % (file, FULL), row, 0, "")
             for name, file, data in encoded]
    # Past the BMP, a surrogate pair is one character; a surrogate alone none.
    pair = changed(sheet, ("Ren\u00e9e", "Ren\u00e9e \U0001F600")).encode("utf-16-le")
    lone = pair.replace("\U0001F600".encode("utf-16-le"), b"\x3d\xd8")
    cases += [
        ("UTF-16 with a character past the BMP", "pair.txt", b"\xff\xfe" + pair, [],
         "pair.txt (Ren\u00e9e \U0001F600): exercise 17, linear: %s\n"
         "    table 13 of 13\n" % FULL, None, 0, ""),
        ("UTF-16 with a surrogate alone", "lone.txt", b"\xff\xfe" + lone, [],
         "lone.txt (Ren\u00e9e \ufffd): exercise 17, linear: %s\n"
         "    table 13 of 13\n" % FULL, None, 0, ""),
        # Told at the first line with a byte past ASCII: valid UTF-8 there,
        # so a byte of Windows-1252 later is a byte of broken UTF-8.
        ("UTF-8 told at its first line past ASCII", "told.txt",
         (sheet + "caf\u00e9\n").encode()[:-3] + b"\xe9\n", [],
         "told.txt (Ren\u00e9e): exercise 17, linear: %s table 13\n"
         "    of 13\n  line 25 is no line of a sheet: caf\\xE9\n" % FULL, None, 0, ""),
    ]
    return cases


def blank_cases(linear):
    """The blanks that editors write between words, and a word that is no
    slot shown as the rule shows it."""
    spaced = changed(linear, ("44: 5 6", "44:\u00a05\u00a06"), ("38: 12 0 1", "38:\u200712\u20070 1"),
                     ("97: 6 7 8", "97:\u202f6\u202f7\u202f8"), ("6: 6 7 8 9 10", "6:\u30006\u30007 8 9 10"),
                     ("table: 77", "table:\u00a0\u300077"))
    return [
        ("no-break, figure, narrow and ideographic spaces", "spaces.txt", spaced, [],
         "spaces.txt (answer key): exercise 17, linear: %s\n    table 13 of 13\n" % FULL,
         None, 0, ""),
        ("a word that is no slot, shown by the rule", "shown.txt",
         changed(linear, ("6: 6 7 8 9 10", "6: 6 7 \u202e8 9 10")), [],
         "shown.txt (answer key): exercise 17, linear: 19 of 20 slots, 9 of 10 keys,\n"
         "    table 13 of 13\n"
         "  key 6, attempt 2: \\xE2\\x80\\xAE8, not 8: \\xE2\\x80\\xAE8 is no slot\n", None, 0, ""),
    ]


def long_cases(linear):
    """Lines read to their end: no word cut, a line longer than is kept
    said, and a name longer than is shown cut where a character begins."""
    name = "\u00e9" * 199 + "\u20ac" + "x" * 50  # 250 characters, the 200th of three bytes
    shown = "\u00e9" * 199 + "\u20ac\u2026"
    return [
        ("a slot past the 255th byte of its line", "far.txt",
         changed(linear, ("\n48: 9\n", "\n48:" + " " * 252 + "90\n")), [],
         "far.txt (answer key): exercise 17, linear: 19 of 20 slots, 9 of 10 keys, table\n"
         "    13 of 13\n  key 48, attempt 0: 90, not 9: the slots are 0 to 12\n", None, 0, ""),
        ("the table after 300 blanks", "blanks.txt",
         changed(linear, ("table: ", " " * 300 + "table: ")), [],
         "blanks.txt (answer key): exercise 17, linear: %s\n    table 13 of 13\n" % FULL,
         None, 0, ""),
        ("a line longer than is kept", "long.txt",
         changed(linear, ("\n70: 5\n", "\n70: 5" + " 5" * 2100 + "\n")), [],
         "long.txt (answer key): exercise 17, linear: 19 of 20 slots, 9 of 10 keys, table\n"
         "    13 of 13\n  line 15 is longer than 4,096 bytes\n  key 70: no line\n",
         [None] * 11 + ["line 15 is longer than 4,096 bytes; key 70: no line"], 0, ""),
        ("a line made long by its note", "note.txt",
         changed(linear, ("\n70: 5\n", "\n70: 5 # " + "x" * 5000 + "\n")), [],
         "note.txt (answer key): exercise 17, linear: %s\n    table 13 of 13\n" % FULL,
         None, 0, ""),
        ("a student's name longer than is shown", "name.txt",
         changed(linear, ("student: answer key", "student: " + name)), [],
         "name.txt\n    (%s):\n    exercise 17, linear: %s table 13 of 13\n" % (shown, FULL),
         [shown, "17", "0", "linear", "20", "20", "10", "10", "13", "13", "marked", ""], 0, ""),
    ]


def noise_sheets():
    """10 MB of noise, and the same after an exercise's line, before one
    and as one line: file name -> contents."""
    noise = random.Random(1)
    data = bytes(noise.choice(b"abc 0123456789:,#\n\t-") for _ in range(10_000_000))
    return {"noise.txt": data, "headed.txt": b"exercise 17 linear\n" + data,
            "footed.txt": data + b"\nexercise 17 linear\n",
            "one-line.txt": b"exercise 17 linear\n48:"
                            + data.replace(b"\n", b" ").replace(b"#", b"x") + b"\n"}


def check_what_is_no_sheet(marker):
    """A folder, a missing file and the noise sheets: each gets its row."""
    for name, data in noise_sheets().items():
        marker.write(name, data)
    os.mkdir(os.path.join(marker.folder, "a folder"))
    sheets = ["a folder", "missing.txt", "noise.txt", "headed.txt", "footed.txt", "one-line.txt"]
    status, _, rows = marker.csv_rows(sheets)
    err = marker.run(marker.mark, ["--csv"] + sheets)[2]
    statuses = [r[STATUS] for r in rows[1:]]
    wanted = ["cannot open: it is a folder", "cannot open: No such file or directory",
              "not a sheet: no line \"exercise N METHOD\"", "marked", "marked", "marked"]
    problems = []
    if status != 1 or statuses != wanted:
        problems.append("status %d, rows %r" % (status, statuses))
    for row in rows[4:6]:
        if len(row[FEEDBACK]) > 30000 or not row[FEEDBACK].endswith(" more"):
            problems.append("the noise's feedback is %d bytes" % len(row[FEEDBACK]))
    if not rows[6][FEEDBACK].startswith("line 2 is longer than 4,096 bytes; key 48: no line"):
        problems.append("the long line's feedback is %r" % rows[6][FEEDBACK][:80])
    if len(marker.plain(err).split(b"\n")) != 4:
        problems.append("standard error is %r" % err)
    return problems


def main():
    marker = Marker(sys.argv[1], sys.argv[2], sys.argv[3:])
    linear = marker.linear
    return run_all(marker, line_end_cases(linear) + encoding_cases(linear)
                   + blank_cases(linear) + long_cases(linear),
                   [("what is no sheet", lambda: check_what_is_no_sheet(marker))])


if __name__ == "__main__":
    sys.exit(main())

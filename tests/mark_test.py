#!/usr/bin/env python3
"""Runs hashprobe-mark on a table of sheets, each made from an answer key
that hashprobe-trace writes and changed as a student might, and checks the
report, the CSV (read back by Python's csv module), standard error and the
exit status; then a class and the CSV's cells. Sheets as editors save them,
and what is no sheet, are mark_reading_test.py's; its command line is
command_line_test.py's.

Usage: mark_test.py HASHPROBE_MARK HASHPROBE_TRACE [EMULATOR...]
"""

import sys

from mark_tools import Marker, changed, run_all


def cases(linear, quadratic):
    """name, file, sheet, arguments, the report, the CSV row after file
    (None: not checked), status, standard error."""
    full = "20 of 20 slots, 10 of 10 keys,"
    return [
        ("the answer key", "perfect.txt",
         changed(linear, ("student: answer key", "student: Ada Lovelace")), [],
         "perfect.txt (Ada Lovelace): exercise 17, linear: %s\n    table 13 of 13\n" % full,
         ["Ada Lovelace", "17", "0", "linear", "20", "20", "10", "10", "13", "13", "marked", ""], 0, ""),
        ("a slip of each kind", "slips.txt", slips(linear), [], SLIPS_REPORT,
         ["Ben", "17", "0", "linear", "13", "20", "4", "10", "12", "13", "marked",
          "; ".join(SLIPS_REPORT.replace("\n    ", " ").split("\n  ")[1:]).strip()], 0, ""),
        ("missing, repeated, unknown and unreadable lines, in any order", "lines.txt",
         lines(linear), [], LINES_REPORT,
         ["Cy", "17", "0", "linear", "19", "20", "9", "10", "13", "13", "marked", None], 0, ""),
        ("a key line without its colon", "colon.txt", changed(linear, ("\n48: 9\n", "\n48 9\n")),
         [], "colon.txt (answer key): exercise 17, linear: 19 of 20 slots, 9 of 10 keys,\n"
             "    table 13 of 13\n  line 14 is no line of a sheet: 48 9\n  key 48: no line\n",
         None, 0, ""),
        ("slots separated by commas", "commas.txt",
         changed(linear, ("97: 6 7 8", "97: 6, 7, 8"), ("44: 5 6", "44: 5,6")), [],
         "commas.txt (answer key): exercise 17, linear: %s\n    table 13 of 13\n" % full, None,
         0, ""),
        ("the sheet's words in capitals", "capitals.txt",
         changed(quadratic, ("exercise 17 quadratic", "EXERCISE 17 QUADRATIC"),
                 ("student: answer key", "STUDENT: Di"), ("3 none", "3 NONE"),
                 ("table:", "TABLE:")), [],
         "capitals.txt (Di): exercise 17, quadratic: 23 of 23 slots, 10 of 10 keys, table\n"
         "    13 of 13\n", None, 0, ""),
        ("a quadratic sheet's slips, with quadratic reasons", "quadratic-slips.txt",
         changed(quadratic, ("38: 12 0 3", "38: 12 0 16"), ("97: 6 7 10", "97: 6 7 8")), [],
         "quadratic-slips.txt (answer key): exercise 17, quadratic: 21 of 23 slots, 8 of\n"
         "    10 keys, table 13 of 13\n"
         "  key 38, attempt 2: 16, not 3: 12 + 2*2 is past the last slot; take it % 13\n"
         "  key 97, attempt 2: 8, not 10: that is where a linear attempt 2 goes\n",
         None, 0, ""),
        ("past 40 mistakes, those left out counted", "many.txt",
         changed(linear, ("\n48: 9\n", "\n48: 9\n" + "hello\n" * 45)), [],
         "many.txt (answer key): exercise 17, linear: %s\n    table 13 of 13\n" % full
         + "".join("  line %d is no line of a sheet: hello\n" % n for n in range(15, 55))
         + "  and 5 mistakes more\n",
         [None] * 11 + ["; ".join(["line %d is no line of a sheet: hello" % n
                                   for n in range(15, 55)] + ["and 5 mistakes more"])], 0, ""),
    ] + none_cases(quadratic) + exercise_cases(linear, quadratic) + table_cases(linear) + [
        ("a binary file", "binary.txt", b"exercise 17 linear\n48: 9\x00\x01\x02\n", [],
         "binary.txt: not marked: not a sheet: it holds a NUL byte: is it a\n"
         "    word-processor file? save it as text\n",
         ["", "17", "0", "linear", "", "", "", "", "", "",
          "not a sheet: it holds a NUL byte: is it a word-processor file? save it as text", ""],
         1, "hashprobe-mark: binary.txt is not marked: not a sheet: it holds a NUL byte: is it a "
            "word-processor file? save it as text.\n"),
        ("a student that acts and a formula", "hostile.txt",
         changed(linear, ("student: answer key",
                          "student: =HYPERLINK(\"x\"), \"Bo\" \x1b[2J\u202e end # a note"))
         .encode(), [],
         "hostile.txt (=HYPERLINK(\"x\"), \"Bo\" \\x1B[2J\\xE2\\x80\\xAE end): exercise 17,\n"
         "    linear: 20 of 20 slots, 10 of 10 keys, table 13 of 13\n",
         ["'=HYPERLINK(\"x\"), \"Bo\" \\x1B[2J\\xE2\\x80\\xAE end", "17", "0", "linear", "20", "20",
          "10", "10", "13", "13", "marked", ""], 0, ""),
    ]


def slips(linear):
    return changed(linear, ("student: answer key", "student: Ben"), ("\n48: 9\n", "\n48: none\n"),
                   ("77: 12 0", "77: 12 13"), ("38: 12 0 1", "38: 12 0 2"),
                   ("\n2: 2\n", "\n2: 2 5\n"), ("97: 6 7 8", "97: 6 7"),
                   ("6: 6 7 8 9 10", "6: 6 7 x 3 20"), ("48 6 - 51", "48 6 -"))


SLIPS_REPORT = (
    "slips.txt (Ben): exercise 17, linear: 13 of 20 slots, 4 of 10 keys, table 12 of\n"
    "    13\n"
    "  key 48, attempt 0: none, not 9: key 48 is stored in slot 9\n"
    "  key 77, attempt 1: 13, not 0: 12 + 1 is past the last slot; take it % 13\n"
    "  key 38, attempt 2: 2, not 1: one slot off; attempt 2 probes (12 + 2) % 13\n"
    "  after the slot where key 2 is stored, 1 more word: 5\n"
    "  key 97: attempt 2 is missing\n"
    "  key 6, attempt 2: x, not 8: x is no slot\n"
    "  key 6, attempt 3: 3, not 9: the home slot is 6 % 13 = 6, not 6 / 13 = 0;\n"
    "    attempt 3 probes (6 + 3) % 13 = 9\n"
    "  key 6, attempt 4: 20, not 10: the slots are 0 to 12\n"
    "  table: 12 slots written, not 13\n")


def lines(linear):
    return changed(linear, ("student: answer key\n48: 9\n70: 5\n",
                            "70: 5\n70: 6\n99: 1 2\nhello, world\nstudent: Cy\n"))


LINES_REPORT = (
    "lines.txt (Cy): exercise 17, linear: 19 of 20 slots, 9 of 10 keys, table 13 of\n"
    "    13\n"
    "  line 14: key 70 again, not marked\n"
    "  line 15: exercise 17 has no key 99\n"
    "  line 16 is no line of a sheet: hello, world\n"
    "  key 48: no line\n")


def none_cases(quadratic):
    """A key that quadratic probing cannot place: its none is one more item,
    right only where the answer key has it; and none where it is not."""
    # The head line after the file's name, wrapped where that name leaves it.
    short = "exercise 17, quadratic: 22 of 23 slots, 9 of 10 keys,\n    table 13 of 13\n"
    long = "exercise 17, quadratic: 22 of 23 slots, 9 of 10\n    keys, table 13 of 13\n"
    left_out = ("key 6 cannot be placed by quadratic\n"
                "    probing: it reaches only slots 6, 7, 10, 2, 9, 5 and 3, all taken\n")
    return [
        ("a quadratic answer key, its none an item", "quadratic.txt", quadratic, [],
         "quadratic.txt (answer key): exercise 17, quadratic: 23 of 23 slots, 10 of 10\n"
         "    keys, table 13 of 13\n",
         ["answer key", "17", "0", "quadratic", "23", "23", "10", "10", "13", "13", "marked", ""], 0,
         ""),
        ("a key left out without its none", "forgotten.txt",
         changed(quadratic, ("6: 6 7 10 2 9 5 3 none", "6: 6 7 10 2 9 5 3")), [],
         "forgotten.txt (answer key): " + long
         + "  key 6: none is missing after attempt 6: " + left_out,
         [None, None, None, None, "22", "23", "9", "10", "13", "13", "marked", None], 0, ""),
        ("a key left out given a slot in its none's place", "placed.txt",
         changed(quadratic, ("6: 6 7 10 2 9 5 3 none", "6: 6 7 10 2 9 5 3 11")), [],
         "placed.txt (answer key): " + short
         + "  key 6: 11, not none, after attempt 6: " + left_out, None, 0, ""),
        ("a key left out with its none too late", "late-none.txt",
         changed(quadratic, ("6: 6 7 10 2 9 5 3 none", "6: 6 7 10 2 9 5 3 3 5 none")), [],
         "late-none.txt (answer key): " + long
         + "  key 6: 3, not none, after attempt 6: " + left_out
         + "  after key 6's none, 2 more words: 5 ...\n", None, 0, ""),
        ("a key left out with its none too early", "early-none.txt",
         changed(quadratic, ("6: 6 7 10 2 9 5 3 none", "6: none")), [],
         "early-none.txt (answer key): exercise 17, quadratic: 15 of 23 slots, 9 of 10\n"
         "    keys, table 13 of 13\n"
         "  key 6, attempt 0: none came before every slot it reaches was tried; attempt 0\n"
         "    probes (6 + 0*0) % 13 = 6\n"
         "  key 6: attempts 1 to 6 are missing\n", None, 0, ""),
        ("a key left out with its attempts cut short", "short.txt",
         changed(quadratic, ("6: 6 7 10 2 9 5 3 none", "6: 6 7 10 2 9")), [],
         "short.txt (answer key): exercise 17, quadratic: 20 of 23 slots, 9 of 10 keys,\n"
         "    table 13 of 13\n"
         "  key 6: attempts 5 and 6 are missing, and none after them\n", None, 0, ""),
        ("none for a key that is stored", "stored.txt",
         changed(quadratic, ("77: 12 0", "77: 12 none")), [],
         "stored.txt (answer key): " + short
         + "  key 77, attempt 1: none, not 0: key 77 is stored in slot 0\n", None, 0, ""),
    ]


def exercise_cases(linear, quadratic):
    """The line that names the exercise, wherever it stands, and the lines
    that begin as one but are none."""
    without = linear.replace("exercise 17 linear\n", "")
    given = ["--exercise", "17", "--method", "linear"]
    full = "exercise 17, linear: 20 of 20 slots, 10 of 10 keys,\n    table 13 of 13\n"
    cases = [
        ("no line that names the exercise", "headless.txt", "48: 9\n70: 5\n", [],
         "headless.txt: not marked: not a sheet: no line \"exercise N METHOD\"\n",
         ["", "", "", "", "", "", "", "", "", "", "not a sheet: no line \"exercise N METHOD\"", ""],
         1, "hashprobe-mark: headless.txt is not marked: not a sheet: no line \"exercise N "
            "METHOD\".\n"),
        ("no line that names the exercise, with the exercise and the method given",
         "headless.txt", "48: 9\n70: 5\n", given,
         "headless.txt: exercise 17, linear: 2 of 20 slots, 2 of 10 keys, no table\n"
         "  key 20: no line\n  key 44: no line\n  key 51: no line\n  key 77: no line\n"
         "  key 38: no line\n  key 2: no line\n  key 97: no line\n  key 6: no line\n"
         "  table: no line\n",
         ["", "17", "0", "linear", "2", "20", "2", "10", "0", "13", "marked", None], 0, ""),
        ("no line that names the method, with the exercise alone given", "nomethod.txt",
         without, ["--exercise", "17"],
         "nomethod.txt (answer key): not marked: not a sheet: no line \"exercise N METHOD\"\n",
         None, 1, "hashprobe-mark: nomethod.txt is not marked: not a sheet: no line "
                  "\"exercise N METHOD\".\n"),
        ("the exercise named last", "last.txt", without + "exercise 17 linear\n", [],
         "last.txt (answer key): " + full, None, 0, ""),
        ("the exercise named among the keys, with the exercise alone given", "among.txt",
         changed(without, ("\n44: 5 6\n", "\n44: 5 6\nExercise 17  Linear\n70: 6\n")),
         ["--exercise", "17"],
         "among.txt (answer key): " + full + "  line 18: key 70 again, not marked\n", None, 0, ""),
        ("another exercise than the one given", "other.txt",
         changed(linear, ("\nexercise 17 linear", "\nexercise 18 linear")),
         ["--exercise=17"], "other.txt (answer key): not marked: for exercise 18, not 17\n",
         ["answer key", "17", "0", "linear", "", "", "", "", "", "", "for exercise 18, not 17", ""], 1,
         "hashprobe-mark: other.txt is not marked: for exercise 18, not 17.\n"),
        ("another exercise than the one given, named last", "other-last.txt",
         without + "exercise 18 linear\n", given,
         "other-last.txt (answer key): not marked: for exercise 18, not 17\n", None, 1,
         "hashprobe-mark: other-last.txt is not marked: for exercise 18, not 17.\n"),
        ("another method than the one given", "method.txt", linear, ["--method", "quadratic"],
         "method.txt (answer key): not marked: for linear probing, not quadratic\n", None, 1,
         "hashprobe-mark: method.txt is not marked: for linear probing, not quadratic.\n"),
        ("more words after the exercise", "probing.txt",
         changed(linear, ("exercise 17 linear", "exercise 17 linear probing")), [],
         "probing.txt (answer key): " + full
         + "  line 12: after exercise 17 linear, 1 more word: probing\n",
         [None] * 11 + ["line 12: after exercise 17 linear, 1 more word: probing"], 0, ""),
        ("a mark after the exercise's method", "dot.txt",
         changed(linear, ("exercise 17 linear", "exercise 17 linear.")), [],
         "dot.txt (answer key): exercise 17, linear: 20 of 20 slots, 10 of 10 keys, table\n"
         "    13 of 13\n  line 12: after exercise 17 linear, 1 more word: .\n",
         None, 0, ""),
        ("the exercise named twice", "twice.txt", linear + "exercise 17 linear\n", [],
         "twice.txt (answer key): " + full + "  line 25: exercise 17 linear again\n", None, 0, ""),
        ("two exercises named", "two.txt", linear + "exercise 17 quadratic\n", [],
         "two.txt (answer key): not marked: two exercises: 17 linear in line 12, 17\n"
         "    quadratic in line 25\n", None, 1,
         "hashprobe-mark: two.txt is not marked: two exercises: 17 linear in line 12, 17 "
         "quadratic in line 25.\n"),
    ]
    for name, line in [("a colon", "Exercise: 18 linear"), ("a number in hex", "exercise 0x11 linear"),
                       ("a number past the last", "exercise 1000000000 linear")]:
        status = "line 12 is not \"exercise N METHOD\": " + line
        cases.append(("a line begun with exercise, with %s" % name, "unread.txt",
                      changed(linear, ("exercise 17 linear", line)), given,
                      "unread.txt (answer key): not marked: line 12 is not \"exercise N METHOD\":\n"
                      "    %s\n" % line,
                      ["answer key", "", "", "", "", "", "", "", "", "", status, ""], 1,
                      "hashprobe-mark: unread.txt is not marked: %s.\n" % status))
    return cases


def table_cases(linear):
    """The finished table: the words for an empty slot, and what a wrong
    slot wanted."""
    full = "exercise 17, linear: 20 of 20 slots, 10 of 10 keys,"
    return [
        ("the empty slots as people write them", "empty.txt",
         changed(linear, ("77 38 2 - - 70 44 20 97 48 6 - 51",
                          "77 38 2 \u2013 \u2014 70 44 20 97 48 6 _ 51")), [],
         "empty.txt (answer key): %s\n    table 13 of 13\n" % full, None, 0, ""),
        ("an empty slot as hashprobe lists it", "listed.txt",
         changed(linear, ("48 6 - 51", "48 6 -1 51")), [],
         "listed.txt (answer key): %s\n    table 13 of 13\n" % full, None, 0, ""),
        ("a table too long, and wrong", "table.txt", changed(linear, ("48 6 - 51", "48 6 51 - 1")),
         [], "table.txt (answer key): %s\n    table 11 of 13\n" % full
         + "  table: slot 11 is empty, not 51; slot 12 holds 51, not -\n"
           "  table: 14 slots written, not 13\n", None, 0, ""),
        ("a table wrong in more than five slots", "shifted.txt",
         changed(linear, ("77 38 2 - - 70 44 20 97 48 6 - 51", "38 2 - - 70 44 20 97 48 6 - 51 77")),
         [], "shifted.txt (answer key): %s\n    table 1 of 13\n" % full
         + "  table: slot 0 holds 77, not 38; slot 1 holds 38, not 2; slot 2 holds 2, not\n"
           "    -; slot 4 is empty, not 70; slot 5 holds 70, not 44; and 7 more\n", None, 0, ""),
        ("a table of one slot", "one.txt", changed(linear, ("77 38 2 - - 70 44 20 97 48 6 - 51",
                                                         "77")), [],
         "one.txt (answer key): %s table\n    1 of 13\n" % full
         + "  table: 1 slot written, not 13\n", None, 0, ""),
    ]


def check_class(marker):
    """Three sheets, one not marked, in the order given, and the class's
    summary after them; then a class whose mean is rounded half up, and
    sheets that are no sheets, which count in neither its mean nor its
    keys."""
    linear, quadratic = marker.linear, marker.quadratic
    marker.write("a.txt", linear)
    marker.write("b.txt", changed(linear, ("\n70: 5\n", "\n70: 6\n"), ("38: 12 0 1", "38: 12 0 2")))
    status, out, err = marker.run(marker.mark, ["a.txt", "gone.txt", "b.txt"])
    out = marker.plain(out).decode()
    wanted = ("a.txt (answer key): exercise 17, linear: 20 of 20 slots, 10 of 10 keys, table\n"
              "    13 of 13\n"
              "  score 33 of 33\n"
              "gone.txt: not marked: cannot open: No such file or directory\n"
              "b.txt (answer key): exercise 17, linear: 18 of 20 slots, 8 of 10 keys, table 13\n"
              "    of 13\n"
              "  key 70, attempt 0: 6, not 5: one slot off; attempt 0 probes (5 + 0) % 13\n"
              "  key 38, attempt 2: 2, not 1: one slot off; attempt 2 probes (12 + 2) % 13\n"
              "  score 31 of 33\n"
              "\n"
              "class: 3 sheets, 2 marked\n"
              "  slots right: mean 19.0 of 20, from 18 to 20\n"
              "  mistakes, with the sheets that made them:\n"
              "    one slot off: 1\n"
              "  keys most often wrong: 70 (1 sheet), 38 (1 sheet)\n")
    problems = []
    if status != 1 or out != wanted or b"cannot open gone.txt" not in err:
        problems.append("three sheets: %d %r\n%s" % (status, err, out))
    marker.write("c.txt", changed(linear, ("\n70: 5\n", "\n70: 6\n")))
    marker.write("d.txt", changed(quadratic, ("\n70: 5\n", "\n70: 6\n")))
    marker.write("nothing.txt", "")
    marker.write("letter.txt", "Dear teacher,\n\nhere is my sheet: I hope it is right.\nAda\n")
    summaries = [
        # 19, 20, 20 and 22 slots right: a mean of 20.25, shown as 20.3.
        ("a mean rounded half up", ["c.txt", "a.txt", "a.txt", "d.txt"], 0,
         "4 sheets, 4 marked\n"
         "  slots right: mean 20.3, from 19 to 22\n"
         "  mistakes, with the sheets that made them:\n"
         "    one slot off: 2\n"
         "  keys most often wrong: 70 (2 sheets)\n"),
        ("files that are no sheets in a class",
         ["--exercise", "17", "--method", "linear", "c.txt", "nothing.txt", "letter.txt"], 1,
         "3 sheets, 1 marked\n"
         "  slots right: mean 19.0 of 20, from 19 to 19\n"
         "  mistakes, with the sheets that made them:\n"
         "    one slot off: 1\n"
         "  keys most often wrong: 70 (1 sheet)\n"),
    ]
    # Five keys wrong, whose list would reach past 79 columns with its comma.
    marker.write("e.txt", changed(linear, ("\n48: 9\n", "\n48: 10\n"), ("\n70: 5\n", "\n70: 6\n"),
                                  ("\n20: 7\n", "\n20: 8\n"), ("\n44: 5 6\n", "\n44: 5 7\n"),
                                  ("\n51: 12\n", "\n51: 0\n")))
    summaries.append(("five keys most often wrong", ["e.txt"], 0,
                      "1 sheet, 1 marked\n"
                      "  slots right: mean 15.0 of 20, from 15 to 15\n"
                      "  mistakes, with the sheets that made them:\n"
                      "    one slot off: 1\n"
                      "  keys most often wrong: 48 (1 sheet), 70 (1 sheet), 20 (1 sheet),\n"
                      "    44 (1 sheet), 51 (1 sheet)\n"))
    for name, arguments, wanted_status, wanted_summary in summaries:
        status, out, _ = marker.run(marker.mark, arguments)
        summary = marker.plain(out).decode().split("\n\nclass: ")[-1]
        if (status, summary) != (wanted_status, wanted_summary):
            problems.append("%s: %d\n%s" % (name, status, summary))
    return problems


def check_csv_cells(marker):
    """Fields that a spreadsheet would split at a semicolon or run as a
    formula, and the byte-order mark that --bom writes first."""
    problems = []
    students = [("-Ada", "'-Ada"), ("x;=1+1", "\"x;'=1+1\""), ("a;b;@c;+d", "\"a;b;'@c;'+d\""),
                ("Jos\u00e9", "Jos\u00e9")]
    for student, field in students:
        marker.write("cell.txt", changed(marker.linear, ("student: answer key",
                                                         "student: " + student)))
        _, out, _ = marker.csv_rows(["cell.txt"])
        row = out.decode().split("\r\n")[1]
        if row.split(",")[1] != field:
            problems.append("%r: %r" % (student, row))
    status, out, _ = marker.run(marker.mark, ["--csv", "--bom", "cell.txt"])
    if status != 0 or not out.startswith(b"\xef\xbb\xbffile,student,") or \
            out.count(b"\xef\xbb\xbf") != 1 or "Jos\u00e9".encode() not in out:
        problems.append("--bom: %d %r" % (status, out[:40]))
    return problems


def main():
    marker = Marker(sys.argv[1], sys.argv[2], sys.argv[3:])
    return run_all(marker, cases(marker.linear, marker.quadratic),
                   [("a class", lambda: check_class(marker)),
                    ("the CSV's cells", lambda: check_csv_cells(marker))])


if __name__ == "__main__":
    sys.exit(main())

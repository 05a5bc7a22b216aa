#!/usr/bin/env python3
"""Runs hashprobe-mark on a table of sheets, each made from an answer key
that hashprobe-trace writes and changed as a student might, and checks the
report, the CSV (read back by Python's csv module), standard error and the
exit status; and sheets that are no sheets at all: missing files, a folder,
UTF-16, a binary file and 10 MB of noise, in bounded memory.

Usage: mark_test.py HASHPROBE_MARK HASHPROBE_TRACE [EMULATOR...]

A Windows program (one whose name ends in .exe) writes the report's line
breaks as \\r\\n, as text mode does; the CSV's are \\r\\n everywhere.
"""

import csv
import io
import os
import shutil
import subprocess
import sys
import tempfile

CSV_COLUMNS = ["file", "student", "exercise", "method", "slots_right", "slots", "keys_right",
               "keys", "table_right", "table_slots", "status", "feedback"]


class Failure(Exception):
    pass


def main():
    mark, trace = sys.argv[1:3]
    emulator = sys.argv[3:]
    windows = mark.endswith(".exe")
    folder = tempfile.mkdtemp(prefix="hashprobe_mark_%d_" % os.getpid())

    def run(program, arguments):
        done = subprocess.run(emulator + [program] + arguments, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=120, check=False, cwd=folder)
        return done.returncode, done.stdout, done.stderr

    def plain(text):
        return text.replace(b"\r\n", b"\n") if windows else text

    def key_of(exercise, method):
        status, out, _ = run(trace, ["--answer-key", "--exercise", str(exercise), "--method", method])
        assert status == 0
        return plain(out).decode()

    def write(name, text):
        with open(os.path.join(folder, name), "wb") as file:
            file.write(text if isinstance(text, bytes) else text.encode())
        return name

    linear = key_of(17, "linear")
    quadratic = key_of(17, "quadratic")

    def changed(key, *pairs):
        for old, new in pairs:
            assert old in key, old
            key = key.replace(old, new, 1)
        return key

    # name, sheet, arguments, the report, the CSV row after file (None: not
    # checked), status, standard error.
    cases = [
        ("the answer key", changed(linear, ("student: answer key", "student: Ada Lovelace")), [],
         "perfect.txt (Ada Lovelace): exercise 17, linear: 20 of 20 slots, 10 of 10 keys,\n"
         "    table 13 of 13\n",
         ["Ada Lovelace", "17", "linear", "20", "20", "10", "10", "13", "13", "marked", ""], 0, ""),
        ("a slip of each kind",
         changed(linear, ("student: answer key", "student: Ben"), ("\n48: 9\n", "\n48: none\n"),
                 ("77: 12 0", "77: 12 13"), ("38: 12 0 1", "38: 12 0 2"), ("\n2: 2\n", "\n2: 2 5\n"),
                 ("97: 6 7 8", "97: 6 7"), ("6: 6 7 8 9 10", "6: 6 7 x 3 20"),
                 ("48 6 - 51", "48 6 -")), [],
         "slips.txt (Ben): exercise 17, linear: 13 of 20 slots, 4 of 10 keys, table 12 of\n"
         "    13\n"
         "  key 48, attempt 0: none, not 9: key 48 is not left out\n"
         "  key 77, attempt 1: 13, not 0: 12 + 1 is past the last slot; take it % 13\n"
         "  key 38, attempt 2: 2, not 1: one slot off; attempt 2 probes (12 + 2) % 13\n"
         "  key 2: 1 word after its last attempt\n"
         "  key 97: attempt 2 is missing\n"
         "  key 6, attempt 2: x, not 8: x is no slot\n"
         "  key 6, attempt 3: 3, not 9: the home slot is 6 % 13 = 6, not 6 / 13 = 0;\n"
         "    attempt 3 probes (6 + 3) % 13 = 9\n"
         "  key 6, attempt 4: 20, not 10: the slots are 0 to 12\n"
         "  table: slot 12 is not right\n"
         "  table: 12 slots written, not 13\n",
         ["Ben", "17", "linear", "13", "20", "4", "10", "12", "13", "marked",
          "key 48, attempt 0: none, not 9: key 48 is not left out; key 77, attempt 1: 13, not 0: "
          "12 + 1 is past the last slot; take it % 13; key 38, attempt 2: 2, not 1: one slot "
          "off; attempt 2 probes (12 + 2) % 13; key 2: 1 word after its last "
          "attempt; key 97: attempt 2 is missing; key 6, attempt 2: x, not 8: x is no slot; "
          "key 6, attempt 3: 3, not 9: the home slot is 6 % 13 = 6, not 6 / 13 = 0; attempt 3 "
          "probes (6 + 3) % 13 = 9; key 6, "
          "attempt 4: 20, not 10: the slots are 0 to 12; "
          "table: slot 12 is not right; table: 12 slots written, not 13"], 0, ""),
        ("missing, repeated, unknown and unreadable lines, in any order",
         changed(linear, ("student: answer key\n48: 9\n70: 5\n",
                          "70: 5\n70: 6\n99: 1 2\nhello, world\nstudent: Cy\n")), [],
         "lines.txt (Cy): exercise 17, linear: 19 of 20 slots, 9 of 10 keys, table 13 of\n"
         "    13\n"
         "  line 14: key 70 again, not marked\n"
         "  line 15: exercise 17 has no key 99\n"
         "  line 16 is no line of a sheet: hello, world\n"
         "  key 48: no line\n",
         ["Cy", "17", "linear", "19", "20", "9", "10", "13", "13", "marked", None], 0, ""),
        ("no first line", "48: 9\n70: 5\n", [],
         "headless.txt: not marked: not a sheet: no line \"exercise N METHOD\" first\n",
         ["", "", "", "", "", "", "", "", "", "not a sheet: no line \"exercise N METHOD\" first", ""],
         1, "hashprobe-mark: headless.txt is not marked: not a sheet: no line \"exercise N "
            "METHOD\" first.\n"),
        ("no first line, with the exercise and the method given", "48: 9\n70: 5\n",
         ["--exercise", "17", "--method", "linear"],
         "headless.txt: exercise 17, linear: 2 of 20 slots, 2 of 10 keys, no table\n"
         "  key 20: no line\n  key 44: no line\n  key 51: no line\n  key 77: no line\n"
         "  key 38: no line\n  key 2: no line\n  key 97: no line\n  key 6: no line\n"
         "  table: no line\n",
         ["", "17", "linear", "2", "20", "2", "10", "0", "13", "marked", None], 0, ""),
        ("another exercise than the one given",
         changed(linear, ("\nexercise 17 linear", "\nexercise 18 linear")),
         ["--exercise=17"], "other.txt (answer key): not marked: for exercise 18, not 17\n",
         ["answer key", "17", "linear", "", "", "", "", "", "", "for exercise 18, not 17", ""], 1,
         "hashprobe-mark: other.txt is not marked: for exercise 18, not 17.\n"),
        ("another method than the one given", linear, ["--method", "quadratic"],
         "method.txt (answer key): not marked: for linear probing, not quadratic\n", None, 1,
         "hashprobe-mark: method.txt is not marked: for linear probing, not quadratic.\n"),
        ("a key that quadratic probing cannot place, without its none",
         changed(quadratic, ("6: 6 7 10 2 9 5 3 none", "6: 6 7 10 2 9 5 3")), [],
         "quadratic.txt (answer key): exercise 17, quadratic: 22 of 22 slots, 9 of 10\n"
         "    keys, table 13 of 13\n"
         "  key 6: none is missing after attempt 6: key 6 cannot be placed by quadratic\n"
         "    probing: it reaches only slots 6, 7, 10, 2, 9, 5 and 3, all taken\n",
         None, 0, ""),
        ("a key that quadratic probing cannot place, given a slot after its attempts",
         changed(quadratic, ("6: 6 7 10 2 9 5 3 none", "6: 6 7 10 2 9 5 3 4")), [],
         "placed.txt (answer key): exercise 17, quadratic: 22 of 22 slots, 9 of 10 keys,\n"
         "    table 13 of 13\n"
         "  key 6: 4, not none, after attempt 6: key 6 cannot be placed by quadratic\n"
         "    probing: it reaches only slots 6, 7, 10, 2, 9, 5 and 3, all taken\n",
         None, 0, ""),
        ("a table too long, and wrong", changed(linear, ("48 6 - 51", "48 6 51 - 1")), [],
         "table.txt (answer key): exercise 17, linear: 20 of 20 slots, 10 of 10 keys,\n"
         "    table 11 of 13\n"
         "  table: slots 11, 12 are not right\n"
         "  table: 14 slots written, not 13\n", None, 0, ""),
        ("a byte-order mark and CRLF line ends", b"\xef\xbb\xbf" + linear.replace("\n", "\r\n").encode(),
         [], "crlf.txt (answer key): exercise 17, linear: 20 of 20 slots, 10 of 10 keys,\n"
             "    table 13 of 13\n", None, 0, ""),
        ("lone CR line ends and a Ctrl-Z", linear.replace("\n", "\r").encode() + b"\x1ajunk",
         [], "cr.txt (answer key): exercise 17, linear: 20 of 20 slots, 10 of 10 keys, table\n"
             "    13 of 13\n", None, 0, ""),
        ("UTF-16", b"\xff\xfe" + linear.encode("utf-16-le"), [],
         "utf16.txt: not marked: not a sheet: UTF-16 (little-endian) text; save it as\n"
         "    UTF-8 or ANSI text\n", None, 1,
         "hashprobe-mark: utf16.txt is not marked: not a sheet: UTF-16 (little-endian) text; "
         "save it as UTF-8 or ANSI text.\n"),
        ("a binary file", b"exercise 17 linear\n48: 9\x00\x01\x02\n", [],
         "binary.txt: not marked: not a sheet: it holds a NUL byte, as no text does\n",
         ["", "17", "linear", "", "", "", "", "", "", "not a sheet: it holds a NUL byte, as no text "
          "does", ""], 1,
         "hashprobe-mark: binary.txt is not marked: not a sheet: it holds a NUL byte, as no text "
         "does.\n"),
        ("a student that acts and a formula",
         changed(linear, ("student: answer key",
                          "student: =HYPERLINK(\"x\"), \"Bo\" \x1b[2J\u202e end # a note"))
         .encode(), [],
         "hostile.txt (=HYPERLINK(\"x\"), \"Bo\" \\x1B[2J\\xE2\\x80\\xAE end): exercise 17,\n"
         "    linear: 20 of 20 slots, 10 of 10 keys, table 13 of 13\n",
         ["'=HYPERLINK(\"x\"), \"Bo\" \\x1B[2J\\xE2\\x80\\xAE end", "17", "linear", "20", "20", "10",
          "10", "13", "13", "marked", ""], 0, ""),
    ]
    names = ["perfect.txt", "slips.txt", "lines.txt", "headless.txt", "headless.txt", "other.txt",
             "method.txt", "quadratic.txt", "placed.txt", "table.txt", "crlf.txt", "cr.txt",
             "utf16.txt", "binary.txt", "hostile.txt"]
    failed = 0
    for (name, sheet, arguments, report, row, status, error), file in zip(cases, names):
        try:
            write(file, sheet)
            got = run(mark, arguments + [file])
            if (got[0], plain(got[2]).decode("utf-8", "replace")) != (status, error):
                raise Failure("status %d, standard error %r" % (got[0], got[2]))
            out = plain(got[1]).decode("utf-8", "replace")
            if not out.startswith(report) or "\nclass: 1 sheet, " not in out:
                raise Failure("the report is\n%s" % out)
            if any(len(line) > 79 for line in report.split("\n")):
                raise Failure("a line of the report is wider than 79 columns")
            csv_status, csv_out, _ = run(mark, ["--csv"] + arguments + [file])
            if not csv_out.endswith(b"\r\n") or csv_status != status:
                raise Failure("the CSV's status %d, or its end %r" % (csv_status, csv_out[-10:]))
            rows = list(csv.reader(io.StringIO(csv_out.decode(), newline="")))
            if rows[0] != CSV_COLUMNS or len(rows) != 2 or rows[1][0] != file:
                raise Failure("the CSV is %r" % rows)
            if row is not None and [None if want is None else got for want, got in
                                    zip(row, rows[1][1:])] != row:
                raise Failure("the CSV row is %r, wanted %r" % (rows[1][1:], row))
            print("ok:", name)
        except Failure as failure:
            failed += 1
            print("FAILED: %s: %s" % (name, failure))
    failed += check_class(run, plain, write, mark, linear)
    failed += check_what_is_no_sheet(run, plain, write, mark, emulator, folder)
    failed += check_command_line(run, plain, mark)
    shutil.rmtree(folder, ignore_errors=True)
    total = len(cases) + 3
    print("%d passed, %d failed" % (total - failed, failed))
    return 1 if failed else 0


def check_class(run, plain, write, mark, linear):
    """The class: three sheets, one not marked, in the order given, and the
    class's summary after them."""
    write("a.txt", linear)
    write("b.txt", linear.replace("\n70: 5\n", "\n70: 6\n").replace("38: 12 0 1", "38: 12 0 2"))
    status, out, err = run(mark, ["a.txt", "gone.txt", "b.txt"])
    out = plain(out).decode()
    wanted = ("a.txt (answer key): exercise 17, linear: 20 of 20 slots, 10 of 10 keys, table\n"
              "    13 of 13\n"
              "gone.txt: not marked: cannot open: No such file or directory\n"
              "b.txt (answer key): exercise 17, linear: 18 of 20 slots, 8 of 10 keys, table 13\n"
              "    of 13\n"
              "  key 70, attempt 0: 6, not 5: one slot off; attempt 0 probes (5 + 0) % 13\n"
              "  key 38, attempt 2: 2, not 1: one slot off; attempt 2 probes (12 + 2) % 13\n"
              "\n"
              "class: 3 sheets, 2 marked\n"
              "  slots right: mean 19.0 of 20, from 18 to 20\n"
              "  mistakes, with the sheets that made them:\n"
              "    one slot off: 1\n"
              "  keys most often wrong: 70 (1 sheet), 38 (1 sheet)\n")
    if status != 1 or out != wanted or b"cannot open gone.txt" not in err:
        print("FAILED: a class of three sheets: %d %r\n%s" % (status, err, out))
        return 1
    print("ok: a class of three sheets")
    return 0


def check_what_is_no_sheet(run, plain, write, mark, emulator, folder):
    """A folder, a missing file, 10 MB of noise and a file of noise after an
    exercise's line: each gets its row, and memory stays small."""
    import random  # pylint: disable=import-outside-toplevel
    noise = random.Random(1)
    data = bytes(noise.choice(b"abc 0123456789:,#\n\t-") for _ in range(10_000_000))
    write("noise.txt", data)
    write("headed.txt", b"exercise 17 linear\n" + data)
    os.mkdir(os.path.join(folder, "a folder"))
    status, out, err = run(mark, ["--csv", "a folder", "missing.txt", "noise.txt", "headed.txt"])
    rows = list(csv.reader(io.StringIO(out.decode(), newline="")))
    statuses = [r[10] for r in rows[1:]]
    wanted = ["cannot open: it is a folder", "cannot open: No such file or directory",
              "not a sheet: no line \"exercise N METHOD\" first", "marked"]
    problems = []
    if status != 1 or statuses != wanted:
        problems.append("status %d, rows %r" % (status, statuses))
    if len(rows[4][11]) > 20000 or not rows[4][11].endswith(" more"):
        problems.append("the noise's feedback is %d bytes" % len(rows[4][11]))
    if len(plain(err).split(b"\n")) != 4:
        problems.append("standard error is %r" % err)
    if not emulator and os.path.exists("/usr/bin/time"):
        # Against one small sheet, not a fixed figure: a build with
        # sanitizers starts several MiB higher, but grows no more.
        write("small.txt", b"exercise 17 linear\n48: 9\n")
        peaks = []
        for sheets in (["small.txt"], ["noise.txt"], ["headed.txt"] * 10):
            report = subprocess.run(["/usr/bin/time", "-f", "%M", mark] + sheets, cwd=folder,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.PIPE, check=False)
            peaks.append(int(report.stderr.split()[-1]))
        if max(peaks[1:]) > peaks[0] + 1024:
            problems.append("the peak memory was %d KiB for a small sheet, %d KiB for 10 MB "
                            "of noise, %d KiB for ten sheets of it" % tuple(peaks))
    if problems:
        print("FAILED: what is no sheet: " + "; ".join(problems))
        return 1
    print("ok: what is no sheet, in bounded memory")
    return 0


def check_command_line(run, plain, mark):
    """No sheet, an unknown option, --help and --version."""
    problems = []
    status, out, err = run(mark, [])
    err = plain(err)
    if status != 2 or out or not err.startswith(b"hashprobe-mark: no sheet given\nUsage: "
                                               b"hashprobe-mark [--csv] [--exercise N] "
                                               b"[--method M] [-o FILE] SHEET...\n"):
        problems.append("no sheet: %d %r" % (status, err[:120]))
    status, out, err = run(mark, ["--cvs", "a.txt"])
    if status != 2 or not plain(err).startswith(b"hashprobe-mark: unknown option --cvs\n"):
        problems.append("an unknown option: %d %r" % (status, err[:80]))
    status, out, err = run(mark, ["--help"])
    if status != 0 or not plain(out).startswith(b"Usage: hashprobe-mark ") or err:
        problems.append("--help: %d %r" % (status, out[:80]))
    if any(len(line) > 79 for line in plain(out).decode().split("\n")):
        problems.append("--help is wider than 79 columns")
    status, out, err = run(mark, ["--version"])
    if status != 0 or not plain(out).startswith(b"hashprobe-mark ") or err:
        problems.append("--version: %d %r" % (status, out))
    if problems:
        print("FAILED: the command line: " + "; ".join(problems))
        return 1
    print("ok: the command line")
    return 0


if __name__ == "__main__":
    sys.exit(main())

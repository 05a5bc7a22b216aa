"""The tools of hashprobe-mark's whole-program tests (mark_test.py and
mark_reading_test.py): the programs run in a folder of the run's own, sheets
made from the answer keys that hashprobe-trace writes, and a case checked
against its report, its CSV row (read back by Python's csv module), its
standard error and its status.

A Windows program (one whose name ends in .exe) writes the report's line
breaks as \\r\\n, as text mode does; the CSV's are \\r\\n everywhere.
"""

import csv
import io
import os
import shutil
import subprocess
import tempfile

CSV_COLUMNS = ["file", "student", "exercise", "variant", "method", "slots_right", "slots",
               "keys_right", "keys", "table_right", "table_slots", "score", "max_score",
               "percent", "status", "feedback"]
# The grade's columns, which a case's row leaves out: grade_test.py checks them.
GRADE_COLUMNS = slice(CSV_COLUMNS.index("score"), CSV_COLUMNS.index("status"))
STATUS = CSV_COLUMNS.index("status")
FEEDBACK = CSV_COLUMNS.index("feedback")


class Failure(Exception):
    pass


class Marker:
    """hashprobe-mark and hashprobe-trace, run in a folder of their own."""

    def __init__(self, mark, trace, emulator):
        self.mark, self.trace, self.emulator = mark, trace, emulator
        self.windows = mark.endswith(".exe")
        self.folder = tempfile.mkdtemp(prefix="hashprobe_mark_%d_" % os.getpid())
        self.linear = self.key_of(17, "linear")
        self.quadratic = self.key_of(17, "quadratic")

    def close(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def run(self, program, arguments):
        done = subprocess.run(self.emulator + [program] + arguments, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=120, check=False, cwd=self.folder)
        return done.returncode, done.stdout, done.stderr

    def plain(self, text):
        return text.replace(b"\r\n", b"\n") if self.windows else text

    def key_of(self, exercise, method):
        status, out, _ = self.run(self.trace, ["--answer-key", "--exercise", str(exercise),
                                               "--method", method])
        assert status == 0
        return self.plain(out).decode()

    def write(self, name, text):
        with open(os.path.join(self.folder, name), "wb") as file:
            file.write(text if isinstance(text, bytes) else text.encode())
        return name

    def csv_rows(self, arguments):
        status, out, _ = self.run(self.mark, ["--csv"] + arguments)
        return status, out, list(csv.reader(io.StringIO(out.decode(), newline="")))

    def check(self, case):
        """A case: (name, file, sheet, arguments, the report's start, the CSV
        row after its file but for the grade's columns (None: not checked,
        and so each field that is None), status, standard error). Raises
        Failure."""
        _, file, sheet, arguments, report, row, status, error = case
        self.write(file, sheet)
        got = self.run(self.mark, arguments + [file])
        if (got[0], self.plain(got[2]).decode("utf-8", "replace")) != (status, error):
            raise Failure("status %d, standard error %r" % (got[0], got[2]))
        out = self.plain(got[1]).decode("utf-8", "replace")
        if not out.startswith(report) or "\nclass: 1 sheet, " not in out:
            raise Failure("the report is\n%s" % out)
        # Every line within 79 columns, but one that shows a name as it is.
        names = [file] + ([row[0]] if row and row[0] else [])
        if any(len(line) > 79 and not any(name in line for name in names)
               for line in report.split("\n")):
            raise Failure("a line of the report is wider than 79 columns")
        csv_status, csv_out, rows = self.csv_rows(arguments + [file])
        if not csv_out.endswith(b"\r\n") or csv_status != status:
            raise Failure("the CSV's status %d, or its end %r" % (csv_status, csv_out[-10:]))
        if rows[0] != CSV_COLUMNS or len(rows) != 2 or rows[1][0] != file:
            raise Failure("the CSV is %r" % rows)
        got_row = rows[1][:GRADE_COLUMNS.start] + rows[1][GRADE_COLUMNS.stop:]
        if row is not None and [None if want is None else got for want, got in
                                zip(row, got_row[1:])] != row:
            raise Failure("the CSV row is %r, wanted %r" % (got_row[1:], row))


def changed(text, *pairs):
    """`text` with each (old, new) pair's first old made new."""
    for old, new in pairs:
        assert old in text, old
        text = text.replace(old, new, 1)
    return text


def run_checks(checks):
    """Runs each check, a function that returns a list of problems, and
    says it by its name; returns how many found problems."""
    failed = 0
    for name, check in checks:
        problems = check()
        if problems:
            failed += 1
            print("FAILED: %s: %s" % (name, "; ".join(problems)))
        else:
            print("ok:", name)
    return failed


def run_all(marker, cases, checks):
    """Checks each case, then runs each check (see run_checks); removes the
    marker's folder, and returns the status of the test."""
    failed = 0
    for case in cases:
        try:
            marker.check(case)
            print("ok:", case[0])
        except Failure as failure:
            failed += 1
            print("FAILED: %s: %s" % (case[0], failure))
    failed += run_checks(checks)
    marker.close()
    print("%d passed, %d failed" % (len(cases) + len(checks) - failed, failed))
    return 1 if failed else 0

#!/usr/bin/env python3
"""Reads the files that gradebooks import as their importers read them, for
the tests of hashprobe-mark's outputs: Moodle's grade import (CSV), Canvas's
gradebook import (CSV), Blackboard's offline grade upload (CSV) and
Gradescope's autograder result (results.json).

Each reader takes the bytes a program wrote and returns the grades that the
gradebook would take, as plain data (every number a float), or raises
Refused, whose message says in a line what that importer would refuse or
misread and what it wants. The comment over each reader says which of the
gradebook's documented behaviour it holds to, and where it had to choose.

Usage: gradebooks.py --self-test
"""

import json
import re
import sys
from decimal import ROUND_HALF_UP, Decimal


class Refused(Exception):
    """A file that a gradebook's importer would refuse or misread."""


# *** CSV, as the three importers read it ***

# A grade as a person writes one and every importer reads alike: digits, and
# a point with digits after it. A comma for the point, an exponent or a sign
# is read differently by one importer or another, and hashprobe-mark writes
# none of them.
GRADE = re.compile(r"[0-9]+(\.[0-9]+)?")


def csv_rows(data, form):
    """The rows of an RFC 4180 file, each a list of (text, quoted) pairs.

    UTF-8, with or without a byte-order mark; every line ended by CRLF, or
    every one by LF, the last one's end optional: Ruby's CSV, Canvas's, takes
    its line end from the first line and refuses a line that ends otherwise.
    Quoting is read as strictly as Ruby's CSV reads it: a quote inside a
    field that is not quoted, text after a closing quote and a quote never
    closed are refused, where PHP's (Moodle's) would read on. Chosen here: a
    lone CR, old Mac's line end, which not every importer takes, is refused.
    """
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        raise Refused("%s: byte %d is not UTF-8; the file must be UTF-8"
                      % (form, error.start)) from None
    text = text[1:] if text.startswith("\ufeff") else text
    if not text:
        raise Refused("%s: the file is empty; it must start with a header row" % form)
    rows, row, place, line_ends = [], [], 0, set()
    while place < len(text) or row:
        where = "%s: row %d" % (form, len(rows) + 1)
        if text.startswith('"', place):
            close = place + 1
            while True:
                close = text.find('"', close)
                if close < 0:
                    raise Refused("%s: a quoted field is never closed; close it with \"" % where)
                if not text.startswith('""', close):
                    break
                close += 2
            row.append((text[place + 1:close].replace('""', '"'), True))
            place = close + 1
        else:
            end = place
            while end < len(text) and text[end] not in ",\r\n":
                end += 1
            if '"' in text[place:end]:
                raise Refused('%s: a double quote inside a field not in quotes; quote the field'
                              ' and double the quote' % where)
            row.append((text[place:end], False))
            place = end
        if text.startswith(",", place):
            place += 1
            continue
        if place < len(text):
            line_end = "\r\n" if text.startswith("\r\n", place) else text[place]
            if line_end not in ("\r\n", "\n"):
                what = "a carriage return alone" if line_end == "\r" else "text"
                raise Refused("%s: %s after a field; a comma or a line end is wanted"
                              % (where, what))
            line_ends.add(line_end)
            place += len(line_end)
        rows.append(row)
        row = []
    if len(line_ends) > 1:
        raise Refused("%s: some lines end in CRLF and some in LF; one line end is wanted" % form)
    for number, fields in enumerate(rows[1:], 2):
        if len(fields) != len(rows[0]):
            raise Refused("%s: row %d has %d field%s and the header %d; every row wants as"
                          " many as the header" % (form, number, len(fields),
                                                   "" if len(fields) == 1 else "s", len(rows[0])))
    return rows


def csv_table(data, form):
    """The rows of a CSV file as lists of texts, the header first."""
    return [[text for text, _ in row] for row in csv_rows(data, form)]


def grade(text, where, blank=False, what="the grade"):
    """The grade a cell holds, or None for a blank one where blank is allowed."""
    if blank and text == "":
        return None
    if not GRADE.fullmatch(text):
        raise Refused("%s: %s is %r, not a number; a number such as 8.13 is wanted"
                      % (where, what, text))
    return float(text)


def once(identifier, seen, where, each="row"):
    """Refuses an identifier given a second time, whose first grade would be lost."""
    if identifier in seen:
        raise Refused("%s: %r is given twice; one %s for each is wanted"
                      % (where, identifier, each))


# *** The readers ***

# Moodle's grade import, "CSV file": the first row names the columns, and the
# teacher maps one column to the user's identifier (the user id, username,
# ID number or e-mail address), one to the grade item and one to its
# feedback. A row whose identifier Moodle knows no user by aborts the whole
# import, and a row with a blank identifier can give its grade to the user of
# the row before; both are refused. Moodle takes no grade from a blank cell;
# since hashprobe-mark writes only rows that have a grade, a blank one is
# refused as no number. The identifier column is the caller's to name, as the mapping
# is the teacher's; `grade` and `feedback` are hashprobe-mark's own names.
# Chosen here: an identifier is matched exactly, and one given twice, whose
# earlier grade Moodle would overwrite, is refused.
def read_moodle(data, identifier, roster=None):
    """{identifier: (grade, feedback, or None without that column)}."""
    rows = csv_table(data, "Moodle")
    header = rows[0]
    for wanted in (identifier, "grade"):
        if wanted not in header:
            raise Refused("Moodle: the header has no column %r; a column %r is wanted, for"
                          " Moodle to map" % (wanted, wanted))
    who, mark = header.index(identifier), header.index("grade")
    remark = header.index("feedback") if "feedback" in header else None
    grades = {}
    for number, row in enumerate(rows[1:], 2):
        where = "Moodle: row %d" % number
        if not row[who].strip():
            raise Refused("%s: the identifier is blank; Moodle may give this grade to the user"
                          " of the row before, so every row wants an identifier" % where)
        if roster is not None and row[who] not in roster:
            raise Refused("%s: no user %r in the roster; Moodle would abort the whole import"
                          " on it" % (where, row[who]))
        once(row[who], grades, where)
        grades[row[who]] = (grade(row[mark], where), None if remark is None else row[remark])
    return grades


CANVAS_COLUMNS = ["Student", "ID", "SIS User ID", "SIS Login ID", "Section"]


# Canvas's gradebook import takes a file in the layout of its own export:
# the columns Student, ID, SIS User ID, SIS Login ID and Section, in that
# order, then one column for each assignment, named as the assignment; the
# second row is the export's "Points Possible" row, the words in the Student
# cell (the export puts blanks before them) and the other four blank, which
# gives the points of a new assignment. A student is found by ID. A blank
# grade cell is no grade for that student. Chosen here: an ID not in the
# roster given (Canvas would take no grade from the row) and a blank ID are
# refused, and so is a Points Possible cell that is no number (the export's
# read-only totals among them, which hashprobe-mark does not write).
def read_canvas(data, roster=None):
    """{"points_possible": {assignment: points},
    "grades": {ID: {assignment: grade, or None for a blank cell}}}."""
    rows = csv_table(data, "Canvas")
    header = rows[0]
    if header[:len(CANVAS_COLUMNS)] != CANVAS_COLUMNS:
        raise Refused("Canvas: the first columns are %s; Canvas's import wants %s, in that"
                      " order" % (", ".join(header[:5]), ", ".join(CANVAS_COLUMNS)))
    assignments = header[len(CANVAS_COLUMNS):]
    if not assignments:
        raise Refused("Canvas: no assignment column after Section; one is wanted")
    if (len(rows) < 2 or rows[1][0].lstrip(" ") != "Points Possible"
            or any(rows[1][1:len(CANVAS_COLUMNS)])):
        raise Refused("Canvas: row 2 is not the Points Possible row; the export's row, with"
                      " Points Possible in the Student cell and the next four blank, is wanted")
    points, grades = {}, {}
    for column, name in enumerate(assignments, len(CANVAS_COLUMNS)):
        once(name, points, "Canvas: the header", each="column")
        points[name] = grade(rows[1][column], "Canvas: row 2",
                             what="the Points Possible of %r" % name)
    for number, row in enumerate(rows[2:], 3):
        where = "Canvas: row %d" % number
        if not row[1]:
            raise Refused("%s: the ID is blank; Canvas finds a student by ID" % where)
        if roster is not None and row[1] not in roster:
            raise Refused("%s: no student with ID %r in the roster; Canvas would leave the"
                          " row out" % (where, row[1]))
        once(row[1], grades, where)
        grades[row[1]] = {name: grade(row[column], where, blank=True)
                          for column, name in enumerate(assignments, len(CANVAS_COLUMNS))}
    return {"points_possible": points, "grades": grades}


# The columns of Blackboard's download that its upload reads no grade from.
BLACKBOARD_STUDENT_COLUMNS = {"Last Name", "First Name", "Student ID", "Last Access",
                              "Availability"}
BLACKBOARD_ASSIGNMENT = re.compile(r".*\S \|[0-9]+")


# Blackboard Learn's offline grade upload, comma-delimited: the header row
# holds Username, by which a student is found, and every grade column is
# named with its Grade Center ID after a blank and a bar ("Hashing |4711"),
# by which its column is found; a column with no ID becomes a new column, so
# it is refused. Every field, the header's too, is enclosed in double quotes,
# as the upload wants of a comma-delimited file. The student columns of its
# download are read and left. Chosen here: a blank grade is taken as none,
# and a blank or twice-given Username is refused.
def read_blackboard(data):
    """{username: {"NAME |ID": grade, or None for a blank cell}}."""
    rows = csv_rows(data, "Blackboard")
    for number, row in enumerate(rows, 1):
        for column, (text, quoted) in enumerate(row, 1):
            if not quoted:
                raise Refused("Blackboard: row %d, field %d (%r) is not in double quotes;"
                              " the upload wants every field in them" % (number, column, text))
    header = [text for text, _ in rows[0]]
    if "Username" not in header:
        raise Refused("Blackboard: the header has no column Username; Blackboard finds a"
                      " student by it")
    who = header.index("Username")
    columns = {}
    for column, name in enumerate(header):
        if column == who or name in BLACKBOARD_STUDENT_COLUMNS:
            continue
        if not BLACKBOARD_ASSIGNMENT.fullmatch(name):
            raise Refused("Blackboard: the column %r has no ' |ID' at its end; Blackboard"
                          " would make it a new column, not fill the one meant" % name)
        columns[column] = name
    if not columns:
        raise Refused("Blackboard: no grade column; one named \"NAME |ID\" is wanted")
    grades = {}
    for number, row in enumerate(rows[1:], 2):
        where = "Blackboard: row %d" % number
        username = row[who][0]
        if not username:
            raise Refused("%s: the Username is blank; Blackboard finds a student by it" % where)
        once(username, grades, where)
        grades[username] = {name: grade(row[column][0], where, blank=True)
                            for column, name in columns.items()}
    return grades


VISIBILITY = frozenset(["hidden", "after_due_date", "after_published", "visible"])
FORMAT = frozenset(["text", "html", "simple_format", "md", "ansi"])
# The keys that Gradescope's autograder documents for results.json, each with
# its JSON kind or the words it may be.
GRADESCOPE_RESULT = {"score": "a number", "tests": "a list", "output": "a string",
                     "execution_time": "a number", "visibility": VISIBILITY,
                     "stdout_visibility": VISIBILITY, "output_format": FORMAT,
                     "test_output_format": FORMAT, "test_name_format": FORMAT,
                     "extra_data": "an object", "leaderboard": "a list"}
GRADESCOPE_TEST = {"name": "a string", "score": "a number", "max_score": "a number",
                   "output": "a string", "status": frozenset(["passed", "failed"]),
                   "number": "a string", "visibility": VISIBILITY, "name_format": FORMAT,
                   "output_format": FORMAT, "tags": "a list", "extra_data": "an object"}
# true and false before the numbers, as Python's bool is a kind of int.
JSON_KINDS = [(bool, "true or false"), ((int, Decimal), "a number"), (str, "a string"),
              (list, "a list"), (dict, "an object"), (type(None), "null")]


def json_kind(value):
    return next(name for kind, name in JSON_KINDS if isinstance(value, kind))


def check_keys(value, kinds, required, where):
    """Holds a JSON object to its documented keys, their kinds and the required ones."""
    if json_kind(value) != "an object":
        raise Refused("%s is %s; an object is wanted" % (where, json_kind(value)))
    for key in required:
        if key not in value:
            raise Refused("%s has no %r; it is wanted" % (where, key))
    for key, item in value.items():
        kind = kinds.get(key)
        if kind is None:
            raise Refused("%s has the key %r, which Gradescope does not know" % (where, key))
        if isinstance(kind, frozenset):
            if json_kind(item) != "a string" or item not in kind:
                said = json.dumps(item) if isinstance(item, str) else json_kind(item)
                raise Refused("%s: %r is %s; one of %s is wanted"
                              % (where, key, said, ", ".join(sorted(kind))))
        elif json_kind(item) != kind:
            raise Refused("%s: %r is %s; %s is wanted" % (where, key, json_kind(item), kind))


def cents(number):
    return Decimal(number).quantize(Decimal("0.01"), ROUND_HALF_UP)


def not_a_number(word):
    raise Refused("Gradescope: %s is not a number in JSON; a number such as 8.13 is wanted"
                  % word)


# Gradescope's autograder reads results.json: an object whose "score" (a
# number) is the submission's score, and whose "tests" is a list of objects,
# each with "name", "score", "max_score" and "output" (hashprobe-mark's
# feedback) among the keys documented for a test; "score" overrides the sum
# of the tests, so the tests must sum to it to the cent, or the student reads
# a breakdown that does not add up. Chosen here: a key it does not document
# (a misspelt one, which it would pass over) is refused, and so are NaN and
# Infinity, which are no JSON, and a byte-order mark, which JSON forbids.
def read_gradescope(data):
    """{"score": number, "tests": [{"name", "score", "max_score", "output"}]}."""
    try:
        result = json.loads(data.decode("utf-8"), parse_float=Decimal,
                            parse_constant=not_a_number)
    except UnicodeDecodeError as error:
        raise Refused("Gradescope: byte %d is not UTF-8; the file must be UTF-8"
                      % error.start) from None
    except ValueError as error:
        raise Refused("Gradescope: results.json is not JSON: %s" % error) from None
    check_keys(result, GRADESCOPE_RESULT, ["score", "tests"], "Gradescope: the result")
    for number, test in enumerate(result["tests"], 1):
        check_keys(test, GRADESCOPE_TEST, ["name", "score", "max_score", "output"],
                   "Gradescope: test %d" % number)
    total = sum(Decimal(test["score"]) for test in result["tests"])
    if cents(total) != cents(result["score"]):
        raise Refused("Gradescope: the tests' scores sum to %s, not to the score %s; they"
                      " must sum to it" % (total, result["score"]))
    return {"score": float(result["score"]),
            "tests": [{key: float(test[key]) if key.endswith("score") else test[key]
                       for key in ("name", "score", "max_score", "output")}
                      for test in result["tests"]]}


if __name__ == "__main__":
    if sys.argv[1:] != ["--self-test"]:
        sys.exit("gradebooks.py: usage: gradebooks.py --self-test; the readers are for tests"
                 " to import")
    import gradebooks_test  # beside this file, and importing it in turn

    sys.exit(gradebooks_test.main())

#!/usr/bin/env python3
"""The self-test of gradebooks.py's readers: for each gradebook a right file,
written here by hand, read to the grades it holds, in each of the encodings
and line ends its importer takes; and a table of wrong files, each of which
its reader must refuse with the reason named.

Usage: gradebooks_test.py (or gradebooks.py --self-test); the status is 1
when any case fails.
"""

import os
import sys
from functools import partial

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gradebooks  # noqa: E402 (found beside this file, wherever it is run from)
from gradebooks import Refused  # noqa: E402

MOODLE = (b"email,grade,feedback\r\n"
          b"ada@example.edu,10.00,\r\n"
          b'ben@example.edu,8.13,"key 77, attempt 1: 13, not 0; table: ""-"" in slot 3"\r\n'
          b'"cy,@example.edu",0,"two\nlines, Zo\xc3\xab"\r\n')
MOODLE_GRADES = {"ada@example.edu": (10.0, ""),
                 "ben@example.edu": (8.13, 'key 77, attempt 1: 13, not 0; table: "-" in slot 3'),
                 "cy,@example.edu": (0.0, "two\nlines, Zo\u00eb")}
MOODLE_ROSTER = {"ada@example.edu", "ben@example.edu", "cy,@example.edu", "dee@example.edu"}

CANVAS = (b"Student,ID,SIS User ID,SIS Login ID,Section,Hashing 17\r\n"
          b"    Points Possible,,,,,10.00\r\n"
          b'"Lovelace, Ada",101,A1,ada@example.edu,Data structures,10.00\r\n'
          b'"Babbage, Ben",102,,ben@example.edu,Data structures,8.13\r\n'
          b"Cy,103,C3,cy@example.edu,,\r\n")
CANVAS_GRADES = {"points_possible": {"Hashing 17": 10.0},
                 "grades": {"101": {"Hashing 17": 10.0}, "102": {"Hashing 17": 8.13},
                            "103": {"Hashing 17": None}}}
CANVAS_ROSTER = {"101", "102", "103", "104"}

BLACKBOARD = (b'"Username","Hashing 17 |4711"\r\n'
              b'"ada","10.00"\r\n'
              b'"ben","8.13"\r\n'
              b'"cy",""\r\n')
BLACKBOARD_GRADES = {"ada": {"Hashing 17 |4711": 10.0}, "ben": {"Hashing 17 |4711": 8.13},
                     "cy": {"Hashing 17 |4711": None}}
# Blackboard's own download, its student columns read and left.
BLACKBOARD_DOWNLOAD = (b'"Last Name","First Name","Username","Student ID","Last Access",'
                       b'"Availability","Hashing 17 |4711"\n'
                       b'"Lovelace","Ada","ada","A1","2024-05-01","Yes","10.00"\n')

GRADESCOPE = (b'{"score": 8.13, "tests": [\n'
              b' {"name": "key 48", "score": 5, "max_score": 5, "output": ""},\n'
              b' {"name": "key 77", "score": 1.13, "max_score": 2.5,\n'
              b'  "output": "key 77, attempt 1: 13, not 0", "visibility": "visible"},\n'
              b' {"name": "table", "score": 2.0, "max_score": 2.5, "output": ""}]}\n')
GRADESCOPE_RESULT = {"score": 8.13, "tests": [
    {"name": "key 48", "score": 5.0, "max_score": 5.0, "output": ""},
    {"name": "key 77", "score": 1.13, "max_score": 2.5, "output": "key 77, attempt 1: 13, not 0"},
    {"name": "table", "score": 2.0, "max_score": 2.5, "output": ""}]}


def saved(data):
    """A CSV file as each editor or program may save it: as written (CRLF),
    with a byte-order mark, with LF line ends, and with no line end at the
    last."""
    lf = data.replace(b"\r\n", b"\n")
    return [data, b"\xef\xbb\xbf" + data, lf, lf.rstrip(b"\n")]


moodle = partial(gradebooks.read_moodle, identifier="email", roster=MOODLE_ROSTER)
canvas = partial(gradebooks.read_canvas, roster=CANVAS_ROSTER)
blackboard = gradebooks.read_blackboard
gradescope = gradebooks.read_gradescope

# what the file is, the reader, the file in each form it may be saved in,
# what the reader must return.
RIGHT = [("Moodle", moodle, saved(MOODLE), MOODLE_GRADES),
         ("Moodle without a roster", partial(gradebooks.read_moodle, identifier="email"),
          saved(MOODLE), MOODLE_GRADES),
         ("Moodle without a feedback column", moodle,
          saved(b"grade,email\r\n7.5,ada@example.edu\r\n"), {"ada@example.edu": (7.5, None)}),
         ("Canvas", canvas, saved(CANVAS), CANVAS_GRADES),
         ("Canvas without a roster", gradebooks.read_canvas, saved(CANVAS), CANVAS_GRADES),
         ("Blackboard", blackboard, saved(BLACKBOARD), BLACKBOARD_GRADES),
         ("Blackboard's download", blackboard, saved(BLACKBOARD_DOWNLOAD),
          {"ada": {"Hashing 17 |4711": 10.0}}),
         ("Gradescope", gradescope, [GRADESCOPE, GRADESCOPE.replace(b"\n", b"\r\n")],
          GRADESCOPE_RESULT),
         ("Gradescope, the tests' 8.125 to the cent 8.13", gradescope,
          [GRADESCOPE.replace(b"1.13", b"1.125")],
          dict(GRADESCOPE_RESULT, tests=[dict(test, score=1.125) if test["name"] == "key 77"
                                         else test for test in GRADESCOPE_RESULT["tests"]]))]

HEAD = b"email,grade,feedback\r\n"
CANVAS_HEAD = b"Student,ID,SIS User ID,SIS Login ID,Section,Hashing 17\r\n"
POINTS = b"    Points Possible,,,,,10.00\r\n"
TEST = b'{"name": "table", "score": 1, "max_score": 1, "output": ""}'


def one_test(old, new):
    """A result of one test, worth its score of 1, with old changed to new in the test."""
    return b'{"score": 1, "tests": [%s]}' % TEST.replace(old, new)


# what is wrong, the reader, the file, words its refusal must hold.
WRONG = [
    ("bytes that are not UTF-8", moodle, HEAD + b"b\xe9n@example.edu,8,\r\n", "not UTF-8"),
    ("UTF-16", moodle, HEAD.decode().encode("utf-16"), "not UTF-8"),
    ("an empty file", moodle, b"", "empty"),
    ("a quoted field never closed", moodle, HEAD + b'ada@example.edu,8,"key 77\r\n',
     "never closed"),
    ("a quote inside a field not in quotes", moodle, HEAD + b'ada@example.edu,8,key "77"\r\n',
     "double quote inside"),
    ("text after a closing quote", moodle, HEAD + b'ada@example.edu,8,"key" 77\r\n',
     "text after a field"),
    ("a lone CR for a line end", moodle, b"email,grade\rada@example.edu,8\r",
     "carriage return alone"),
    ("CRLF and LF in one file", moodle, HEAD + b"ada@example.edu,8,\n", "CRLF and some in LF"),
    ("a row longer than the header", moodle, HEAD + b"ada@example.edu,8,,\r\n",
     "row 2 has 4 fields and the header 3"),
    ("a blank line", moodle, HEAD + b"\r\nada@example.edu,8,\r\n", "row 2 has 1 field and"),
    ("Moodle: a blank identifier", moodle, HEAD + b"ada@example.edu,8,\r\n,7,\r\n",
     "row 3: the identifier is blank"),
    ("Moodle: an identifier of blanks", partial(gradebooks.read_moodle, identifier="email"),
     HEAD + b"  ,7,\r\n", "row 2: the identifier is blank"),
    ("Moodle: an identifier it does not know", moodle, HEAD + b"eve@example.edu,7,\r\n",
     "no user 'eve@example.edu' in the roster"),
    ("Moodle: an identifier with a blank after it", moodle, HEAD + b"dee@example.edu ,7,\r\n",
     "no user 'dee@example.edu ' in the roster"),
    ("Moodle: an identifier twice", moodle, HEAD + b"dee@example.edu,7,\r\ndee@example.edu,8,\r\n",
     "'dee@example.edu' is given twice"),
    ("Moodle: no identifier column", moodle, b"user,grade\r\nada@example.edu,7\r\n",
     "no column 'email'"),
    ("Moodle: no grade column", moodle, b"email,score\r\nada@example.edu,7\r\n",
     "no column 'grade'"),
    ("Moodle: a grade in words", moodle, HEAD + b"ada@example.edu,seven,\r\n",
     "the grade is 'seven', not a number"),
    ("Moodle: a blank grade", moodle, HEAD + b"ada@example.edu,,\r\n",
     "the grade is '', not a number"),
    ("Moodle: a comma for the point", moodle, HEAD + b'ada@example.edu,"8,13",\r\n',
     "the grade is '8,13', not a number"),
    ("Moodle: a grade with a sign", moodle, HEAD + b"ada@example.edu,-8,\r\n",
     "the grade is '-8', not a number"),
    ("Moodle: a grade with an exponent", moodle, HEAD + b"ada@example.edu,1e1,\r\n",
     "the grade is '1e1', not a number"),
    ("Canvas: ID before Student", canvas,
     b"ID,Student,SIS User ID,SIS Login ID,Section,Hashing 17\r\n" + POINTS,
     "the first columns are ID, Student"),
    ("Canvas: no Section column", canvas,
     b"Student,ID,SIS User ID,SIS Login ID,Hashing 17\r\n    Points Possible,,,,10.00\r\n",
     "the first columns are Student, ID, SIS User ID, SIS Login ID, Hashing 17"),
    ("Canvas: no assignment column", canvas,
     b"Student,ID,SIS User ID,SIS Login ID,Section\r\n    Points Possible,,,,\r\n",
     "no assignment column"),
    ("Canvas: no Points Possible row", canvas, CANVAS_HEAD + b"Cy,103,C3,cy@example.edu,,8\r\n",
     "row 2 is not the Points Possible row"),
    ("Canvas: only the header", canvas, CANVAS_HEAD, "row 2 is not the Points Possible row"),
    ("Canvas: Points Possible third", canvas,
     CANVAS_HEAD + b"Cy,103,C3,cy@example.edu,,8\r\n" + POINTS,
     "row 2 is not the Points Possible row"),
    ("Canvas: Points Possible with an ID", canvas,
     CANVAS_HEAD + b"    Points Possible,1,,,,10.00\r\n", "row 2 is not the Points Possible row"),
    ("Canvas: Points Possible no number", canvas,
     CANVAS_HEAD + b"    Points Possible,,,,,(read only)\r\n",
     "row 2: the Points Possible of 'Hashing 17' is '(read only)', not a number"),
    ("Canvas: Points Possible blank", canvas, CANVAS_HEAD + b"    Points Possible,,,,,\r\n",
     "row 2: the Points Possible of 'Hashing 17' is '', not a number"),
    ("Canvas: an assignment twice", canvas,
     b"Student,ID,SIS User ID,SIS Login ID,Section,Hashing,Hashing\r\n"
     b"    Points Possible,,,,,10,10\r\n", "'Hashing' is given twice; one column"),
    ("Canvas: an ID not in the roster", canvas, CANVAS_HEAD + POINTS + b"Eve,105,,,,8\r\n",
     "no student with ID '105' in the roster"),
    ("Canvas: a blank ID", canvas, CANVAS_HEAD + POINTS + b"Eve,,E5,eve@example.edu,,8\r\n",
     "row 3: the ID is blank"),
    ("Canvas: an ID twice", canvas, CANVAS_HEAD + POINTS + b"Cy,103,,,,8\r\nCy,103,,,,9\r\n",
     "row 4: '103' is given twice"),
    ("Canvas: a grade in words", canvas, CANVAS_HEAD + POINTS + b"Cy,103,,,,EX\r\n",
     "row 3: the grade is 'EX', not a number"),
    ("Blackboard: a grade not in quotes", blackboard,
     b'"Username","Hashing 17 |4711"\r\n"ada",10.00\r\n',
     "row 2, field 2 ('10.00') is not in double quotes"),
    ("Blackboard: a header not in quotes", blackboard,
     b'Username,"Hashing 17 |4711"\r\n"ada","10.00"\r\n',
     "row 1, field 1 ('Username') is not in double quotes"),
    ("Blackboard: a blank field not in quotes", blackboard,
     b'"Username","Hashing 17 |4711"\r\n"ada",\r\n', "row 2, field 2 ('') is not in double"),
    ("Blackboard: no Username column", blackboard,
     b'"User","Hashing 17 |4711"\r\n"ada","10.00"\r\n', "no column Username"),
    ("Blackboard: an assignment without its ID", blackboard,
     b'"Username","Hashing 17"\r\n"ada","10.00"\r\n', "the column 'Hashing 17' has no ' |ID'"),
    ("Blackboard: no blank before the bar", blackboard,
     b'"Username","Hashing 17|4711"\r\n"ada","10.00"\r\n', "'Hashing 17|4711' has no ' |ID'"),
    ("Blackboard: a bar with no ID", blackboard,
     b'"Username","Hashing 17 |"\r\n"ada","10.00"\r\n', "'Hashing 17 |' has no ' |ID'"),
    ("Blackboard: no grade column", blackboard, b'"Username","Last Name"\r\n"ada","L"\r\n',
     "no grade column"),
    ("Blackboard: a blank Username", blackboard,
     b'"Username","Hashing 17 |4711"\r\n"","10.00"\r\n', "row 2: the Username is blank"),
    ("Blackboard: a Username twice", blackboard,
     b'"Username","Hashing 17 |4711"\r\n"ada","10.00"\r\n"ada","9"\r\n',
     "row 3: 'ada' is given twice"),
    ("Blackboard: a grade in words", blackboard,
     b'"Username","Hashing 17 |4711"\r\n"ada","ten"\r\n', "the grade is 'ten', not a number"),
    ("Gradescope: not JSON", gradescope, b"score: 8.13\n", "is not JSON"),
    ("Gradescope: a byte-order mark", gradescope, b"\xef\xbb\xbf" + GRADESCOPE, "is not JSON"),
    ("Gradescope: not UTF-8", gradescope, b'{"score": 1, "tests": [], "output": "\xe9"}',
     "byte 37 is not UTF-8"),
    ("Gradescope: a list for the result", gradescope, b"[]", "the result is a list; an object"),
    ("Gradescope: no score", gradescope, b'{"tests": []}', "the result has no 'score'"),
    ("Gradescope: no tests", gradescope, b'{"score": 0}', "the result has no 'tests'"),
    ("Gradescope: the score a string", gradescope, b'{"score": "1", "tests": [%s]}' % TEST,
     "'score' is a string; a number is wanted"),
    ("Gradescope: the score true", gradescope, b'{"score": true, "tests": [%s]}' % TEST,
     "'score' is true or false; a number"),
    ("Gradescope: the score NaN", gradescope, b'{"score": NaN, "tests": []}',
     "NaN is not a number in JSON"),
    ("Gradescope: the tests an object", gradescope, b'{"score": 1, "tests": {}}',
     "'tests' is an object; a list is wanted"),
    ("Gradescope: a test that is a number", gradescope, b'{"score": 1, "tests": [1]}',
     "test 1 is a number; an object is wanted"),
    ("Gradescope: a test with no output", gradescope, one_test(b', "output": ""', b""),
     "test 1 has no 'output'"),
    ("Gradescope: a test with no max_score", gradescope, one_test(b', "max_score": 1', b""),
     "test 1 has no 'max_score'"),
    ("Gradescope: a test with no name", gradescope, one_test(b'"name": "table", ', b""),
     "test 1 has no 'name'"),
    ("Gradescope: a name that is a number", gradescope, one_test(b'"table"', b"17"),
     "test 1: 'name' is a number; a string is wanted"),
    ("Gradescope: output null", gradescope, one_test(b'"output": ""', b'"output": null'),
     "'output' is null; a string"),
    ("Gradescope: a misspelt key", gradescope, one_test(b"{", b'{"visiblity": "visible", '),
     "the key 'visiblity', which Gradescope does not know"),
    ("Gradescope: a visibility it does not know", gradescope,
     b'{"score": 1, "visibility": "public", "tests": [%s]}' % TEST,
     "'visibility' is \"public\"; one of after_due_date"),
    ("Gradescope: the tests a cent short", gradescope,
     GRADESCOPE.replace(b'"score": 1.13', b'"score": 1.12'),
     "the tests' scores sum to 8.12, not to the score 8.13"),
    ("Gradescope: the tests half a cent over, rounded half up", gradescope,
     GRADESCOPE.replace(b"8.13", b"8.12").replace(b"1.13", b"1.125"),
     "sum to 8.125, not to the score 8.12"),
]


def main():
    failures = []
    for what, reader, files, wanted in RIGHT:
        for form, data in enumerate(files, 1):
            try:
                got = reader(data)
            except Exception as refusal:  # a reader's own fault is this case's failure too
                got = "refused: %r" % refusal
            if got != wanted:
                failures.append("%s (form %d): read as %r, not %r" % (what, form, got, wanted))
    for what, reader, data, words in WRONG:
        try:
            failures.append("%s: read as %r, not refused" % (what, reader(data)))
        except Exception as refusal:  # a reader's own fault is this case's failure too
            if not isinstance(refusal, Refused) or words not in str(refusal):
                failures.append("%s: refused as %r, not for %r" % (what, refusal, words))
    for failure in failures:
        print(failure)
    print("gradebooks: %d right files, %d wrong ones; %s"
          % (len(RIGHT), len(WRONG),
             "%d failed" % len(failures) if failures else "all as the importers read them"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""A class set through the programs: a roster read as gradebooks export it,
a sheet for each student of their own variant, the draw pinned and
reworked by this test's own FNV-1a and SplitMix64, the sheets' file names,
assignments.csv, the page, and a roster or a folder that cannot be used,
said by its row's line and never by what the row holds.

Usage: class_set_test.py MARK TRACE [EMULATOR...]
"""

import csv
import io
import os
import re
import sys

from mark_tools import Marker, run_checks

MASK = (1 << 64) - 1


def drawn(set_name, identifier):
    """The variant that the set draws for the student: FNV-1a 64 over the
    set's name, a NUL and the identifier, as the seed of SplitMix64, whose
    first number below the last whole run of 999999 gives it."""
    seed = 0xCBF29CE484222325
    for byte in set_name.encode() + b"\0" + identifier.encode():
        seed = ((seed ^ byte) * 0x100000001B3) & MASK
    limit = (1 << 64) - (1 << 64) % 999999
    while True:
        seed = (seed + 0x9E3779B97F4A7C15) & MASK
        z = seed
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        z ^= z >> 31
        if z < limit:
            return 1 + z % 999999


# Never to change: a student's variant is theirs in every later version.
PINNED = [("week 5", "ada@example.edu", 931591), ("week 5", "ben@example.edu", 17723),
          ("quiz", "ada@example.edu", 439398), ("", "x", 768357)]

CLASS = ["s%02d@example.edu" % i for i in range(30)]


class ClassSet:
    def __init__(self, marker):
        self.m = marker
        self.runs = 0

    def path(self, *names):
        return os.path.join(self.m.folder, *names)

    def roster(self, text, encoding="utf-8"):
        self.runs += 1
        name = "roster%d.csv" % self.runs
        self.m.write(name, text.encode(encoding) if isinstance(text, str) else text)
        return name

    def run(self, roster, folder, *more, kind="--worksheet", set_name="week 5", like="17"):
        arguments = [kind, "--roster", roster, "--set", set_name, "--like", like,
                     "--method", "linear"] + list(more)
        if folder is not None:
            arguments += ["--out", folder]
        status, out, error = self.m.run(self.m.trace, arguments)
        return status, out, self.m.plain(error).decode()

    def assignments(self, folder):
        with open(self.path(folder, "assignments.csv"), newline="", encoding="utf-8") as file:
            return list(csv.reader(file))

    def sheet(self, folder, name):
        with open(self.path(folder, name + ".txt"), "rb") as file:
            return file.read().decode()


def keys_of(sheet):
    return tuple(int(line.split(":")[0]) for line in sheet.split("\n") if re.match(r"\d+:", line))


def check_class(c):
    """A class of 30: a sheet each, of a variant each with keys of its own,
    in the roster's order in assignments.csv, each answer key marked full."""
    problems = []
    roster = c.roster("\ufeffEmail address,First name,Last name\r\n" +
                      "".join("%s,Stu,Dent %d\r\n" % (s, i) for i, s in enumerate(CLASS)))
    status, _, error = c.run(roster, "sheets")
    if (status, error) != (0, ""):
        return ["the worksheets: status %d, %r" % (status, error)]
    rows = c.assignments("sheets")
    if rows[0] != ["student", "exercise", "variant", "method"] or \
            [r[0] for r in rows[1:]] != CLASS:
        problems.append("assignments.csv is %r" % rows[:3])
    variants = {s: int(r[2]) for s, r in zip(CLASS, rows[1:])}
    if any(variants[s] != drawn("week 5", s) for s in CLASS):
        problems.append("the variants are not the draw's")
    sheets = [c.sheet("sheets", s) for s in CLASS]
    if len({keys_of(sheet) for sheet in sheets}) != 30:
        problems.append("two sheets have the same keys")
    for student, sheet in zip(CLASS, sheets):
        if "\nstudent: %s\n" % student not in sheet or "# class set: week 5\n" not in sheet or \
                "exercise 17 linear variant %d\n" % variants[student] not in sheet:
            problems.append("the sheet of %s is\n%s" % (student, sheet))
            break
    if any(len(line) > 79 for sheet in sheets for line in sheet.split("\n")):
        problems.append("a sheet's line is wider than 79 columns")
    status, _, error = c.run(roster, "keys", kind="--answer-key")
    status, out, _ = c.m.run(c.m.mark, ["--csv"] + [c.path("keys", s + ".txt") for s in CLASS])
    marked = list(csv.reader(io.StringIO(out.decode(), newline="")))[1:]
    if status != 0 or len(marked) != 30 or \
            any(r[5] != r[6] or r[3] != str(variants[r[1]]) for r in marked):
        problems.append("the answer keys are not marked full against their variants: %r"
                        % marked[:2])
    return problems


def check_draw(c):
    """The draw as pinned, as this test works it, the same for a student
    whoever else is in the class, and another in another set."""
    problems = ["%r drew %d, not %d" % (p[:2], drawn(p[0], p[1]), p[2])
                for p in PINNED if drawn(p[0], p[1]) != p[2]]
    roster = c.roster("id\n" + "".join(p[1] + "\n" for p in PINNED if p[0] == "week 5"))
    status, _, _ = c.run(roster, "pinned", kind="--answer-key")
    got = [(r[0], int(r[2])) for r in c.assignments("pinned")[1:]]
    if status != 0 or got != [(p[1], p[2]) for p in PINNED if p[0] == "week 5"]:
        problems.append("the program drew %r" % got)
    more = c.roster("id\nnew@example.edu\n" + "".join(s + "\n" for s in CLASS[:5]))
    c.run(more, "more")
    others = c.roster("id\n" + "".join(s + "\n" for s in CLASS[:5]))
    c.run(others, "others", set_name="week 6")
    more_rows = {r[0]: r[2] for r in c.assignments("more")[1:]}
    other_rows = {r[0]: r[2] for r in c.assignments("others")[1:]}
    if any(more_rows[s] != str(drawn("week 5", s)) for s in CLASS[:5]):
        problems.append("a student added changed another's variant")
    if sum(other_rows[s] == more_rows[s] for s in CLASS[:5]) > 0:
        problems.append("another set drew the same variants")
    return problems


def check_names(c):
    """Each identifier its own file, whatever it holds, on a file system
    that ignores case too."""
    identifiers = ["con", "CON.txt", "Con", "a/b", "..", ".", "nul.x", "com1", "Ada", "ada",
                   "jos\u00e9", "a b", "x.", "%41da", "lpt9.txt", "a\\b", "a:b"]
    roster = c.roster("username\n" + "".join('"%s"\n' % i for i in identifiers))
    status, _, error = c.run(roster, "names")
    files = sorted(os.listdir(c.path("names")))
    problems = []
    if status != 0 or error or len(files) != len(identifiers) + 1 or \
            len({f.lower() for f in files}) != len(files):
        problems.append("status %d, %r, files %r" % (status, error, files))
    reserved = re.compile(r"(con|prn|aux|nul|com\d|lpt\d)(\..*)?$", re.I)
    if any(reserved.match(f) or f[0] == "." or f[:-4].endswith((".", " ")) or
           re.search(r"[^a-z0-9.\-_@+]", re.sub("%[0-9A-F]{2}", "", f[:-4]))
           for f in files if f != "assignments.csv"):
        problems.append("a file's name is not safe: %r" % files)
    for identifier in identifiers:
        found = [f for f in files if "\nstudent: %s\n" % identifier in
                 open(c.path("names", f), encoding="utf-8", errors="replace").read()]
        if len(found) != 1:
            problems.append("%r is on the sheets %r" % (identifier, found))
    return problems


def check_rosters(c):
    """Rosters as gradebooks export them: UTF-16, semicolons, quotes,
    columns in any case, --id."""
    problems = []
    cases = [
        ("UTF-16 with semicolons", "\ufeffStudent;ID number\r\n\"Lovelace; Ada\";1001\r\n"
         "Ben;1002\r\n", "utf-16-le", [], ["1001", "1002"]),
        ("quoted lines and blank rows", 'Name,EMAIL\n"Ada\nLovelace",ada@x\n\n,\n'
         '"Ben ""B"" Smith",ben@x\n', "utf-8", [], ["ada@x", "ben@x"]),
        ("--id", "email,SIS Login ID\nada@x,ada1\nben@x,ben1\n", "utf-8", ["--id", "sis login id"],
         ["ada1", "ben1"]),
    ]
    for name, text, encoding, more, wanted in cases:
        data = text.encode(encoding)
        if encoding == "utf-16-le":
            data = data.replace("\ufeff".encode(encoding), b"\xff\xfe")
        folder = "roster_" + str(c.runs)
        status, _, error = c.run(c.roster(data), folder, *more)
        if status != 0 or error or [r[0] for r in c.assignments(folder)[1:]] != wanted:
            problems.append("%s: status %d, %r" % (name, status, error))
    return problems


def check_bad(c):
    """Each bad roster said in one line, by its row's line, status 2, and
    nothing written; what a row holds is never said."""
    t = "hashprobe-trace: "
    cases = [
        ("empty", "", t + "the roster is empty: it needs a header row naming its columns"),
        ("no header", "ada@example.edu,Ada\n", t + "the roster has no header row: its line 1 is a "
         "student's"),
        ("no identifier column", "name,grade\nAda,1\n",
         t + "no identifier column in the roster's header: give --id COLUMN"),
        ("one twice", 'email,name\nada@example.edu,A\nben@example.edu,"B\nb"\n'
         "cy@example.edu,C\nada@example.edu,D\n",
         t + "the roster's line 6 repeats the identifier of line 2"),
        ("no identifier", "email,name\nada@example.edu,A\n,B\n",
         t + "the roster's line 3 has no identifier"),
        ("shown otherwise", "email\nada@example.edu\n\"ben\x07@example.edu\"\n",
         t + "the identifier on the roster's line 3 would not show as it is"),
        ("a quote that never closes", 'email\n"ada@example.edu\n',
         t + "the roster's line 2 opens a quote that never closes"),
    ]
    problems = []
    for name, text, line in cases:
        folder = "bad_" + str(c.runs)
        status, out, error = c.run(c.roster(text), folder)
        if (status, out, error) != (2, b"", line + "\n") or os.path.exists(c.path(folder)):
            problems.append("%s: status %d, %r" % (name, status, error))
        if "example.edu" in error or "Ada" in error:
            problems.append("%s: a row's text is said" % name)
    status, _, error = c.run(c.roster("id\nx\n"), "bad", "--id", "login")
    if (status, error) != (2, t + "the roster's header has no column login\n"):
        problems.append("--id missing: status %d, %r" % (status, error))
    return problems


def check_folder(c):
    """A file there already is kept and said by its row; a FOLDER that is a
    file or cannot be written in is said, with nothing written."""
    problems = []
    roster = c.roster("email\nada@example.edu\nben@example.edu\n")
    os.mkdir(c.path("kept"))
    c.m.write(os.path.join("kept", "ben@example.edu.txt"), "mine")
    status, _, error = c.run(roster, "kept")
    if (status, error) != (1, "hashprobe-trace: the sheet of the roster's line 3 is there "
                              "already: kept\n") or c.sheet("kept", "ben@example.edu") != "mine" \
            or len(c.assignments("kept")) != 3:
        problems.append("a sheet there already: status %d, %r" % (status, error))
    status, _, error = c.run(roster, roster)
    if (status, error) != (2, "hashprobe-trace: cannot make the folder %s: a file has its name.\n"
                              % roster):
        problems.append("--out a file: status %d, %r" % (status, error))
    if os.geteuid() != 0:
        unwritable = c.path("locked")
        os.mkdir(unwritable, 0o555)
    elif not c.m.windows:
        unwritable = "/proc"
    else:
        print("  not checked: a folder that cannot be written in, which root under Wine has none")
        return problems
    status, _, error = c.run(roster, unwritable)
    if status != 2 or not error.startswith("hashprobe-trace: cannot write the sheet of the "
                                           "roster's line 2 in ") or error.count("\n") != 1 or \
            (unwritable != "/proc" and os.listdir(unwritable)):
        problems.append("an unwritable folder: status %d, %r" % (status, error))
    return problems


def check_page(c):
    """--html: one page, a sheet for each student in the roster's order,
    and --out with assignments.csv alone."""
    roster = c.roster("email,name\nben@example.edu,Ben\nada@example.edu,Ada\n")
    status, out, error = c.run(roster, "page", "--html", kind="--answer-key")
    page = out.decode()
    students = re.findall(r'<span class="student">\(([^)]*)\)</span>', page)
    problems = []
    if (status, error) != (0, "") or students != ["ben@example.edu", "ada@example.edu"] or \
            page.count('<section class="sheet">') != 2 or "break-before: page" not in page or \
            os.listdir(c.path("page")) != ["assignments.csv"]:
        problems.append("status %d, %r, students %r" % (status, error, students))
    return problems


def check_shared(c):
    """Two students who draw the same variant are said by their lines."""
    seen, pair = {}, None
    for i in range(100000):
        variant = drawn("shared", "u%d" % i)
        if variant in seen:
            pair = (seen[variant], "u%d" % i, variant)
            break
        seen[variant] = "u%d" % i
    roster = c.roster("id\nfirst\n%s\n%s\n" % pair[:2])
    status, _, error = c.run(roster, "shared", set_name="shared")
    if (status, error) != (0, "hashprobe-trace: the roster's lines 3 and 4 share variant %d\n"
                              % pair[2]):
        return ["status %d, %r" % (status, error)]
    return []


def said(check):
    """The check, with a file that a run did not write said as a problem."""
    def checked():
        try:
            return check()
        except (OSError, IndexError, ValueError, TypeError) as error:
            return ["%s: %s" % (type(error).__name__, error)]
    return checked


def main():
    marker = Marker(sys.argv[1], sys.argv[2], sys.argv[3:])
    c = ClassSet(marker)
    try:
        failed = run_checks([(name, said(check)) for name, check in [
            ("a class of 30", lambda: check_class(c)),
            ("the draw", lambda: check_draw(c)),
            ("the sheets' file names", lambda: check_names(c)),
            ("rosters as exported", lambda: check_rosters(c)),
            ("bad rosters", lambda: check_bad(c)),
            ("the folder", lambda: check_folder(c)),
            ("the page", lambda: check_page(c)),
            ("a variant drawn twice", lambda: check_shared(c)),
        ]])
    finally:
        marker.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

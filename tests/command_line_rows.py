"""The texts and rows of command_line_test.py: hashprobe-trace's usage, the
rows that mean the same for both programs that take files, hashprobe-trace's
own rows, and the misuses that hashprobe-trace(1) lists; hashprobe-mark's
are mark_command_rows.py's."""

import re

TRACE_USAGE = (b"Usage: hashprobe-trace [--html] [--practice] [--exercise N] [--variant V]\n"
               b"                       [--method M] [--worksheet] [--answer-key] [--paper SIZE]\n"
               b"                       [--operations] [--task FILE] [--roster FILE]\n"
               b"                       [--id COLUMN] [--set NAME] [--like N] [--out FOLDER]\n"
               b"                       [-o FILE] [FILE]\n"
               b"Runs the hashprobe dialogue and shows every probe: its arithmetic, its\n"
               b"outcome and the table after each key. The answers are read from FILE, or\n"
               b"from standard input when FILE is - or not given.\n"
               b"\n"
               b"  --html         write the run as a web page (HTML) to look at in a browser;\n"
               b"                 the answers come from FILE, or from a file or a pipe\n"
               b"  --practice     before every attempt, ask which slot it probes, and check\n"
               b"                 the answer\n"
               b"  --exercise N   take the table size and the keys from exercise N (1 to\n"
               b"                 999999999) rather than from the answers\n"
               b"  --variant V    with --exercise: take them from its variant V (0 to 999999),\n"
               b"                 of equal work, with keys of its own; 0 is the exercise\n"
               b"  --method M     answer every option with method M, linear or quadratic;\n"
               b"                 with --exercise and no --practice, nothing is read: the run\n"
               b"                 is the exercise's worked solution\n"
               b"  --worksheet    with --exercise and --method: write the exercise's sheet,\n"
               b"                 to fill in and mark with hashprobe-mark (--html: to print)\n"
               b"  --answer-key   the same sheet, filled in\n"
               b"  --paper SIZE   with --html: the paper that the page is made to print on,\n"
               b"                 a4 or letter (the default)\n"
               b"  --operations   with --method: read a table size, then operations (insert,\n"
               b"                 delete, search) on keys, and show every probe of their\n"
               b"                 searches, deleted keys leaving tombstones; with --exercise N\n"
               b"                 and a sheet, operations exercise N's\n"
               b"  --task FILE    with --worksheet, --answer-key or --practice: a teacher's own\n"
               b"                 task in place of an exercise: a table size, then the keys (or,\n"
               b"                 with --operations, operations and their keys)\n"
               b"  --roster FILE  with --worksheet or --answer-key and --method: a sheet for\n"
               b"                 each student of the class in the roster FILE (CSV), each of\n"
               b"                 their own variant of exercise --like N\n"
               b"  --id COLUMN    with --roster: the roster's column that identifies a student\n"
               b"                 (default: email, Email address, username, ..., id)\n"
               b"  --set NAME     with --roster: the class set's name, which with a student's\n"
               b"                 identifier draws their variant\n"
               b"  --like N       with --roster: the exercise whose variants the set holds\n"
               b"  --out FOLDER   with --roster: write a sheet ID.txt for each student and\n"
               b"                 assignments.csv in FOLDER (--html: assignments.csv alone)\n"
               b"  -o FILE        write the output to FILE rather than to standard output, as\n"
               b"                 a whole or, when it cannot be written, not at all (--output)\n"
               b"  --help         show this help and exit\n"
               b"  --version      show the version and exit\n")
EMPTY_TABLE = (b"Enter the size of the hash table:  \nEnter the number of elements: "
               b"Enter Elements: \nThe elements in the array are: \n  Element at position 0: -1")
NO_ARGUMENTS = b"hashprobe: arguments are not read: the answers come from standard input.\n"
MENU = b"\n1.Linear Probing\n2.Quadratic Probing \nEnter your option: "
AT_A_TERMINAL = b"hashprobe-trace: --html reads answers from files or pipes, not a terminal"
EXERCISE_NUMBER = b"--exercise takes a whole number from 1 to 999999999"
VARIANT_NUMBER = b"--variant takes a whole number from 0 to 999999"

# A class set's misuses: the options it needs, and those it takes alone.
SET = ["--worksheet", "--roster", "r.csv", "--set", "s", "--like", "17", "--method", "linear"]
CLASS_SET_MISUSES = [
    ("--roster without --set", SET[:3] + SET[5:] + ["--out", "o"], b"--roster needs --set NAME"),
    ("--roster without a sheet", SET[1:] + ["--out", "o"],
     b"--roster needs --worksheet or --answer-key"),
    ("--roster without --like", SET[:5] + SET[7:] + ["--out", "o"],
     b"--roster needs --like N and --method M"),
    ("--roster with --exercise", SET + ["--exercise", "3", "--out", "o"],
     b"--roster goes with --like N, not --exercise or --variant"),
    ("--roster without --out", SET, b"--roster needs --out FOLDER, or --html"),
    ("--roster with -o and no --html", SET + ["--out", "o", "-o", "f"],
     b"-o goes with --html: the sheets go to --out FOLDER"),
    ("--like with no exercise", SET[:6] + ["0"] + SET[7:], b"--like takes an exercise from 1 to "
     b"999999999: 0"),
    ("--like twice", SET + ["--like=18"], b"one exercise at most: --like=18"),
    ("--set twice", SET + ["--set", "t"], b"given twice: --set"),
    ("--set with no name", SET[:3] + ["--set="] + SET[5:], b"this option needs a value: --set="),
    ("--id without --roster", ["--id", "email"], b"--id needs --roster FILE"),
    ("--set without --roster", ["--set", "s"], b"--set needs --roster FILE"),
    ("--like without --roster", ["--like", "17"], b"--like needs --roster FILE"),
    ("--out without --roster", ["--out", "o"], b"--out needs --roster FILE"),
]

# The arguments of every misuse of hashprobe-trace but the one at a terminal.
TRACE_MISUSES = [
    ["--bogus"], ["a", "b"], ["--exercise"], ["--exercise", "0"], ["--exercise=3", "--exercise=4"],
    ["--method"], ["--method", "x"], ["--method=linear", "--method=linear"], ["--worksheet"],
    ["--answer-key"], ["--practice", "--worksheet", "--exercise=3", "--method=linear"],
    ["--practice", "--answer-key", "--exercise=3", "--method=linear"],
    ["--worksheet", "--answer-key"], ["--worksheet", "--exercise=3", "--method=linear", "f"],
    ["--exercise=3", "--method=linear", "f"], ["-o"], ["--output"], ["-o", "a", "-o", "b"],
    ["--paper", "a4"], ["--html", "--paper"], ["--html", "--paper=legal"],
    ["--html", "--paper", "a4", "--paper=a4"], ["--exercise=3", "--variant"],
    ["--exercise=3", "--variant", "x"], ["--exercise=3", "--variant=1", "--variant=2"],
    ["--variant", "5"],
    ["--html", "--paper", "a4", "--paper=a4"], ["--operations"],
    ["--operations", "--method=linear", "--html", "--practice"],
    ["--practice", "--operations", "--method=linear"],
    ["--operations", "--worksheet", "--exercise=3", "--method=linear", "--variant=2"],
    ["--operations"] + SET + ["--out", "o"],
    ["--operations", "--method=linear", "--exercise=3", "--variant=5"],
    ["--worksheet", "--task", "t", "--exercise=3"], ["--task", "t", "--task=u"], ["--task", "t"],
    ["--practice", "--task", "t", "--html"], ["--task", "t", "--roster", "r"],
    ["--practice", "--task", "t", "--variant=2"],
] + [arguments for _, arguments, _ in CLASS_SET_MISUSES]


def trace_misused(line):
    return b"hashprobe-trace: " + line + b"\n" + TRACE_USAGE


class Program:
    """A program that takes files, and what the shared rows want of it: the
    input of a run and its output, by the name it was read under."""

    def __init__(self, path, name, usage, contents, run_of, missing_out):
        self.path, self.name, self.usage = path, name, usage
        self.contents, self.run_of, self.missing_out = contents, run_of, missing_out

    def misused(self, line):
        return self.name + b": " + line + b"\n" + self.usage

    def said(self, line):
        return self.name + b": " + line + b"\n"


def shared_rows(program, version, folder_reason):
    """name, arguments, standard input, status, standard output, standard
    error; run in a folder that holds the files -x, - and input.txt, each
    with the program's input, and the folder "a folder"."""
    p = program
    return [
        ("--help", ["--help"], b"", 0, p.usage, b""),
        ("--help wins over a file", ["nothing.txt", "--help"], b"", 0, p.usage, b""),
        ("--version", ["--version"], b"", 0, p.name + b" %s\n" % version, b""),
        ("--help with -o: the usage on standard output", ["-o", "help.out", "--help"], b"", 0,
         p.usage, b""),
        ("an unknown option", ["--bogus", "input.txt"], b"", 2, b"",
         p.misused(b"unknown option --bogus")),
        ("a short unknown option", ["-x"], b"", 2, b"", p.misused(b"unknown option -x")),
        ("an unknown option with a control character", ["--a\x1b[2J"], b"", 2, b"",
         p.misused(b"unknown option --a\\x1B[2J")),
        # The 200 bytes shown would end inside the \xC3\xA9: it is left out whole.
        ("a long unknown option, cut where a character begins", ["--" + "x" * 197 + "\u00e9"],
         b"", 2, b"", p.misused(b"unknown option --" + b"x" * 197 + b"...")),
        ("- is standard input", ["-"], p.contents, 0, p.run_of(b"-"), b""),
        ("-- before a name that begins with -", ["--", "-x"], b"", 0, p.run_of(b"-x"), b""),
        ("-- -: the file named -", ["--", "-"], b"5 0 junk\n", 0, p.run_of(b"-"), b""),
        ("a file that does not exist", ["missing.txt"], b"", 1,
         p.missing_out(b"missing.txt", b"No such file or directory"),
         p.said(b"cannot open missing.txt: No such file or directory.")),
        ("a folder", ["a folder"], b"", 1, p.missing_out(b"a folder", folder_reason),
         p.said(b"cannot open a folder: %s." % folder_reason)),
        ("a long name, shown to its first 200 bytes", ["n" * 250], b"", 1,
         p.missing_out(b"n" * 200 + b"...", b"No such file or directory"),
         p.said(b"cannot open " + b"n" * 200 + b"...: No such file or directory.")),
        ("-o without FILE", ["input.txt", "-o"], b"", 2, b"",
         p.misused(b"-o takes the name of the file to write")),
        ("--output= without FILE", ["--output=", "input.txt"], b"", 2, b"",
         p.misused(b"--output takes the name of the file to write")),
        ("-o twice", ["-o", "a.out", "--output", "b.out", "input.txt"], b"", 2, b"",
         p.misused(b"one output file at most: --output")),
        ("-o naming a folder", ["-o", "a folder", "input.txt"], b"", 1, b"",
         p.said(b"cannot write a folder: it is a folder.")),
        ("-o in a folder that does not exist", ["-o", "no such folder/out.txt", "input.txt"],
         b"", 1, b"", p.said(b"cannot write no such folder/out.txt: No such file or directory.")),
        ("--exercise without a number", ["--exercise"], b"", 2, b"", p.misused(EXERCISE_NUMBER)),
        ("--exercise 0", ["--exercise", "0"], b"", 2, b"", p.misused(EXERCISE_NUMBER + b": 0")),
        ("--exercise past the last", ["--exercise=1000000000"], b"", 2, b"",
         p.misused(EXERCISE_NUMBER + b": 1000000000")),
        ("--exercise with a word", ["--exercise", "x7"], b"", 2, b"",
         p.misused(EXERCISE_NUMBER + b": x7")),
        ("--exercise with a minus", ["--exercise", "-5"], b"", 2, b"",
         p.misused(EXERCISE_NUMBER + b": -5")),
        ("--exercise with a blank", ["--exercise", " 5"], b"", 2, b"",
         p.misused(EXERCISE_NUMBER + b":  5")),
        ("--exercise twice", ["--exercise=3", "--exercise", "4"], b"", 2, b"",
         p.misused(b"one exercise at most: --exercise")),
        ("--variant without a number", ["--exercise=3", "--variant"], b"", 2, b"",
         p.misused(VARIANT_NUMBER)),
        ("--variant past the last", ["--exercise=3", "--variant", "1000000"], b"", 2, b"",
         p.misused(VARIANT_NUMBER + b": 1000000")),
        ("--variant with a word", ["--exercise=3", "--variant=five"], b"", 2, b"",
         p.misused(VARIANT_NUMBER + b": five")),
        ("--variant with a plus", ["--exercise=3", "--variant", "+5"], b"", 2, b"",
         p.misused(VARIANT_NUMBER + b": +5")),
        ("--variant with a minus", ["--exercise=3", "--variant", "-5"], b"", 2, b"",
         p.misused(VARIANT_NUMBER + b": -5")),
        ("--variant twice", ["--exercise=3", "--variant=5", "--variant", "5"], b"", 2, b"",
         p.misused(b"one variant at most: --variant")),
        ("--variant without --exercise", ["--variant", "5", "input.txt"], b"", 2, b"",
         p.misused(b"--variant needs --exercise N")),
        ("--variant 0 without --exercise", ["--variant=0", "input.txt"], b"", 2, b"",
         p.misused(b"--variant needs --exercise N")),
        ("--method without a method", ["--method"], b"", 2, b"",
         p.misused(b"--method takes linear or quadratic")),
        ("--method with another word", ["--method=Linearly"], b"", 2, b"",
         p.misused(b"--method takes linear or quadratic: Linearly")),
        ("--method twice", ["--method", "linear", "--method=quadratic"], b"", 2, b"",
         p.misused(b"one method at most: --method=quadratic")),
        # The method as a sheet may name it; what a method does is each
        # program's own.
        ("--method in capitals", ["--method", "LINEAR", "--", "-x"], b"", 0, p.run_of(b"-x"), b""),
    ]


def trace_rows(trace, worked, traced):
    """hashprobe-trace's own rows: name, program, arguments, standard input,
    status, standard output, standard error."""
    m = trace_misused
    return [(name, trace) + tuple(rest) for name, *rest in [
        ("an option mistyped", ["--htm", "x"], b"", 2, b"", m(b"unknown option --htm")),
        ("two files", [worked, "b"], b"", 2, b"", m(b"one answer file at most: b")),
        ("a file", [worked], b"", 0, traced, b""),
        ("--exercise 999999999, the last", ["--exercise", "999999999"], b"", 1,
         b"Exercise 999999999: insert the keys 27, 87, 71, 23, 6, 59, 3 in this order into\n"
         b"a table of 12 slots, choosing linear or quadratic probing at every attempt.\n\n"
         b"Enter the size of the hash table:  12\n\nEnter the number of elements: 7\n"
         b"Enter Elements: 27\n" + MENU,
         b"hashprobe-trace: the input ended before an option for key 1 of 7 was given.\n"),
        ("--worksheet without --method", ["--worksheet", "--exercise", "3"], b"", 2, b"",
         m(b"--worksheet needs --exercise N or --task FILE, and --method M")),
        ("--answer-key without --exercise", ["--answer-key", "--method", "linear"], b"", 2, b"",
         m(b"--answer-key needs --exercise N or --task FILE, and --method M")),
        ("a sheet with --practice", ["--practice", "--answer-key", "--exercise=3",
                                     "--method=linear"], b"", 2, b"",
         m(b"--practice does not go with --answer-key")),
        ("two sheets", ["--worksheet", "--answer-key"], b"", 2, b"",
         m(b"one sheet at most: --answer-key")),
        ("a sheet and an answer file", ["--worksheet", "--exercise=3", "--method=linear",
                                        "work.txt"], b"", 2, b"",
         m(b"a sheet is written from no answer file: work.txt")),
        ("a worked solution and an answer file", ["--exercise=3", "--method=linear", "work.txt"],
         b"", 2, b"", m(b"--exercise and --method read no file; --practice does: "
                        b"work.txt")),
        ("--practice with its answers running out", ["--practice"], b"1 1 0 1", 1,
         b"Enter the size of the hash table:  1\n\nEnter the number of elements: 1\n"
         b"Enter Elements: 0\n\n1.Linear Probing\n2.Quadratic Probing \nEnter your option: 1\n"
         b"  Type ? at a slot question to see the rule, or q to stop and see your score.\n"
         b"  attempt 0, linear: which slot? \n  your slots so far: 0 of 0 right\n",
         b"hashprobe-trace: the input ended before a slot for key 1 of 1 was given.\n"),
        ("--paper without --html", ["--paper", "a4"], b"", 2, b"", m(b"--paper needs --html")),
        ("--operations without --method", ["--operations"], b"13 insert 5", 2, b"",
         m(b"--operations needs --method M")),
        ("--operations with --exercise and no --method", ["--operations", "--exercise=3"], b"",
         2, b"", m(b"--operations needs --method M")),
        ("--practice --operations with --html",
         ["--operations", "--method=linear", "--html", "--practice", "--exercise=3"], b"", 2, b"",
         m(b"--practice --operations does not go with --html")),
        ("--practice --operations without --exercise",
         ["--practice", "--operations", "--method=linear"], b"", 2, b"",
         m(b"--practice --operations needs --exercise N or --task FILE")),
        ("--operations with a class set", ["--operations"] + SET + ["--out", "o"], b"", 2, b"",
         m(b"--operations does not go with --roster")),
        ("--operations with a worksheet and --variant",
         ["--operations", "--worksheet", "--exercise=3", "--method=linear", "--variant=2"], b"",
         2, b"", m(b"--operations does not go with --variant")),
        ("--operations with a worksheet and no --exercise",
         ["--operations", "--worksheet", "--method=linear"], b"", 2, b"",
         m(b"--worksheet needs --exercise N or --task FILE, and --method M")),
        ("--operations, a worked exercise and an answer file",
         ["--operations", "--exercise=3", "--method=linear", "work.txt"], b"", 2, b"",
         m(b"--exercise and --method read no file; --practice does: work.txt")),
        ("--operations, the input ending before the size", ["--operations", "--method=linear"],
         b"# nothing\n", 1,
         b"Enter the size of the hash table:  ",
         b"hashprobe-trace: the input ended before the table size was given.\n"),
        ("--paper without --html, for a sheet",
         ["--worksheet", "--exercise=3", "--method=linear", "--paper=letter"], b"", 2, b"",
         m(b"--paper needs --html")),
        ("--paper without a size", ["--html", "--paper"], b"", 2, b"",
         m(b"--paper takes a4 or letter")),
        ("--paper with another size", ["--html", "--paper=legal"], b"", 2, b"",
         m(b"--paper takes a4 or letter: legal")),
        ("--paper twice", ["--html", "--paper", "a4", "--paper=a4"], b"", 2, b"",
         m(b"one paper at most: --paper=a4")),
        ("--html with an unknown option", ["--html", "--bogus"], b"", 2, b"",
         m(b"unknown option --bogus")),
        ("--task with --exercise", ["--worksheet", "--task", "t", "--exercise=3",
                                    "--method=linear"], b"", 2, b"",
         m(b"--task does not go with --exercise")),
        ("--task twice", ["--worksheet", "--task", "t", "--task=u", "--method=linear"], b"", 2,
         b"", m(b"given twice: --task=u")),
        ("--task without a sheet or practice", ["--task", "t"], b"", 2, b"",
         m(b"--task goes with --worksheet, --answer-key or --practice")),
        ("--task with --html and --practice", ["--practice", "--task", "t", "--html"], b"", 2,
         b"", m(b"--task does not go with --html")),
    ] + [(name, arguments, b"", 2, b"", m(line)) for name, arguments, line in CLASS_SET_MISUSES
         ] + [
        ("--html with a file that does not exist", ["--html", worked + ".missing"], b"", 1, b"",
         b"hashprobe-trace: cannot open %s.missing: No such file or directory.\n"
         % worked.encode()),
    ]]


def misuses_in_page(page, error_of, program="hashprobe-trace", misuses=None):
    """The problems between the misuses that the manual page lists, each
    `.Li PROGRAM: ...` line with `Ar` standing for what a user typed, and
    the first lines that `error_of(arguments)` gives for `misuses`
    (TRACE_MISUSES, or MARK_PAGE_MISUSES), each of which fits 79 columns."""
    said = {error_of(arguments).split(b"\n")[0].decode()
            for arguments in (TRACE_MISUSES if misuses is None else misuses)}
    if misuses is None:
        said.add(AT_A_TERMINAL.decode())  # checked at a terminal, natively, by check_pages
    with open(page, encoding="utf-8") as text:
        listed = [line[len(".Li "):].replace("\\-", "-").replace("\\&", "")
                  .replace("\\(dq", '"')
                  for line in text.read().split("\n") if line.startswith(".Li %s: " % program)]
    patterns = [re.compile(" ".join(r".+" if word.startswith("Ar ") else re.escape(word)
                                    for word in re.findall(r"Ar \S+|\S+", line)) + "$")
                for line in listed]
    problems = ["it does not list %r" % line for line in sorted(said)
                if not any(pattern.match(line) for pattern in patterns)]
    problems += ["the misuse's line %r is wider than 79 columns" % line for line in sorted(said)
                 if len(line) > 79]
    problems += ["it lists %r, which no misuse says" % line for line, pattern in
                 zip(listed, patterns) if not any(pattern.match(one) for one in said)]
    return problems

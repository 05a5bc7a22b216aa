"""hashprobe-mark's texts and rows for command_line_test.py: its usage, its
misuses, of its grade's options and of a class's files, and the arguments
of every misuse whose line hashprobe-mark(1) lists."""

MARK_USAGE = (b"Usage: hashprobe-mark [--csv] [--for FORM] [--assignment A] [--bom]\n"
              b"                      [--points N] [--exercise N] [--variant V] [--task FILE]\n"
              b"                      [--method M] [--operations] [--assignments FILE]\n"
              b"                      [--roster FILE] [-o FILE] SHEET...\n"
              b"Marks each SHEET, a worksheet of hashprobe-trace --worksheet filled in,\n"
              b"against the answer of the exercise or task and the method it names, and\n"
              b"reports on each sheet and on the class. A SHEET of - is standard input.\n"
              b"\n"
              b"  --csv               write a row for each sheet, as comma-separated values,\n"
              b"                      for a gradebook, rather than the report\n"
              b"  --for FORM          write the grades as the gradebook FORM imports them:\n"
              b"                      csv (as --csv), moodle, blackboard, gradescope (one\n"
              b"                      sheet), or canvas (with --roster, Canvas's export)\n"
              b"  --assignment A      with --for blackboard: A is the grade column, \"NAME |ID\",\n"
              b"                      as Blackboard's download names it; with --for canvas:\n"
              b"                      the assignment's name, as Canvas shows it\n"
              b"  --bom               with a CSV: begin with a UTF-8 byte-order mark, for\n"
              b"                      Excel and LibreOffice, which read it as Windows-1252\n"
              b"                      without one\n"
              b"  --points N          score each sheet out of N points (up to 10000, two\n"
              b"                      decimals at most), not one for each slot to be had\n"
              b"  --exercise N        mark every sheet against exercise N; one that names\n"
              b"                      another is not marked, one that names none is marked\n"
              b"                      against N\n"
              b"  --variant V         with --exercise: the same for its variant V (0 to\n"
              b"                      999999); without it, each sheet is marked against the\n"
              b"                      variant it names\n"
              b"  --task FILE         mark only sheets of the teacher's own task in FILE, as\n"
              b"                      hashprobe-trace --task FILE wrote them; one of another\n"
              b"                      task or of an exercise is not marked\n"
              b"  --method M          the same for the method, linear or quadratic; a sheet\n"
              b"                      that names no exercise needs both\n"
              b"  --operations        with --exercise: N is operations exercise N (inserts,\n"
              b"                      deletes and searches); with --task, FILE's task is one\n"
              b"                      of operations; a sheet of the other kind is not marked\n"
              b"  --assignments FILE  mark each sheet against the exercise, variant and\n"
              b"                      method that FILE (a class set's assignments.csv) sets\n"
              b"                      the student its line \"student:\" names\n"
              b"  --roster FILE       with --assignments or --exercise: first say which\n"
              b"                      students of the roster FILE have no sheet, and which\n"
              b"                      sheets name none of them, which are not marked\n"
              b"  -o FILE             write the output to FILE rather than to standard\n"
              b"                      output, as a whole or, when it cannot be written, not\n"
              b"                      at all (--output)\n"
              b"  --help              show this help and exit\n"
              b"  --version           show the version and exit\n")
# hashprobe-mark's misuses of a class's files: --roster needs what to mark
# against; --assignments gives each sheet its exercise and method, and so
# takes neither (a misuse, not the one over the other); each once.
MARK_CLASS_MISUSES = [
    ("--roster alone", ["--roster", "r.csv", "a.txt"],
     b"--roster needs --assignments FILE or --exercise N"),
    ("--assignments with --exercise", ["--assignments", "a.csv", "--exercise", "17", "a.txt"],
     b"--assignments takes no --exercise or --method: it sets them"),
    ("--assignments with --method", ["--assignments", "a.csv", "--method", "linear", "a.txt"],
     b"--assignments takes no --exercise or --method: it sets them"),
    ("--assignments twice", ["--assignments", "a.csv", "--assignments=b.csv", "a.txt"],
     b"given twice: --assignments=b.csv"),
    ("--roster twice", ["--exercise=17", "--roster", "r.csv", "--roster", "r.csv", "a.txt"],
     b"given twice: --roster"),
    ("--assignments with no file", ["--assignments=", "a.txt"],
     b"this option needs a file: --assignments="),
    ("--roster with standard input", ["--exercise=17", "--roster", "r.csv", "-"],
     b"--roster reads each sheet twice: give no - for standard input"),
]
# The arguments of every misuse of hashprobe-mark, whose lines its manual
# page lists.
MARK_PAGE_MISUSES = [["--bogus"], [], ["--bom", "a.txt"], ["--variant=5", "a.txt"],
                     ["--exercise", "x", "a.txt"], ["--variant=x", "--exercise=3", "a.txt"],
                     ["--method=cubic", "a.txt"], ["-o"], ["-o", "a", "-o", "b", "a.txt"],
                     ["--operations", "a.txt"],
                     ["--operations", "--exercise=3", "--variant=1", "a.txt"],
                     ["--task", "t.txt", "--exercise=3", "a.txt"],
                     ["--assignments", "a.csv", "--task", "t.txt", "a.txt"]]

# hashprobe-mark's misuses of its grade's options: name, arguments, the line.
POINTS = b"--points takes 0.01 to 10000, two decimals at most: "
MARK_MISUSES = [
    ("--points 0", ["--points", "0", "s.txt"], POINTS + b"0"),
    ("--points 0.00", ["--points=0.00", "s.txt"], POINTS + b"0.00"),
    ("--points negative", ["--points", "-5", "s.txt"], POINTS + b"-5"),
    ("--points a word", ["--points", "ten", "s.txt"], POINTS + b"ten"),
    ("--points past 10000", ["--points", "10000.01", "s.txt"], POINTS + b"10000.01"),
    ("--points past what a number holds", ["--points", "9" * 30, "s.txt"], POINTS + b"9" * 30),
    ("--points with three decimals", ["--points", "8.125", "s.txt"], POINTS + b"8.125"),
    ("--points with a point and no decimals", ["--points", "10.", "s.txt"], POINTS + b"10."),
    ("--points with a decimal comma", ["--points", "8,5", "s.txt"], POINTS + b"8,5"),
    ("--points twice", ["--points", "10", "--points=20", "s.txt"], b"given twice: --points=20"),
    ("--for an unknown form", ["--for", "excel", "s.txt"],
     b"--for takes csv, moodle, blackboard, canvas, gradescope: excel"),
    ("--for twice", ["--for=moodle", "--for", "csv", "s.txt"], b"given twice: --for"),
    ("--for csv with --csv", ["--for", "csv", "--csv", "s.txt"],
     b"--csv is --for csv: give one of them"),
    ("--for blackboard without --assignment", ["--for", "blackboard", "s.txt"],
     b'--for blackboard needs --assignment "NAME |ID"'),
    ("--assignment with no ID", ["--for", "blackboard", "--assignment", "Hashing", "s.txt"],
     b'--assignment takes "NAME |ID", as Blackboard names it: Hashing'),
    ("--assignment with no name", ["--for", "blackboard", "--assignment= |4711", "s.txt"],
     b'--assignment takes "NAME |ID", as Blackboard names it:  |4711'),
    ("--assignment without --for blackboard", ["--for", "moodle", "--assignment", "H |1", "s.txt"],
     b"--assignment needs --for blackboard or --for canvas"),
    ("--for canvas without --roster", ["--for", "canvas", "--assignment", "H", "s.txt"],
     b"--for canvas needs --roster FILE, Canvas's export of the class"),
    ("--for canvas without --assignment", ["--for", "canvas", "--roster", "r.csv", "s.txt"],
     b"--for canvas needs --assignment NAME, the assignment's column"),
    ("--for gradescope with two sheets", ["--for", "gradescope", "a.txt", "b.txt"],
     b"--for gradescope takes one sheet a run"),
    ("--bom with --for gradescope", ["--for", "gradescope", "--bom", "s.txt"],
     b"--bom does not go with --for gradescope's JSON"),
]
# (but for the line that shows a number past 79 columns wide, whose
# width is the number's)
MARK_PAGE_MISUSES += [arguments for _, arguments, line in MARK_MISUSES + MARK_CLASS_MISUSES
                      if len(b"hashprobe-mark: " + line) <= 79]

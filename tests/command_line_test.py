#!/usr/bin/env python3
"""Runs both programs with command lines of every kind and checks each run's
exit status, standard output and standard error, byte for byte.

Usage: command_line_test.py VERSION EXAMPLES_FOLDER HASHPROBE HASHPROBE_TRACE [EMULATOR...]

HASHPROBE and HASHPROBE_TRACE are the built programs; EMULATOR, when given,
runs them (for example `wine`). A Windows program (one whose name ends in
.exe) writes every line break as \\r\\n, and its C runtime words some system
errors in its own way.
"""

import os
import subprocess
import sys
import tempfile

USAGE = (b"Usage: hashprobe-trace [--html] [--practice] [--exercise N] [--method M]\n"
         b"                       [--worksheet] [--answer-key] [--paper SIZE] [FILE]\n"
         b"Runs the hashprobe dialogue and shows every probe: its arithmetic, its\n"
         b"outcome and the table after each key. The answers are read from FILE, or\n"
         b"from standard input when FILE is - or not given.\n"
         b"\n"
         b"  --html        write the run as a web page (HTML) to look at in a browser;\n"
         b"                the answers come from FILE, or from a file or a pipe\n"
         b"  --practice    before every attempt, ask which slot it probes, and check\n"
         b"                the answer\n"
         b"  --exercise N  take the table size and the keys from exercise N (1 to\n"
         b"                999999999) rather than from the answers\n"
         b"  --method M    answer every option with method M, linear or quadratic;\n"
         b"                with --exercise and no --practice, nothing is read: the run\n"
         b"                is the exercise's worked solution\n"
         b"  --worksheet   with --exercise and --method: write the exercise's sheet,\n"
         b"                to fill in and mark with hashprobe-mark (--html: to print)\n"
         b"  --answer-key  the same sheet, filled in\n"
         b"  --paper SIZE  with --html: the paper that the page is made to print on,\n"
         b"                a4 or letter (the default)\n"
         b"  --help        show this help and exit\n"
         b"  --version     show the version and exit\n")
# Exercise 3 (a table of 9 slots, keys 72 7 61 70 88) answered 1 at every
# attempt: its first lines, the same on every platform.
EXERCISE_3 = (b"Exercise 3: insert the keys 72, 7, 61, 70, 88 in this order into a table of 9\n"
              b"slots, choosing linear or quadratic probing at every attempt.\n\n"
              b"Enter the size of the hash table:  9\n\nEnter the number of elements: 5\n"
              b"Enter Elements: 72\n\n1.Linear Probing\n2.Quadratic Probing \n"
              b"Enter your option: 1\n  attempt 0, linear: (72 % 9 + 0) % 9 = 0: empty, 72 stored\n")
EMPTY_TABLE = (b"Enter the size of the hash table:  \nEnter the number of elements: "
               b"Enter Elements: \nThe elements in the array are: \n  Element at position 0: -1")
NO_ARGUMENTS = b"hashprobe: arguments are not read: the answers come from standard input.\n"
MENU = b"\n1.Linear Probing\n2.Quadratic Probing \nEnter your option: "


def misused(line):
    """A misuse: the line that says what was wrong, then the usage."""
    return b"hashprobe-trace: " + line + b"\n" + USAGE


def main():
    version, examples, hashprobe, trace = sys.argv[1:5]
    emulator = sys.argv[5:]
    windows = trace.endswith(".exe")
    worked = os.path.join(examples, "worked-example.txt")

    def run(program, arguments, stdin_bytes=b"", stdin_path=None, cwd=None):
        command = emulator + [program] + arguments
        if stdin_path:
            with open(stdin_path, "rb") as stdin:
                done = subprocess.run(command, stdin=stdin, capture_output=True, timeout=60,
                                      check=False, cwd=cwd)
        else:
            done = subprocess.run(command, input=stdin_bytes, capture_output=True, timeout=60,
                                  check=False, cwd=cwd)
        return done.returncode, done.stdout, done.stderr

    def written(text):
        return text.replace(b"\n", b"\r\n") if windows else text

    # What it writes with the file redirected, as the rest is given here:
    # with plain line breaks.
    _, traced, _ = run(trace, [], stdin_path=worked)
    traced = traced.replace(b"\r\n", b"\n") if windows else traced
    folder = tempfile.mkdtemp(prefix="hashprobe_command_line_%d_" % os.getpid())
    dash_file = os.path.join(folder, "-x")
    with open(dash_file, "wb") as file:
        file.write(b"1 0\n")
    missing = os.path.join(folder, "missing.txt")
    folder_reason = b"it is a folder"
    dash_traced = (
        b"Enter the size of the hash table:  1\n\nEnter the number of elements: 0\n"
        b"Enter Elements: \nThe elements in the array are: \n  Element at position 0: -1\n\n"
        b"  0 attempts in all, 0 of them found their slot taken\n  load factor 0/1 = 0.00\n")
    cases = [
        ("hashprobe, no arguments", hashprobe, [], b"1 0", 0, EMPTY_TABLE, b""),
        ("hashprobe with a file name: the dialogue as ever, and a word why",
         hashprobe, ["answers.txt"], b"1 0", 0, EMPTY_TABLE, NO_ARGUMENTS),
        ("hashprobe with options", hashprobe, ["--help", "-x"], b"1 0", 0, EMPTY_TABLE,
         NO_ARGUMENTS),
        ("--help", trace, ["--help"], b"", 0, USAGE, b""),
        ("--help wins over a file", trace, ["nothing.txt", "--help"], b"", 0, USAGE, b""),
        ("--version", trace, ["--version"], b"", 0, b"hashprobe-trace %s\n" % version.encode(),
         b""),
        ("an unknown option", trace, ["--bogus"], b"", 2, b"", misused(b"unknown option --bogus")),
        ("an option mistyped", trace, ["--htm", "x"], b"", 2, b"",
         misused(b"unknown option --htm")),
        ("a short unknown option", trace, ["-x"], b"", 2, b"", misused(b"unknown option -x")),
        ("an unknown option with a control character", trace, ["--a\x1b[2J"], b"", 2, b"",
         misused(b"unknown option --a\\x1B[2J")),
        # The 200 bytes shown would end inside the \xC3\xA9: it is left out whole.
        ("a long unknown option, cut where a character begins", trace,
         ["--" + "x" * 197 + "\u00e9"], b"", 2, b"",
         misused(b"unknown option --" + b"x" * 197 + b"...")),
        ("two files", trace, [worked, "b"], b"", 2, b"", misused(b"one answer file at most: b")),
        ("a file", trace, [worked], b"", 0, traced, b""),
        ("- is standard input", trace, ["-"], open(worked, "rb").read(), 0, traced, b""),
        ("-- ends the options", trace, ["--", dash_file], b"", 0, dash_traced, b""),
        ("a file that does not exist", trace, [missing], b"", 1, b"",
         b"hashprobe-trace: cannot open %s: No such file or directory.\n" % missing.encode()),
        ("a folder", trace, [folder], b"", 1, b"",
         b"hashprobe-trace: cannot open %s: %s.\n" % (folder.encode(), folder_reason)),
        ("--exercise without a number", trace, ["--exercise"], b"", 2, b"",
         misused(b"--exercise takes a whole number from 1 to 999999999")),
        ("--exercise 0", trace, ["--exercise", "0"], b"", 2, b"",
         misused(b"--exercise takes a whole number from 1 to 999999999: 0")),
        ("--exercise past the last", trace, ["--exercise=1000000000"], b"", 2, b"",
         misused(b"--exercise takes a whole number from 1 to 999999999: 1000000000")),
        ("--exercise with a word", trace, ["--exercise", "x7"], b"", 2, b"",
         misused(b"--exercise takes a whole number from 1 to 999999999: x7")),
        ("--exercise with a minus", trace, ["--exercise", "-5"], b"", 2, b"",
         misused(b"--exercise takes a whole number from 1 to 999999999: -5")),
        ("--exercise with a blank", trace, ["--exercise", " 5"], b"", 2, b"",
         misused(b"--exercise takes a whole number from 1 to 999999999:  5")),
        ("--exercise 999999999, the last", trace, ["--exercise", "999999999"], b"", 1,
         b"Exercise 999999999: insert the keys 27, 87, 71, 23, 6, 59, 3 in this order into\n"
         b"a table of 12 slots, choosing linear or quadratic probing at every attempt.\n\n"
         b"Enter the size of the hash table:  12\n\nEnter the number of elements: 7\n"
         b"Enter Elements: 27\n" + MENU,
         b"hashprobe-trace: the input ended before an option for key 1 of 7 was given.\n"),
        ("--exercise twice", trace, ["--exercise=3", "--exercise", "4"], b"", 2, b"",
         misused(b"one exercise at most: --exercise")),
        ("--method without a method", trace, ["--method"], b"", 2, b"",
         misused(b"--method takes linear or quadratic")),
        ("--method with another word", trace, ["--method=Linear"], b"", 2, b"",
         misused(b"--method takes linear or quadratic: Linear")),
        ("--method twice", trace, ["--method", "linear", "--method=quadratic"], b"", 2, b"",
         misused(b"one method at most: --method=quadratic")),
        ("--worksheet without --method", trace, ["--worksheet", "--exercise", "3"], b"", 2, b"",
         misused(b"--worksheet needs --exercise N and --method M")),
        ("--answer-key without --exercise", trace, ["--answer-key", "--method", "linear"], b"", 2,
         b"", misused(b"--answer-key needs --exercise N and --method M")),
        ("a sheet with --practice", trace,
         ["--practice", "--answer-key", "--exercise=3", "--method=linear"], b"", 2, b"",
         misused(b"--practice does not go with --answer-key")),
        ("two sheets", trace, ["--worksheet", "--answer-key"], b"", 2, b"",
         misused(b"one sheet at most: --answer-key")),
        ("a sheet and an answer file", trace,
         ["--worksheet", "--exercise=3", "--method=linear", "work.txt"], b"", 2, b"",
         misused(b"a sheet is written from no answer file: work.txt")),
        ("a worked solution and an answer file", trace,
         ["--exercise=3", "--method=linear", "work.txt"], b"", 2, b"",
         misused(b"--exercise and --method give every answer; an answer file needs --practice: "
                 b"work.txt")),
        ("--practice with its answers running out", trace, ["--practice"], b"1 1 0 1", 1,
         b"Enter the size of the hash table:  1\n\nEnter the number of elements: 1\n"
         b"Enter Elements: 0\n\n1.Linear Probing\n2.Quadratic Probing \nEnter your option: 1\n"
         b"  Type ? at a slot question to see the rule, or q to stop and see your score.\n"
         b"  attempt 0, linear: which slot? \n  your slots so far: 0 of 0 right\n",
         b"hashprobe-trace: the input ended before a slot for key 1 of 1 was given.\n"),
        ("--paper without --html", trace, ["--paper", "a4"], b"", 2, b"",
         misused(b"--paper needs --html")),
        ("--paper without --html, for a sheet", trace,
         ["--worksheet", "--exercise=3", "--method=linear", "--paper=letter"], b"", 2, b"",
         misused(b"--paper needs --html")),
        ("--paper without a size", trace, ["--html", "--paper"], b"", 2, b"",
         misused(b"--paper takes a4 or letter")),
        ("--paper with another size", trace, ["--html", "--paper=legal"], b"", 2, b"",
         misused(b"--paper takes a4 or letter: legal")),
        ("--paper twice", trace, ["--html", "--paper", "a4", "--paper=a4"], b"", 2, b"",
         misused(b"one paper at most: --paper=a4")),
        ("--html with an unknown option", trace, ["--html", "--bogus"], b"", 2, b"",
         misused(b"unknown option --bogus")),
        ("--html with a file that does not exist", trace, ["--html", missing], b"", 1, b"",
         b"hashprobe-trace: cannot open %s: No such file or directory.\n" % missing.encode()),
    ]
    # A file named -x in the folder the program runs in, named as it is:
    # only "--" makes it a file rather than an option; and after "--", "-" is
    # the file named -, not standard input.
    with open(os.path.join(folder, "-"), "wb") as file:
        file.write(b"1 0\n")
    dash_cases = [("-- ends the options, before a name that begins with -", trace, ["--", "-x"],
                   b"", 0, dash_traced, b""),
                  ("-- -: the file named -", trace, ["--", "-"], b"5 0\n", 0, dash_traced, b"")]
    failed = 0
    checked = 0
    # An exercise gives the same table everywhere, written alike but for line ends.
    for arguments in (["--exercise", "3"], ["--exercise=3"], ["--exercise", "+3"],
                      ["--exercise=003"]):
        _, out, err = run(trace, arguments, stdin_bytes=b"1 " * 40)
        if not out.startswith(written(EXERCISE_3)) or err:
            failed += 1
            print("FAILED: %s: %r %r" % (" ".join(arguments), out[:300], err))
        else:
            print("ok:", " ".join(arguments))
    # Names outside any ANSI code page open the file they name, and a page
    # shows them as they are.
    for named in ("\u03a9mega.txt", "\u65e5\u672c.txt", "caf\u00e9.txt", "two words.txt"):
        path = os.path.join(folder, named)
        with open(path, "wb") as file:
            file.write(b"1 0\n")
        got = run(trace, [path])
        page = run(trace, ["--html", path])
        missing_named = os.path.join(folder, "x" + named)
        gone = run(trace, [missing_named])
        os.remove(path)
        wanted_gone = (1, b"", written(b"hashprobe-trace: cannot open %s: No such file or "
                                       b"directory.\n" % missing_named.encode()))
        if (got != (0, written(dash_traced), b"") or page[0] != 0 or
                named.encode() not in page[1] or gone != wanted_gone):
            failed += 1
            print("FAILED: the name %r: %r, %r, %r" % (named, got, page[0], gone))
        else:
            print("ok: the name", named.encode("unicode_escape").decode())
    # A name that would drive the terminal, or split the line, is shown safely.
    odd = os.path.join(folder, "a\x1b[2Jb\nc.txt")
    got = run(trace, [odd])
    wanted = (1, b"", written(b"hashprobe-trace: cannot open %s: No such file or directory.\n"
                              % os.path.join(folder, "a\\x1B[2Jb\\x0Ac.txt").encode()))
    if got != wanted and not windows:
        failed += 1
        print("FAILED: a name with control characters: %r" % (got,))
    else:
        print("ok: a name with control characters")
    # Output that cannot be written is said, once.
    if os.path.exists("/dev/full") and not windows:
        for arguments in (["--help"], ["--version"], ["--html", worked]):
            with open("/dev/full", "wb") as full:
                done = subprocess.run(emulator + [trace] + arguments, stdin=subprocess.DEVNULL,
                                      stdout=full, stderr=subprocess.PIPE, check=False)
            said = b"hashprobe-trace: the output could not be written.\n"
            if (done.returncode, done.stderr) != (1, said):
                failed += 1
                print("FAILED: %s to a full disk: %r" % (arguments, (done.returncode, done.stderr)))
            else:
                print("ok: %s to a full disk" % " ".join(arguments[:1]))
        # The page of a run that ends early, to a full disk: the one line.
        short = os.path.join(folder, "short.txt")
        with open(short, "wb") as file:
            file.write(b"5")
        with open("/dev/full", "wb") as full:
            done = subprocess.run(emulator + [trace, "--html", short], stdin=subprocess.DEVNULL,
                                  stdout=full, stderr=subprocess.PIPE, check=False)
        os.remove(short)
        if (done.returncode, done.stderr) != (
                1, b"hashprobe-trace: the output could not be written.\n"):
            failed += 1
            print("FAILED: an early end's page to a full disk: %r" % ((done.returncode,
                                                                      done.stderr),))
        else:
            print("ok: an early end's page to a full disk")
        checked += 4
    checked += 9  # the exercise four ways, the four names, the name with control characters
    for name, program, arguments, stdin, status, out, err in cases + dash_cases:
        got = run(program, arguments, stdin_bytes=stdin,
                  cwd=folder if arguments[:1] == ["--"] else None)
        wanted = (status, written(out), written(err))
        if got != wanted:
            failed += 1
            print("FAILED: %s: got %r, wanted %r" % (name, got, wanted))
        else:
            print("ok:", name)
    # A page from a file, from a pipe, and none from a terminal: it does not
    # wait for answers to be typed.
    # The paper a page is made for, named in any case, Letter unless named.
    for name, arguments, stdin, paper in [
            ("--html FILE", ["--html", worked], b"", b"letter"),
            ("--html from a pipe", ["--html"], open(worked, "rb").read(), b"letter"),
            ("--paper=A4", ["--html", "--paper=A4", worked], b"", b"A4"),
            ("--paper Letter, for a sheet", ["--html", "--paper", "Letter", "--answer-key",
                                              "--exercise=3", "--method=linear"], b"", b"letter")]:
        status, out, err = run(trace, arguments, stdin_bytes=stdin)
        if (status != 0 or not out.startswith(written(b"<!DOCTYPE html>\n")) or err or
                out.count(b"@page { size: %s; }" % paper) != 1):
            failed += 1
            print("FAILED: %s: status %d, %r, %r" % (name, status, out[:40], err))
        else:
            print("ok:", name)
    checked += len(cases) + len(dash_cases) + 4
    if os.name == "posix" and not windows:
        import pty  # pylint: disable=import-outside-toplevel
        master, slave = pty.openpty()
        done = subprocess.run(emulator + [trace, "--html"], stdin=slave, capture_output=True,
                              timeout=60, check=False)
        os.close(slave)
        os.close(master)
        checked += 1
        at_terminal = misused(b"--html writes a page from answers in a file or a pipe, "
                              b"not typed at a terminal")
        if (done.returncode, done.stdout, done.stderr) != (2, b"", at_terminal):
            failed += 1
            print("FAILED: --html at a terminal: %r" % ((done.returncode, done.stdout,
                                                         done.stderr),))
        else:
            print("ok: --html at a terminal, with no file")
    os.remove(dash_file)
    os.remove(os.path.join(folder, "-"))
    os.rmdir(folder)
    print("%d passed, %d failed" % (checked - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Runs the programs with command lines of every kind and checks each run's
exit status, standard output and standard error, byte for byte: the rows
that mean the same for both programs that take files, run over each with
its own usage and texts, then each program's own rows.

Usage: command_line_test.py VERSION EXAMPLES_FOLDER HASHPROBE HASHPROBE_TRACE
                            HASHPROBE_MARK [EMULATOR...]

HASHPROBE, HASHPROBE_TRACE and HASHPROBE_MARK are the built programs;
EMULATOR, when given, runs them (for example `wine`). A Windows program (one
whose name ends in .exe) writes every line break as \\r\\n, its C runtime
words some system errors in its own way, and it expands wildcards itself.
"""

import os
import shutil
import subprocess
import sys
import tempfile

from command_line_rows import (EMPTY_TABLE, NO_ARGUMENTS, TRACE_USAGE, Program, misuses_in_page,
                               shared_rows, trace_rows)
from mark_command_rows import MARK_CLASS_MISUSES, MARK_MISUSES, MARK_PAGE_MISUSES, MARK_USAGE
from program_run import run_program

# Exercise 3 (a table of 9 slots, keys 72 7 61 70 88) answered 1 at every
# attempt: its first lines, the same on every platform.
EXERCISE_3 = (b"Exercise 3: insert the keys 72, 7, 61, 70, 88 in this order into a table of 9\n"
              b"slots, choosing linear or quadratic probing at every attempt.\n\n"
              b"Enter the size of the hash table:  9\n\nEnter the number of elements: 5\n"
              b"Enter Elements: 72\n\n1.Linear Probing\n2.Quadratic Probing \n"
              b"Enter your option: 1\n  attempt 0, linear: (72 % 9 + 0) % 9 = 0: empty, 72 stored\n")
# The trace of "1 0": a table of one slot and no keys.
ONE_SLOT = (b"Enter the size of the hash table:  1\n\nEnter the number of elements: 0\n"
            b"Enter Elements: \nThe elements in the array are: \n  Element at position 0: -1\n\n"
            b"  0 attempts in all, 0 of them found their slot taken\n  load factor 0/1 = 0.00\n")


def marked(*names):
    """The report on exercise 3's answer key under each name, each head line
    broken at the last blank that lets it fit 79 columns, then its score."""
    heads = b""
    for name in names:
        head = b"%s (answer key): exercise 3, linear: 13 of 13 slots, 5 of 5 keys, table 9 of 9" % (
            name)
        cut = len(head) if len(head) <= 79 else head.rindex(b" ", 0, 80)
        heads += head[:cut] + (b"\n    " + head[cut + 1:] if cut < len(head) else b"") + b"\n"
        heads += b"  score 22 of 22\n"
    return heads + (b"\nclass: %d sheet%s, %d marked\n  slots right: mean 13.0 of 13, from 13 "
                    b"to 13\n" % (len(names), b"s" if len(names) > 1 else b"", len(names)))


# hashprobe-mark's CSV of exercise 3's answer key: its head, and its row
# after the file's name. Its line ends are CRLF everywhere.
MARK_CSV_HEAD = (b"file,student,exercise,variant,method,slots_right,slots,keys_right,keys,"
                 b"table_right,table_slots,score,max_score,percent,status,feedback\r\n")
MARK_CSV_ROW = b",answer key,3,0,linear,13,13,5,5,9,9,22,22,100,marked,\r\n"


def unopened(name, reason):
    """The report on a sheet that cannot be opened, its head line's words on
    lines of 79 columns, each after the first indented by four."""
    lines = [b""]
    for word in (b"%s: not marked: cannot open: %s" % (name, reason)).split(b" "):
        if not lines[-1]:
            lines[-1] = word
        elif len(lines[-1]) + 1 + len(word) <= 79:
            lines[-1] += b" " + word
        else:
            lines.append(b"    " + word)
    return b"\n".join(lines) + b"\n\nclass: 1 sheet, none marked\n"


def main():
    version, examples, hashprobe, trace, mark = sys.argv[1:6]
    emulator = sys.argv[6:]
    windows = trace.endswith(".exe")
    worked = os.path.join(examples, "worked-example.txt")

    def run(program, arguments, stdin_bytes=b"", cwd=None):
        return run_program(emulator + [program] + arguments, stdin_bytes, cwd, timeout=60)

    def written(text):
        return text.replace(b"\n", b"\r\n") if windows else text

    def plain(text):
        return text.replace(b"\r\n", b"\n") if windows else text

    folder = tempfile.mkdtemp(prefix="hashprobe_command_line_%d_" % os.getpid())
    folder_reason = b"it is a folder"
    _, traced, _ = run(trace, [worked])
    key = plain(run(trace, ["--answer-key", "--exercise=3", "--method=linear"])[1])
    programs = [
        Program(trace, b"hashprobe-trace", TRACE_USAGE, b"1 0\n", lambda name: ONE_SLOT,
                lambda name, reason: b""),
        Program(mark, b"hashprobe-mark", MARK_USAGE, key, marked, unopened),
    ]
    rows = []
    for program in programs:
        where = os.path.join(folder, program.name.decode())
        os.makedirs(os.path.join(where, "a folder"))
        for name in ("-x", "-", "input.txt"):
            with open(os.path.join(where, name), "wb") as file:
                file.write(program.contents)
        rows += [(program.name.decode() + ": " + name, program.path, arguments, stdin, status,
                  out, err, where)
                 for name, arguments, stdin, status, out, err in
                 shared_rows(program, version.encode(), folder_reason)]
    rows += [(name, program, arguments, stdin, status, out, err, None)
             for name, program, arguments, stdin, status, out, err in
             [("hashprobe, no arguments", hashprobe, [], b"1 0", 0, EMPTY_TABLE, b""),
              ("hashprobe with a file name: the dialogue as ever, and a word why",
               hashprobe, ["answers.txt"], b"1 0", 0, EMPTY_TABLE, NO_ARGUMENTS),
              ("hashprobe with options", hashprobe, ["--help", "-x"], b"1 0", 0, EMPTY_TABLE,
               NO_ARGUMENTS)] + trace_rows(trace, worked, plain(traced))]
    rows += mark_rows(mark, os.path.join(folder, "hashprobe-mark"))
    if windows:
        rows += wildcard_rows(mark, folder, key)
    failed = 0
    for name, program, arguments, stdin, status, out, err, cwd in rows:
        got = run(program, arguments, stdin_bytes=stdin, cwd=cwd)
        wanted = (status, written(out), written(err))
        if got != wanted:
            failed += 1
            print("FAILED: %s: got %r, wanted %r" % (name, got, wanted))
        else:
            print("ok:", name)
    checks = [check_exercises, check_names, check_full_disk, check_pages, check_method_in_capitals,
              check_misuses_in_page, check_usage_widths]
    for check in checks:
        failed += check(run, written, plain, trace, mark, folder, worked, examples)
    shutil.rmtree(folder)
    print("%d passed, %d failed" % (len(rows) + len(checks) - failed, failed))
    return 1 if failed else 0


def mark_rows(mark, where):
    """hashprobe-mark's own rows: no sheet, --bom without --csv, and
    --method in capitals, as sheets name it, marking against that method."""
    sheet = os.path.join(where, "input.txt")
    return [
        ("hashprobe-mark with no sheet", mark, [], b"", 2, b"",
         b"hashprobe-mark: no sheet given\n" + MARK_USAGE, where),
        ("hashprobe-mark --bom without --csv", mark, ["--bom", "input.txt"], b"", 2, b"",
         b"hashprobe-mark: --bom needs --csv\n" + MARK_USAGE, where),
        ("hashprobe-mark --operations without --exercise", mark, ["--operations", "input.txt"],
         b"", 2, b"", b"hashprobe-mark: --operations needs --exercise N or --task FILE\n" + MARK_USAGE, where),
        ("hashprobe-mark --operations with --variant", mark,
         ["--operations", "--exercise=3", "--variant=2", "input.txt"], b"", 2, b"",
         b"hashprobe-mark: --operations does not go with --variant\n" + MARK_USAGE, where),
        ("hashprobe-mark --method=Quadratic, against a linear sheet", mark,
         ["--method=Quadratic", "-"], open(sheet, "rb").read(), 1,
         b"- (answer key): not marked: for linear probing, not quadratic\n\n"
         b"class: 1 sheet, none marked\n",
         b"hashprobe-mark: - is not marked: for linear probing, not quadratic.\n", where),
    ] + [("hashprobe-mark " + name, mark, arguments, b"", 2, b"",
          b"hashprobe-mark: " + line + b"\n" + MARK_USAGE, where)
         for name, arguments, line in MARK_MISUSES + MARK_CLASS_MISUSES]


def wildcard_rows(mark, folder, key):
    """On Windows the program expands a wildcard itself: the names it
    matches, in name order, letters compared without their case, each a
    sheet whatever it begins with; and a pattern that matches no file."""
    rows = []
    for name, files, pattern, out, err, status in [
            ("a wildcard's names in name order, letters without their case",
             ["B.txt", "a.txt", "c.txt"], "*.txt", marked(b"a.txt", b"B.txt", b"c.txt"), b"", 0),
            ("a name a wildcard matched that begins with -", ["-a.txt"], "*.txt",
             marked(b"-a.txt"), b"", 0),
            ("a wildcard that matches no file", [], "nomatch*.txt",
             unopened(b"nomatch*.txt", b"no file matches it"),
             b"hashprobe-mark: no file matches nomatch*.txt.\n", 1)]:
        where = tempfile.mkdtemp(prefix="wild_", dir=folder)
        for file in files:
            with open(os.path.join(where, file), "wb") as sheet:
                sheet.write(key)
        rows.append(("hashprobe-mark: " + name, mark, [pattern], b"", status, out, err, where))
    return rows


def check_exercises(run, written, plain, trace, mark, folder, worked, examples):
    """An exercise's number, however it is written, names the same exercise
    in both programs that take one: the trace's table, the same everywhere
    and written alike but for line ends, and the exercise that
    hashprobe-mark marks a sheet against when the sheet names none."""
    where = os.path.join(folder, "hashprobe-mark")
    with open(os.path.join(where, "input.txt"), "rb") as key:  # exercise 3's answer key
        headless = key.read().replace(b"exercise 3 linear\n", b"")
    with open(os.path.join(where, "headless.txt"), "wb") as sheet:
        sheet.write(headless)
    failed = 0
    for arguments in (["--exercise", "3"], ["--exercise=3"], ["--exercise", "+3"],
                      ["--exercise=003"]):
        _, out, err = run(trace, arguments, stdin_bytes=b"1 " * 40)
        if not out.startswith(written(EXERCISE_3)) or err:
            failed = 1
            print("FAILED: hashprobe-trace %s: %r %r" % (" ".join(arguments), out[:300], err))
        got = run(mark, arguments + ["--method", "linear", "headless.txt"], cwd=where)
        if got != (0, written(marked(b"headless.txt")), b""):
            failed = 1
            print("FAILED: hashprobe-mark %s: %r" % (" ".join(arguments), got))
    print("ok: the exercise given four ways" if not failed else "FAILED: the exercise")
    return failed


def check_names(run, written, plain, trace, mark, folder, worked, examples):
    """Names outside any ANSI code page open the file they name, in both
    programs, and a page shows them as they are; a name that would drive
    the terminal, or split the line, is shown safely."""
    names = ("\u03a9mega.txt", "\u65e5\u672c.txt", "caf\u00e9.txt", "two words.txt")
    with open(os.path.join(folder, "hashprobe-mark", "input.txt"), "rb") as key:
        sheet = key.read()
    # Each program's input and arguments, what it writes for the file of a
    # name and for a name that no file has: hashprobe-mark's CSV, whose row
    # shows the name whatever its width, and its report on what it could
    # not open.
    programs = [
        (trace, b"1 0\n", [], lambda name: written(ONE_SLOT), lambda name: b""),
        (mark, sheet, ["--csv"], lambda name: MARK_CSV_HEAD + name + MARK_CSV_ROW,
         lambda name: written(unopened(name, b"No such file or directory"))),
    ]
    failed = 0
    for program, contents, arguments, run_of, missing_of in programs:
        said = os.path.basename(program).replace(".exe", "").encode()
        for named in names:
            with open(os.path.join(folder, named), "wb") as file:
                file.write(contents)
            got = run(program, arguments + [named], cwd=folder)
            os.remove(os.path.join(folder, named))
            gone = run(program, ["x" + named], cwd=folder)
            missing = ("x" + named).encode()
            wanted_gone = (1, missing_of(missing), written(
                said + b": cannot open %s: No such file or directory.\n" % missing))
            if got != (0, run_of(named.encode()), b"") or gone != wanted_gone:
                failed = 1
                print("FAILED: %s: the name %r: %r, %r" % (said.decode(), named, got, gone))
        shown = b"a\\x1B[2Jb\\x0Ac.txt"
        got = run(program, ["a\x1b[2Jb\nc.txt"], cwd=folder)
        wanted = (1, missing_of(shown),
                  written(said + b": cannot open %s: No such file or directory.\n" % shown))
        if got != wanted and not program.endswith(".exe"):
            failed = 1
            print("FAILED: %s: a name with control characters: %r" % (said.decode(), got))
    for named in names:
        with open(os.path.join(folder, named), "wb") as file:
            file.write(b"1 0\n")
        page = run(trace, ["--html", named], cwd=folder)
        os.remove(os.path.join(folder, named))
        if page[0] != 0 or named.encode() not in page[1]:
            failed = 1
            print("FAILED: the page of %r: status %d" % (named, page[0]))
    print("ok: names of every script, and one with control characters" if not failed else
          "FAILED: names")
    return failed


def check_full_disk(run, written, plain, trace, mark, folder, worked, examples):
    """Output that cannot be written is said, once, by hashprobe-trace and
    hashprobe-mark, the page of a run that ends early included; and -o /dev/full is written in
    place, as a device is."""
    if not os.path.exists("/dev/full") or trace.endswith(".exe"):
        return 0
    short = os.path.join(folder, "short.txt")
    with open(short, "wb") as file:
        file.write(b"5")
    sheet = os.path.join(folder, "hashprobe-mark", "input.txt")
    failed = 0
    for program, arguments in [(trace, ["--help"]), (trace, ["--version"]),
                               (trace, ["--html", worked]), (trace, ["--html", short]),
                               (trace, ["-o", "/dev/full", worked]), (mark, ["--help"]),
                               (mark, ["--version"]), (mark, [sheet]), (mark, ["--csv", sheet]),
                               (mark, ["-o", "/dev/full", sheet])]:
        with open("/dev/full", "wb") as full:
            done = subprocess.run([program] + arguments, stdin=subprocess.DEVNULL, stdout=full,
                                  stderr=subprocess.PIPE, check=False)
        said = os.path.basename(program).encode() + b": the output could not be written.\n"
        if (done.returncode, done.stderr) != (1, said):
            failed = 1
            print("FAILED: %s %s to a full disk: %r" % (program, arguments,
                                                         (done.returncode, done.stderr)))
    print("ok: output to a full disk, said once" if not failed else "FAILED: a full disk")
    return failed


def check_pages(run, written, plain, trace, mark, folder, worked, examples):
    """A page from a file, from a pipe, and none from a terminal: it does
    not wait for answers to be typed."""
    failed = 0
    # The paper a page is made for, named in any case, Letter unless named.
    for name, arguments, stdin, paper in [
            ("--html FILE", ["--html", worked], b"", b"letter"),
            ("--html from a pipe", ["--html"], open(worked, "rb").read(), b"letter"),
            ("--paper=A4", ["--html", "--paper=A4", worked], b"", b"A4"),
            ("--paper Letter, for a sheet", ["--html", "--paper", "Letter", "--answer-key",
                                              "--exercise=3", "--method=linear"], b"", b"letter"),
            ("--operations --html from a pipe", ["--operations", "--method=linear", "--html"],
             open(os.path.join(examples, "operations.txt"), "rb").read(), b"letter"),
            ("--operations --html --paper=a4, worked", ["--operations", "--html", "--paper=a4",
                                                        "--exercise=12", "--method=quadratic"],
             b"", b"A4")]:
        status, out, err = run(trace, arguments, stdin_bytes=stdin)
        if (status != 0 or not out.startswith(written(b"<!DOCTYPE html>\n")) or err or
                out.count(b"@page { size: %s; }" % paper) != 1):
            failed = 1
            print("FAILED: %s: status %d, %r, %r" % (name, status, out[:40], err))
    if os.name == "posix" and not trace.endswith(".exe"):
        import pty  # pylint: disable=import-outside-toplevel
        for arguments in (["--html"], ["--operations", "--method=linear", "--html"]):
            master, slave = pty.openpty()
            done = subprocess.run([trace] + arguments, stdin=slave, capture_output=True,
                                  timeout=60, check=False)
            os.close(slave)
            os.close(master)
            at_terminal = (b"hashprobe-trace: --html reads answers from files or pipes, "
                           b"not a terminal\n" + TRACE_USAGE)
            if (done.returncode, done.stdout, done.stderr) != (2, b"", at_terminal):
                failed = 1
                print("FAILED: %s at a terminal: %r" % (" ".join(arguments), (
                    done.returncode, done.stdout, done.stderr)))
    print("ok: pages from a file and a pipe, none from a terminal" if not failed else
          "FAILED: pages")
    return failed


def check_method_in_capitals(run, written, plain, trace, mark, folder, worked, examples):
    """--method in capitals, as a sheet may name it, is the method."""
    failed = 0
    for method, given in (("linear", "LINEAR"), ("quadratic", "Quadratic")):
        wanted = run(trace, ["--worksheet", "--exercise=3", "--method=" + method])
        got = run(trace, ["--worksheet", "--exercise=3", "--method", given])
        if got != wanted or wanted[0] != 0:
            failed = 1
            print("FAILED: hashprobe-trace --method %s: %r" % (given, got))
    print("ok: hashprobe-trace --method in capitals" if not failed else "FAILED: --method")
    return failed


def check_misuses_in_page(run, written, plain, trace, mark, folder, worked, examples):
    """hashprobe-trace(1) and hashprobe-mark(1) list every line of a misuse
    that the programs write, as they write them: the same lines on every
    platform, so checked natively alone."""
    if trace.endswith(".exe"):
        return 0
    failed = 0
    for program, path, misuses in [("hashprobe-trace", trace, None),
                                   ("hashprobe-mark", mark, MARK_PAGE_MISUSES)]:
        page = os.path.join(examples, os.pardir, "man", program + ".1")
        problems = misuses_in_page(page, lambda arguments, path=path: plain(
            run(path, arguments)[2]), program, misuses)
        for problem in problems:
            print("FAILED: %s(1):" % program, problem)
        if not problems:
            print("ok: %s(1) lists every misuse as the program says it" % program)
        failed += 1 if problems else 0
    return failed


def check_usage_widths(run, written, plain, trace, mark, folder, worked, examples):
    """Every line of both usages, which the rows above hold the programs
    to, fits 79 columns; and so does each of hashprobe-mark's misuses of
    its grade's options but for the argument it shows."""
    wide = [line for usage in (TRACE_USAGE, MARK_USAGE) for line in usage.split(b"\n")
            if len(line) > 79]
    wide += [b"hashprobe-mark: " + line for _, arguments, line in MARK_MISUSES
             if len(b"hashprobe-mark: " + line) > 79 and
             not any(line.endswith(b": " + word.encode()) for word in arguments)]
    for line in wide:
        print("FAILED: a line of a usage is wider than 79 columns: %r" % line)
    if not wide:
        print("ok: both usages within 79 columns")
    return 1 if wide else 0


if __name__ == "__main__":
    sys.exit(main())

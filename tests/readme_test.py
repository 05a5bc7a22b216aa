#!/usr/bin/env python3
"""Checks the README's transcripts against real runs, byte for byte.

A code block preceded by a line

    <!-- README check: PROGRAM < FILE -->

must hold exactly what PROGRAM (hashprobe or hashprobe-trace, from the build
folder, with options after it when the block shows them) writes with FILE as
its standard input. With ", as typed" after the
file, the block shows the session at a terminal instead: the program runs on
a terminal, each line of FILE that holds answers is typed, without its
comment, once the program waits for it (a person types the answers, not the
notes beside them), and the block must hold what the terminal then shows
(less the clearing of the screen, with plain line breaks). With ", excerpt",
the block's lines must stand, one after the other, somewhere in the run.

A block preceded by

    <!-- README check: PROGRAM ARGUMENTS..., standard error, excerpt -->

shows what PROGRAM writes on standard error when run with those arguments
and no input: the block's lines must stand there, one after the other. One
preceded by

    <!-- README check: PROGRAM ARGUMENTS..., output -->

(or ", output, excerpt") shows what PROGRAM writes on standard output when
run with those arguments (split as a POSIX shell splits them, quotes and
all), in the README's folder, with no input; CRLF line ends are shown as
line ends.

Usage: readme_test.py README BUILD_FOLDER
"""

import os
import pty
import re
import select
import shlex
import subprocess
import sys
import time

CHECK = re.compile(r"<!-- README check: (\S+(?: --\S+)*) < (\S+?)(, as typed|, excerpt)? -->")
# An argument is a word, or holds words in double quotes, as in "NAME |ID".
ARGUMENTS = r'((?: (?:"[^"]*"|[^ ,"])+)*)'
ERRORS = re.compile(r"<!-- README check: (\S+)%s, standard error, excerpt -->" % ARGUMENTS)
OUTPUT = re.compile(r"<!-- README check: (\S+)%s, output(, excerpt)? -->" % ARGUMENTS)
CLEAR = "\x1b[H\x1b[2J\x1b[3J"
QUIET_SECONDS = 0.3  # no output for this long: the program waits for an answer
STEP_SECONDS = 10


def run(program, answers):
    with open(answers, "rb") as stdin:
        return subprocess.run(program.split(" "), stdin=stdin, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, check=False,
                              timeout=STEP_SECONDS).stdout.decode()


def read_quietly(master):
    """What the terminal shows until the program has been quiet a while."""
    shown = b""
    deadline = time.monotonic() + STEP_SECONDS
    while time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], QUIET_SECONDS)
        if not ready:
            break
        try:
            chunk = os.read(master, 65536)
        except OSError:  # the program has ended and the terminal is gone
            break
        if not chunk:
            break
        shown += chunk
    return shown


def typed(program, answers):
    master, slave = pty.openpty()
    process = subprocess.Popen(program.split(" "), stdin=slave, stdout=slave, stderr=slave)
    os.close(slave)
    shown = read_quietly(master)
    with open(answers, "rb") as lines:
        for line in lines:
            answers_only = re.sub(rb"(^|\s)#.*", b"", line).rstrip()
            if not answers_only:
                continue
            os.write(master, answers_only + b"\n")
            shown += read_quietly(master)
    process.wait(timeout=STEP_SECONDS)
    os.close(master)
    return shown.decode().replace("\r\n", "\n").replace(CLEAR, "")


def main():
    readme, build = sys.argv[1], os.path.abspath(sys.argv[2])
    source = os.path.dirname(os.path.abspath(readme))
    lines = open(readme, encoding="utf-8").read().split("\n")
    passed = failed = 0
    for number, line in enumerate(lines):
        match = CHECK.fullmatch(line.strip())
        errors = ERRORS.fullmatch(line.strip())
        output = OUTPUT.fullmatch(line.strip())
        if not match and not errors and not output:
            continue
        # A block in a list is indented as its check is.
        indent = line[:len(line) - len(line.lstrip())]
        if lines[number + 1] != indent + "```":
            print("FAILED: line %d: no code block after the check" % (number + 1))
            failed += 1
            continue
        end = lines.index(indent + "```", number + 2)
        block = "\n".join(text[len(indent):] for text in lines[number + 2:end]) + "\n"
        if output:
            program, arguments, excerpt = output.groups()
            got = subprocess.run([os.path.join(build, program)] + shlex.split(arguments),
                                 stdin=subprocess.DEVNULL, capture_output=True, check=False,
                                 cwd=source, timeout=STEP_SECONDS).stdout.decode()
            got = got.replace("\r\n", "\n")
            if got == block or (excerpt and "\n" + block in "\n" + got):
                passed += 1
                print("ok: line %d: %s" % (number + 1, line))
            else:
                failed += 1
                print("FAILED: line %d: %s differs from a real run:\n%s" % (number + 1, line, got))
            continue
        if errors:
            program, arguments = errors.groups()
            got = subprocess.run([os.path.join(build, program)] + shlex.split(arguments),
                                 stdin=subprocess.DEVNULL, capture_output=True, check=False,
                                 timeout=STEP_SECONDS).stderr.decode()
            if "\n" + block in "\n" + got:
                passed += 1
                print("ok: line %d: %s" % (number + 1, line))
            else:
                failed += 1
                print("FAILED: line %d: %s differs from a real run:\n%s" % (number + 1, line, got))
            continue
        program, answers, way = match.groups()
        program = os.path.join(build, program)
        answers = os.path.join(source, answers)
        got = typed(program, answers) if way == ", as typed" else run(program, answers)
        if not got.endswith("\n"):
            got += "\n"
        if way == ", excerpt" and "\n" + block in "\n" + got:
            got = block
        if got != block:
            failed += 1
            print("FAILED: line %d: %s differs from a real run:\n%s" % (number + 1, line, got))
        else:
            passed += 1
            print("ok: line %d: %s" % (number + 1, line))
    if passed + failed == 0:
        print("FAILED: no transcript checked")
        failed += 1
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

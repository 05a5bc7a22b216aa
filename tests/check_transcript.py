#!/usr/bin/env python3
"""Runs a program on an answer file and checks its standard output against
an expected transcript, byte for byte; with --windows the program is a
Windows one, which writes every line break as \\r\\n. For CI's checks of the
packaged programs.

Usage: check_transcript.py [--windows] ANSWERS EXPECTED COMMAND...
"""

import subprocess
import sys


def main():
    args = sys.argv[1:]
    windows = args[0] == "--windows"
    if windows:
        args = args[1:]
    answers, expected_path, command = args[0], args[1], args[2:]
    with open(expected_path, "rb") as expected_file:
        expected = expected_file.read()
    if windows:
        expected = expected.replace(b"\n", b"\r\n")
    with open(answers, "rb") as stdin:
        run = subprocess.run(command, stdin=stdin, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, timeout=120, check=False)
    if run.returncode != 0 or run.stdout != expected or run.stderr:
        print("FAILED: %s: status %d, standard error %r, output differs: %s"
              % (" ".join(command), run.returncode, run.stderr, run.stdout != expected))
        return 1
    print("ok: %s < %s" % (" ".join(command), answers))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks -o FILE in hashprobe-trace and hashprobe-mark: in every mode FILE
gets byte for byte what standard output would get, with the same status
and standard error; FILE is written whole, never seen half-written, and
left as it was when the output cannot be written; a name after -o that
begins with - is FILE's; and nothing clears the screen.

Usage: output_file_test.py EXAMPLES_FOLDER HASHPROBE_TRACE HASHPROBE_MARK [EMULATOR...]

Natively on Linux, writes that fail are made by strace, when it is there.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from program_run import run_program

OLD = b"the file as it was\n"


def main():
    examples, trace, mark = sys.argv[1:4]
    emulator = sys.argv[4:]
    native = not trace.endswith(".exe")
    worked = os.path.join(examples, "worked-example.txt")
    sheets = [os.path.join(examples, "sheets", name) for name in ("ada.txt", "ben.txt", "cy.txt")]
    folder = tempfile.mkdtemp(prefix="hashprobe_output_file_%d_" % os.getpid())
    out = os.path.join(folder, "out.txt")

    def run(program, arguments, stdin=b""):
        return run_program(emulator + [program] + arguments, stdin, folder)

    def left():
        """What the folder holds besides the program's file: nothing."""
        return sorted(set(os.listdir(folder)) - {"out.txt"})

    failures = []

    def check(name, problem):
        if problem:
            failures.append(name)
            print("FAILED: %s: %s" % (name, problem))
        else:
            print("ok:", name)

    modes = [
        ("the trace", trace, [worked], b""),
        ("the trace of standard input", trace, [], open(worked, "rb").read()),
        ("practice", trace, ["--practice", os.path.join(examples, "practice.txt")], b""),
        ("a run that ends early", trace, [], b"5 3 7 1 12"),
        ("a page", trace, ["--html", worked], b""),
        ("a page that ends early", trace, ["--html"], b"5 3 7 1 12"),
        ("a worksheet", trace, ["--worksheet", "--exercise=17", "--method=linear"], b""),
        ("an answer key", trace, ["--answer-key", "--exercise=17", "--method=quadratic"], b""),
        ("a worksheet's page", trace, ["--html", "--worksheet", "--exercise=17",
                                       "--method=linear"], b""),
        ("a worked solution", trace, ["--exercise=17", "--method=quadratic"], b""),
        ("a worked solution's page", trace, ["--html", "--exercise=17", "--method=quadratic"], b""),
        ("operations", trace, ["--operations", "--method=linear",
                               os.path.join(examples, "operations.txt")], b""),
        ("an operations exercise", trace, ["--operations", "--exercise=12", "--method=quadratic"],
         b""),
        ("operations without a size", trace, ["--operations", "--method=linear"], b"# none"),
        ("the report", mark, sheets, b""),
        ("the report, with a sheet that cannot be opened", mark, sheets + ["gone.txt"], b""),
        ("the CSV", mark, ["--csv"] + sheets + ["gone.txt"], b""),
    ]
    for name, program, arguments, stdin in modes:
        with open(out, "wb") as file:
            file.write(OLD)
        status, wanted, error = run(program, arguments, stdin)
        got = run(program, arguments + ["-o", out], stdin)
        with open(out, "rb") as file:
            written = file.read()
        check("-o: " + name, (got != (status, b"", error) and "got %r, wanted %r"
                              % (got, (status, b"", error))) or
              (written != wanted and "the file differs from standard output: %r, not %r"
               % (written[:200], wanted[:200])) or
              (left() and "left beside it: %r" % left()))

    # A name after -o that begins with - is the file's, and one outside any
    # ANSI code page is the one written; standard output then holds nothing.
    for named in ("-out.txt", "-", "\u03a9mega.txt"):
        got = run(trace, ["--worksheet", "--exercise=3", "-o", named, "--method=linear"])
        path = os.path.join(folder, named)
        check("-o %r" % named, (got[:2] != (0, b"") and "got %r" % (got,)) or
              (not os.path.isfile(path) and "no file %s" % named))
        if os.path.exists(path):
            os.remove(path)

    # A command line that cannot be used, or an input that cannot be opened,
    # writes nothing, and FILE stays as it was.
    for arguments in (["--bogus", "-o", out], ["-o", out, "gone.txt"]):
        with open(out, "wb") as file:
            file.write(OLD)
        got = run(trace, arguments)
        check("FILE untouched by %s" % " ".join(arguments[:1]),
              (open(out, "rb").read() != OLD and "it was written") or left())

    check_written_whole(run, check, trace, out, emulator)
    if native:
        check_failures(check, trace, mark, sheets, out, left)
        check_replaced(run, check, trace, folder, out, left)
        check_no_clearing(check, trace, worked)
    shutil.rmtree(folder)
    print("%d failed" % len(failures))
    return 1 if failures else 0


def check_written_whole(run, check, trace, out, emulator):
    """While the run writes, FILE is as it was and the output grows beside
    it; once it ends, FILE holds all of it and nothing is left beside it."""
    folder = os.path.dirname(out)
    with open(out, "wb") as file:
        file.write(OLD)
    answers = [b"5 3 7 1 ", b"12 1 1 17 2 2 2\n"]
    process = subprocess.Popen(emulator + [trace, "-o", out], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=folder)
    process.stdin.write(answers[0])
    process.stdin.flush()
    beside, during = [], None
    for _ in range(600):  # the first prompts are written before the next answer is read
        beside = [name for name in os.listdir(folder) if name.endswith(".tmp")]
        if beside and os.path.getsize(os.path.join(folder, beside[0])) > 0:
            during = open(out, "rb").read()
            break
        time.sleep(0.05)
    process.stdin.write(answers[1])
    process.stdin.close()
    process.wait(timeout=120)
    wanted = run(trace, [], b"".join(answers))[1]
    after = sorted(os.listdir(folder))
    check("-o: written whole", (during != OLD and "during the run FILE held %r, beside %r"
                                % (during and during[:80], beside)) or
          (open(out, "rb").read() != wanted and "FILE is not the trace") or
          (after != ["out.txt"] and "left beside it: %r" % after))


def strace_run(program, arguments, call, failure):
    """The program run by strace, with `call` made to fail as `failure` says.
    LeakSanitizer, in a build with sanitizers, cannot run under strace."""
    environment = dict(os.environ)
    environment["ASAN_OPTIONS"] = environment.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    done = subprocess.run(["strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + call, "-e",
                           "inject=%s:%s" % (call, failure), program] + arguments,
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=120, check=False,
                          env=environment)
    return done.returncode, done.stdout, done.stderr


def check_failures(check, trace, mark, sheets, out, left):
    """A write that fails, on the first write or midway, and a rename that
    fails: FILE is as it was, and nothing is left beside it."""
    if shutil.which("strace") is None or subprocess.run(
            ["strace", "-o", "/dev/null", "true"], check=False).returncode != 0:
        print("strace cannot run here: failing writes are not checked")
        return
    cases = [
        ("the first write of a page", trace, ["--html", sheets[0]], "write",
         "error=ENOSPC:when=1", b"hashprobe-trace: the output could not be written.\n"),
        # Forty classes' report takes several writes; the second fails.
        ("a write midway through a report", mark, sheets * 40, "write", "error=ENOSPC:when=2",
         b"hashprobe-mark: the output could not be written.\n"),
        ("a rename", mark, ["--csv"] + sheets, "rename", "error=EXDEV",
         b"hashprobe-mark: cannot write %s: Invalid cross-device link.\n" % out.encode()),
    ]
    for name, program, arguments, call, failure, said in cases:
        with open(out, "wb") as file:
            file.write(OLD)
        got = strace_run(program, arguments + ["-o", out], call, failure)
        check("-o: " + name + " that fails", (got != (1, b"", said) and "got %r" % (got,)) or
              (open(out, "rb").read() != OLD and "FILE was written") or
              (left() and "left beside it: %r" % left()))


def check_replaced(run, check, trace, folder, out, left):
    """A FILE replaced keeps its permissions, and a symbolic link to it stays
    a link to the file that now holds the output."""
    with open(out, "wb") as file:
        file.write(OLD)
    os.chmod(out, 0o640)
    link = os.path.join(folder, "link.txt")
    os.symlink("out.txt", link)
    got = run(trace, ["--worksheet", "--exercise=3", "--method=linear", "-o", link])
    wanted = run(trace, ["--worksheet", "--exercise=3", "--method=linear"])[1]
    check("-o: a file replaced, by a link to it",
          (got[0] != 0 and "got %r" % (got,)) or
          (not os.path.islink(link) and "the link is gone") or
          (open(out, "rb").read() != wanted and "the file it names was not written") or
          (os.stat(out).st_mode & 0o777 != 0o640 and "its permissions are %o"
           % (os.stat(out).st_mode & 0o777)) or
          (left() != ["link.txt"] and "left beside it: %r" % left()))
    os.remove(link)


def check_no_clearing(check, trace, worked):
    """With -o, even a terminal named as FILE is not cleared."""
    import pty  # pylint: disable=import-outside-toplevel
    master, slave = pty.openpty()
    done = subprocess.run([trace, worked, "-o", os.ttyname(slave)], stdin=subprocess.DEVNULL,
                          stdout=slave, stderr=subprocess.PIPE, timeout=60, check=False)
    os.close(slave)
    shown = b""
    try:
        while True:
            piece = os.read(master, 65536)
            if not piece:
                break
            shown += piece
    except OSError:
        pass
    os.close(master)
    check("-o: nothing clears the screen", (done.returncode != 0 and "status %d" % done.returncode)
          or (b"\x1b[2J" in shown and "the screen was cleared") or
          (b"load factor 3/5" not in shown and "the trace is not there: %r" % shown[-80:]))


if __name__ == "__main__":
    sys.exit(main())

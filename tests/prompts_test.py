#!/usr/bin/env python3
"""Drives hashprobe over pipes the way a person at the console does: each
answer is sent only once its prompt has arrived. A program that waits for
input while a prompt is still in its buffer stalls here, and the step fails
at its time limit.

With --trace, COMMAND runs hashprobe-trace, and its practice, which asks
for every slot: it echoes every answer after its prompt (its input is a
pipe, no terminal), adds its own lines, and shows its whole summary before
it reads the rest of its input.

Usage: prompts_test.py [--trace] [--line-end lf|cr|crlf] COMMAND...

COMMAND runs the program, for example `wine hashprobe.exe`; a Windows
program (one whose name ends in .exe) writes every line break as \r\n.
Answers are sent with the line end given (default lf).
"""

import argparse
import os
import queue
import subprocess
import sys
import threading
import time

STEP_SECONDS = 10

SIZE = b"Enter the size of the hash table:  "
COUNT = b"\nEnter the number of elements: "
ELEMENTS = b"Enter Elements: "
MENU = b"\n1.Linear Probing\n2.Quadratic Probing \nEnter your option: "
INVALID = b"Invalid option. Using linear probing by default.\n"
SIZE_REFUSED = b"The table size must be a whole number, at most 20.\n" + SIZE
KEY_REFUSED = b"The key must be a whole number from 0 to 2147483647.\nEnter the key again: "
CLEAR = b"\x1b[H\x1b[2J\x1b[3J"


def listing(slots):
    return b"\nThe elements in the array are: " + b"".join(
        b"\n  Element at position %d: %d" % (position, value)
        for position, value in enumerate(slots))


def as_written(command, text):
    """What a program writes for text: a Windows one writes \\n as \\r\\n."""
    windows = any(part.endswith(".exe") for part in command)
    return text.replace(b"\n", b"\r\n") if windows else text


class Failure(Exception):
    pass


class Session:
    """One run of the program with its standard streams on pipes."""

    def __init__(self, command, line_end=b"\n", stdin=subprocess.PIPE):
        self.process = subprocess.Popen(
            command, stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.line_end = line_end
        self.arrived = queue.Queue()
        self.output = b""
        threading.Thread(target=self._pump, daemon=True).start()

    def _pump(self):
        while True:
            chunk = self.process.stdout.read1(65536)
            self.arrived.put(chunk)
            if not chunk:
                return

    def expect(self, text):
        """Waits until the output so far ends with text, all of it new."""
        wanted = self.output + as_written(self.process.args, text)
        deadline = time.monotonic() + STEP_SECONDS
        while self.output != wanted:
            if not wanted.startswith(self.output):
                raise Failure("expected %r, got %r" % (wanted, self.output))
            try:
                chunk = self.arrived.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise Failure("no %r after %d s; output so far ends %r"
                              % (text, STEP_SECONDS, self.output[-120:])) from None
            if not chunk:
                raise Failure("output ended before %r" % text)
            self.output += chunk

    def answer(self, text):
        try:
            self.process.stdin.write(text + self.line_end)
            self.process.stdin.flush()
        except BrokenPipeError:
            raise Failure("the program stopped reading before %r; output so far ends %r"
                          % (text, self.output[-120:])) from None

    def finish(self, status, error=b"", last=b""):
        """Closes the input and checks that nothing more than last is written."""
        self.process.stdin.close()
        try:
            got = self.process.wait(timeout=STEP_SECONDS)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Failure("still running %d s after its input closed" % STEP_SECONDS) from None
        rest = b""
        while True:
            chunk = self.arrived.get(timeout=STEP_SECONDS)
            if not chunk:
                break
            rest += chunk
        err = self.process.stderr.read()
        error = as_written(self.process.args, error)
        if rest != as_written(self.process.args, last):
            raise Failure("at the end, output %r; wanted %r" % (rest, last))
        if got != status or err != error:
            raise Failure("status %d with %r on standard error; wanted %d with %r"
                          % (got, err, status, error))


def converse(program, steps, status, error=b"", last=b"", session=None):
    """program: (command, line end); steps: the output to wait for, then the
    answer to send (None: none); last: what is written once the input is
    closed. session: one already started, instead of a new one on pipes."""
    session = session or Session(*program)
    try:
        for text, reply in steps:
            session.expect(text)
            if reply is not None:
                session.answer(reply)
        session.finish(status, error, last)
    finally:
        if session.process.poll() is None:
            session.process.kill()


WHOLE_DIALOGUE = [
    (SIZE, b"21"),
    (SIZE_REFUSED, b"5"),
    (COUNT, b"3"),
    (ELEMENTS, b"-7"),
    (KEY_REFUSED, b"7"),
    (MENU, b"1"),
    (b"", b"12"),  # no prompt of its own for the next key
    (MENU, b"1"),
    (MENU, b"1"),
    (b"", b"17"),
    (MENU, b"x"),
    (INVALID + MENU, b"2"),
    (MENU, b"2"),
    (listing([-1, 17, 7, 12, -1]), None),
]


def whole_dialogue(program):
    converse(program, WHOLE_DIALOGUE, status=0)


def input_closed_at_a_prompt(program):
    converse(program, [
        (SIZE, b"3"),
        (COUNT, b"1"),
        (ELEMENTS, b"4"),
        (MENU, None),
    ], status=1, error=b"hashprobe: the input ended before an option for key 1 of 1 was given.\n")


class LateWriter:
    """The write end of a pipe whose read end, the program's standard input,
    is non-blocking; every answer comes a little after its prompt."""

    def __init__(self, descriptor):
        self.descriptor = descriptor

    def write(self, data):
        time.sleep(0.05)
        os.write(self.descriptor, data)

    def flush(self):
        pass

    def close(self):
        os.close(self.descriptor)


def non_blocking_input(program):
    """A standard input left non-blocking by another program is waited on,
    not taken as ended."""
    read_end, write_end = os.pipe()
    os.set_blocking(read_end, False)
    session = Session(*program, stdin=read_end)
    os.close(read_end)
    session.process.stdin = LateWriter(write_end)
    converse(program, WHOLE_DIALOGUE, status=0, session=session)


def partial_writes(program):
    """A standard output left non-blocking and read slowly takes each large
    write only in part; every byte must still arrive once and in order."""
    import tempfile  # pylint: disable=import-outside-toplevel
    misses = 20002  # key 5 circles among slots 0, 1 and 4, then lands in slot 2
    answers = b"5 4 0 1 1 1 4 1 5\n" + b"2\n" * misses + b"1\n"
    wanted = SIZE + COUNT + ELEMENTS + MENU * (3 + misses + 1) + listing([0, 1, 5, -1, 4])
    with tempfile.TemporaryFile() as stdin:
        stdin.write(answers)
        stdin.seek(0)
        read_end, write_end = os.pipe()
        os.set_blocking(write_end, False)
        process = subprocess.Popen(program[0], stdin=stdin, stdout=write_end,
                                   stderr=subprocess.PIPE)
        os.close(write_end)
        output = b""
        while True:
            time.sleep(0.001)
            chunk = os.read(read_end, 16384)
            if not chunk:
                break
            output += chunk
        os.close(read_end)
        process.wait(timeout=STEP_SECONDS)
    if process.returncode != 0 or output != wanted:
        raise Failure("status %d, %d bytes where %d were wanted, first difference at %d"
                      % (process.returncode, len(output), len(wanted),
                         next((i for i, (a, b) in enumerate(zip(output, wanted)) if a != b),
                              min(len(output), len(wanted)))))


def read_terminal(master):
    output = b""
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:  # the terminal is gone once the program has ended
            break
        if not chunk:
            break
        output += chunk
    os.close(master)
    return output


def clears_a_terminal(program):
    """On a terminal the screen is cleared first; the pipes above show it is
    not cleared where output goes elsewhere."""
    import pty  # pylint: disable=import-outside-toplevel
    master, slave = pty.openpty()
    process = subprocess.Popen(program[0], stdin=subprocess.PIPE, stdout=slave,
                               stderr=subprocess.PIPE)
    os.close(slave)
    process.communicate(b"1 0\n", timeout=STEP_SECONDS)
    output = read_terminal(master)
    if process.returncode != 0 or not output.startswith(CLEAR + SIZE):
        raise Failure("status %d, output %r" % (process.returncode, output[:80]))


def report_on_a_line_of_its_own(program):
    """On a terminal, the line that says the input ended does not land on the
    prompt's line; a file or a pipe gets the one line alone (above)."""
    import pty  # pylint: disable=import-outside-toplevel
    master, slave = pty.openpty()
    process = subprocess.Popen(program[0], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=slave)
    os.close(slave)
    out, _ = process.communicate(b"3\n", timeout=STEP_SECONDS)
    error = read_terminal(master)
    wanted = b"\r\nhashprobe: the input ended before the number of elements was given.\r\n"
    if process.returncode != 1 or out != SIZE + COUNT or error != wanted:
        raise Failure("status %d, output %r, error %r" % (process.returncode, out, error))


TRACE_OF_FOUR = (
    b"  attempt 0, linear: (4 % 3 + 0) % 3 = 1: empty, 4 stored\n"
    b"  table  0:--   1:4    2:--\n" + listing([-1, 4, -1]) + b"\n\n"
    b"  key 4 in slot 1: 1 attempt\n"
    b"    slot tried: 1\n"
    b"    linear search: found in slot 1 after 1 probe\n"
    b"    quadratic search: found in slot 1 after 1 probe\n"
    b"  1 attempt in all, 0 of them found their slot taken\n"
    b"  load factor 1/3 = 0.33\n")


def trace_dialogue(program):
    converse(program, [
        (SIZE, b"3"),
        (b"3\n" + COUNT, b"1"),
        (b"1\n" + ELEMENTS, b"4"),
        (b"4\n" + MENU, b"1"),
        (b"1\n" + TRACE_OF_FOUR, b"2"),
    ], status=0,
             # Then it reads to the end, and counts what it finds.
             last=b"  1 answer was left over after the table was complete:\n    2\n")


def practice_dialogue(program):
    """Each slot's question is on the screen before its answer is read, and
    so is the rule when it is asked for; then the verdict, before the
    attempt's own line."""
    command, line_end = program
    converse((command + ["--practice"], line_end), [
        (SIZE, b"3"),
        (b"3\n" + COUNT, b"1"),
        (b"1\n" + ELEMENTS, b"4"),
        (b"4\n" + MENU, b"1"),
        (b"1\n  Type ? at a slot question to see the rule, or q to stop and see your score.\n"
         b"  attempt 0, linear: which slot? ", b"?"),
        (b"?\n  home slot 4 % 3 = 1; attempt 0, linear: (1 + 0) % 3\n"
         b"  attempt 0, linear: which slot? ", b"1"),
        (b"1\n  right: slot 1\n" + TRACE_OF_FOUR + b"  your slots: 1 of 1 right\n"
         b"    rule asked for: 1\n", None),
    ], status=0)


TASK_3 = (b"Exercise 3: insert the keys 72, 7, 61, 70, 88 in this order into a table of 9\n"
          b"slots, choosing linear or quadratic probing at every attempt.\n\n")


def exercise_at_a_terminal(program):
    """An exercise's task comes first, and its table stands after its
    prompts as if typed, at a terminal too, and the first menu is on the
    screen before anything is typed."""
    import pty  # pylint: disable=import-outside-toplevel
    master, slave = pty.openpty()
    process = subprocess.Popen(program[0] + ["--exercise", "3"], stdin=slave, stdout=slave,
                               stderr=slave)
    os.close(slave)
    wanted = (CLEAR + TASK_3 + SIZE + b"9\n" + COUNT + b"5\n" + ELEMENTS + b"72\n" +
              MENU).replace(b"\n", b"\r\n")
    shown = b""
    deadline = time.monotonic() + STEP_SECONDS
    while len(shown) < len(wanted) and time.monotonic() < deadline:
        shown += os.read(master, 65536)
    process.kill()
    process.wait(timeout=STEP_SECONDS)
    os.close(master)
    if shown != wanted:
        raise Failure("the terminal shows %r" % shown)


def typed_ahead(program):
    """At a terminal, answers typed on one line stand before the prompts
    that ask for them, so each of them after the first is echoed after its
    prompt, and every line of the trace starts on a line of its own."""
    import pty  # pylint: disable=import-outside-toplevel
    master, slave = pty.openpty()
    process = subprocess.Popen(program[0], stdin=slave, stdout=slave, stderr=slave)
    os.close(slave)
    shown = b""
    deadline = time.monotonic() + STEP_SECONDS
    while not shown.endswith(SIZE) and time.monotonic() < deadline:
        shown += os.read(master, 65536)
    os.write(master, b"3 1 4 1\n")
    shown += read_terminal(master)
    process.wait(timeout=STEP_SECONDS)
    # The terminal shows the line as it was typed, then the program's output.
    wanted = (CLEAR + SIZE + b"3 1 4 1\n" + COUNT + b"1\n" + ELEMENTS + b"4\n" + MENU + b"1\n"
              + TRACE_OF_FOUR).replace(b"\n", b"\r\n")
    if process.returncode != 0 or shown != wanted:
        raise Failure("status %d, the terminal shows %r" % (process.returncode, shown))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--trace", action="store_true")
    parser.add_argument("--line-end", choices=["lf", "cr", "crlf"], default="lf")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    line_end = {"lf": b"\n", "cr": b"\r", "crlf": b"\r\n"}[args.line_end]
    program = (args.command, line_end)
    checks = [whole_dialogue, input_closed_at_a_prompt]
    if os.name == "posix" and not args.command[-1].endswith(".exe"):
        checks += [non_blocking_input, partial_writes, clears_a_terminal,
                   report_on_a_line_of_its_own]
    if args.trace:
        checks = [trace_dialogue, practice_dialogue]
        if os.name == "posix" and not args.command[-1].endswith(".exe"):
            checks += [typed_ahead, exercise_at_a_terminal]
    failed = 0
    for check in checks:
        try:
            check(program)
            print("ok:", check.__name__)
        except Failure as failure:
            failed += 1
            print("FAILED:", check.__name__ + ":", failure)
    print("%d passed, %d failed" % (len(checks) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

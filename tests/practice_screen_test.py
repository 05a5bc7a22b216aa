#!/usr/bin/env python3
"""Practises an exercise of the largest shape (13 slots, 11 keys) at a real
terminal of 80 columns and 25 lines, one answer typed after each prompt, as
a student does, with every slot right and with many wrong, by either
method. Once the run is over and the shell's prompt has taken the last
line, the 24 lines above it must hold the last answer's verdict, said
again, the finished table, the totals and the score, with as many of the
wrong slots as fit, each line within 79 columns; all of it as the same
answers give it from a file.

The terminal is tmux's, on a server of this run's own.

Usage: practice_screen_test.py HASHPROBE-TRACE
"""

import os
import re
import subprocess
import sys
import tempfile
import time

STEP_SECONDS = 10
EXERCISE = 4  # 13 slots, keys 52, 25, 14, 29, 66, 9, 24, 94, 63, 89, 64
SIZE = 13
PROMPT = "$ "  # the shell's, after the run
SCREEN_LINES = 25


class Failure(Exception):
    pass


class Terminal:
    """A tmux window of 80 by 25, on a server that this run alone uses."""

    def __init__(self, command):
        self.socket = "hashprobe-%d" % os.getpid()
        self.tmux("new-session", "-d", "-s", "practice", "-x", "80", "-y", str(SCREEN_LINES),
                  command)
        self.tmux("set-option", "-t", "practice", "status", "off")
        size = self.tmux("display-message", "-p", "-t", "practice",
                         "#{pane_width}x#{pane_height}").strip()
        if size != "80x%d" % SCREEN_LINES:
            raise Failure("the terminal is %s, not 80x%d" % (size, SCREEN_LINES))

    def tmux(self, *arguments):
        return subprocess.run(["tmux", "-L", self.socket, "-f", os.devnull, *arguments],
                              check=True, capture_output=True, text=True).stdout

    def screen(self):
        """The lines on the screen, their trailing blanks left out."""
        return self.tmux("capture-pane", "-p", "-t", "practice").split("\n")[:SCREEN_LINES]

    def history(self):
        return self.tmux("capture-pane", "-p", "-S", "-", "-t", "practice")

    def type(self, answer):
        self.tmux("send-keys", "-t", "practice", "-l", answer + "\r")

    def wait_for(self, what, ready):
        deadline = time.monotonic() + STEP_SECONDS
        while not ready():
            if time.monotonic() > deadline:
                raise Failure("no %s after %d s; the screen:\n%s"
                              % (what, STEP_SECONDS, "\n".join(self.screen())))
            time.sleep(0.01)

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], check=False,
                       capture_output=True)


def answer_key(trace, method):
    """Each key's slots, in order, as the answer key of the exercise has them."""
    sheet = subprocess.run([trace, "--answer-key", "--exercise", str(EXERCISE), "--method",
                            method], check=True, capture_output=True, text=True).stdout
    keys = []
    for line in sheet.split("\n"):
        found = re.match(r"^([0-9]+):((?: [0-9]+)+)(?: none)?$", line)
        if found:
            keys.append((int(found.group(1)), [int(slot) for slot in found.group(2).split()]))
    if len(keys) != 11:
        raise Failure("exercise %d has not 11 keys:\n%s" % (EXERCISE, sheet))
    return keys


def wrong_answers(keys, method):
    """A wrong slot at most attempts, of many kinds: one off, the key, past
    the table, the slot before, the quotient's; the last one the quotient's
    too, whose verdict is the longest."""
    def quotients(key, attempt):
        return (key // SIZE + (attempt if method == "linear" else attempt * attempt)) % SIZE
    answers = []
    for key, slots in keys:
        for attempt, slot in enumerate(slots):
            kind = len(answers) % 5
            if kind == 0:
                answers.append(slot)
            elif kind == 1:
                answers.append((slot + 1) % SIZE)
            elif kind == 2:
                answers.append(key if key >= SIZE else 40)
            elif kind == 3 and attempt > 0:
                answers.append(slots[attempt - 1])
            else:
                answers.append(quotients(key, attempt))
    answers[-1] = quotients(keys[-1][0], len(keys[-1][1]) - 1)
    if answers[-1] == keys[-1][1][-1]:
        raise Failure("the last answer, meant to be wrong, is right")
    return answers


def block(lines, start):
    """A line and the lines that go on from it, indented by four, as one."""
    joined = lines[start]
    for line in lines[start + 1:]:
        if not line.startswith("    ") or line.startswith("     "):
            break
        joined += " " + line.strip()
    return joined


def from_file(trace, method, answers):
    """The run of the same answers from a file, which keeps the order it has
    always had."""
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as file:
        file.write(" ".join(str(answer) for answer in answers) + "\n")
    try:
        run = subprocess.run([trace, "--practice", "--exercise", str(EXERCISE), "--method",
                              method, file.name], check=True, capture_output=True, text=True)
    finally:
        os.remove(file.name)
    return run.stdout.split("\n")


def check(trace, method, answers, name):
    keys = answer_key(trace, method)
    slots = [slot for _, key_slots in keys for slot in key_slots]
    right = sum(1 for answer, slot in zip(answers, slots) if answer == slot)
    filed = from_file(trace, method, answers)
    # What the file's run says, which the last screen must say again.
    verdicts = [i for i, line in enumerate(filed)
                if line.startswith("  right: slot ") or line.startswith("  not slot ")]
    last_verdict = block(filed, verdicts[-1]).strip()
    pictures = [i for i, line in enumerate(filed) if line.startswith("  table  0:")]
    picture = filed[pictures[-1]:pictures[-1] + 2]
    score = "  your slots: %d of %d right" % (right, len(slots))
    tally = filed[filed.index(score) + 1:]
    where = [line for line in tally if line.startswith("    key ")]
    kinds = [line for line in tally if line.startswith("    ") and line not in where and
             not re.match(r"^    and [0-9]+ more$", line)]
    totals = [line for line in filed if " attempts in all, " in line or
              line.startswith("  load factor ")]

    terminal = Terminal("%s --practice --exercise %d --method %s; printf '%s'; sleep 600"
                        % (trace, EXERCISE, method, PROMPT))
    try:
        for sent, answer in enumerate(answers):
            terminal.wait_for("slot question %d" % (sent + 1), lambda: terminal.history().count(
                "which slot?") == sent + 1 and terminal.screen()[cursor_y(terminal)]
                              .endswith("which slot?"))
            terminal.type(str(answer))
        terminal.wait_for("shell prompt", lambda: terminal.screen()[-1] == PROMPT.strip())
        screen = terminal.screen()
    finally:
        terminal.close()

    last = screen[:SCREEN_LINES - 1]
    wanted = "last slot answered, key %d, attempt %d: %s" % (keys[-1][0], len(keys[-1][1]) - 1,
                                                           last_verdict)
    said_again = [i for i, line in enumerate(last) if line.startswith("  last slot answered, ")]
    problems = []
    if not said_again or block(last, said_again[0]).strip() != wanted:
        problems.append("the last answer's verdict, said again: %s" % wanted)
    for what, lines in (("the finished table", picture), ("the totals", totals),
                        ("the score", [score]), ("the kinds of mistake", kinds)):
        if not all(line in last for line in lines):
            problems.append("%s: %s" % (what, lines))
    shown = [line for line in last if line.startswith("    key ")]
    if shown != where[:len(shown)]:
        problems.append("the wrong slots, in order: %s" % where)
    more = [line for line in last if re.match(r"^    and [0-9]+ more$", line)]
    wrong = len(slots) - right
    if wrong > len(shown) and more != ["    and %d more" % (wrong - len(shown))]:
        problems.append("the wrong slots not shown, counted")
    if any(len(line) > 79 for line in screen):
        problems.append("lines within 79 columns")
    if problems:
        raise Failure("%s: the last 24 lines miss %s; the screen:\n%s"
                      % (name, "; ".join(problems), "\n".join(screen)))


def cursor_y(terminal):
    return int(terminal.tmux("display-message", "-p", "-t", "practice", "#{cursor_y}"))


def main():
    trace = os.path.abspath(sys.argv[1])
    failed = 0
    for method in ("linear", "quadratic"):
        keys = answer_key(trace, method)
        right = [slot for _, slots in keys for slot in slots]
        for name, answers in (("every slot right, %s" % method, right),
                              ("many slots wrong, %s" % method, wrong_answers(keys, method))):
            try:
                check(trace, method, answers, name)
                print("ok: %s" % name)
            except Failure as failure:
                print("FAILED: %s" % failure)
                failed += 1
    print("%d passed, %d failed" % (4 - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Holds `hashprobe-trace --practice --operations --exercise N --method M` to
the outside model of operations with tombstones (operations_model.py), on
operations exercises of both methods: each exercise's task, as the worked
solution states it, is worked by the model, and practice is answered as the
model says, every probe's slot and choice and each stored key's slot. Then
every slot and every choice is marked right, nothing is marked wrong, and
the final table is the model's. One wrong answer of each kind (a slot, n at
a tombstone, s at a tombstone, n at another key, a key stored past the
first tombstone, g at the key found) costs that answer alone, is tallied by
its kind, and the table is still the model's; and every line fits 79
columns.

Usage: operations_practice_model_test.py [--runs N] [EMULATOR...] HASHPROBE_TRACE
(--runs: the first N exercises alone, for an emulator that takes a second a run)
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import operations_model as model  # noqa: E402

EXERCISES = 60
TASK = re.compile(r"^Operations exercise [0-9]+: in a table of ([0-9]+) slots, by "
                  r"(linear|quadratic) probing: (.*)\.$")
SCORE = re.compile(r"^  slots: ([0-9]+) of ([0-9]+) right; choices: ([0-9]+) of ([0-9]+) right$")
SLOT = re.compile(r"([0-9]+):(\S+)")


def task_of(command, number, method):
    out = subprocess.run(command + ["--operations", "--exercise", str(number), "--method", method],
                         stdout=subprocess.PIPE, check=True).stdout.decode().replace("\r\n", "\n")
    text = " ".join(out.split("\n\n")[0].split("\n"))
    match = TASK.match(text)
    assert match, text
    operations = []
    for part in match.group(3).split("; "):
        verb, keys = part.split(" ", 1)
        operations += [(verb, int(key)) for key in keys.split(", ")]
    return int(match.group(1)), operations


def answers_of(run):
    """The answers the model gives, each as (kind, word, operation, probe)."""
    answers = []
    for operation in run.operations:
        for index, probe in enumerate(operation.probes):
            answers.append(("slot", str(probe.slot), operation, probe))
            last = index == len(operation.probes) - 1
            if not last:
                choice = "g"
            elif operation.stop == model.FOUND:
                choice = "f"
            elif operation.verb != "insert":
                choice = "n"
            elif operation.outcome == model.CANNOT_BE_PLACED:
                choice = "c"
            else:
                choice = "s"
            answers.append(("choice", choice, operation, probe))
            if choice == "s":
                answers.append(("stored", str(operation.slot), operation, probe))
    return answers


def wrong_ones(answers, size):
    """One wrong answer of each kind, where the run has room for it: (at,
    word, which score loses it, the tally's line)."""
    kinds = {}

    def first(name, at, word, score, tally):
        kinds.setdefault(name, (at, word, score, tally))

    for at, (kind, word, operation, probe) in enumerate(answers):
        passed = word == "g"
        if kind == "slot":
            first("slot", at, str((probe.slot + 3) % size), "slots", None)
        elif kind == "choice" and passed and probe.held == model.TOMBSTONE:
            if operation.verb == "insert":
                first("s at a tombstone", at, "s", "choices", "stored before the search was over")
            else:
                first("n at a tombstone", at, "n", "choices", "stopped at a tombstone")
        elif kind == "choice" and passed and operation.verb != "insert":
            first("n at another key", at, "n", "choices", "stopped at another key")
        elif kind == "choice" and word == "f":
            first("g at the key", at, "g", "choices", "other choices wrong")
        elif kind == "stored" and operation.outcome == model.STORED_IN_TOMBSTONE:
            first("past the tombstone", at, str((int(word) + 1) % size), "choices",
                  "stored past the first tombstone")
    return kinds


def final_table(out):
    lines = out.split("\n")
    starts = [i for i, line in enumerate(lines) if line.startswith("  table ")]
    assert starts, out
    i = starts[-1]
    text = lines[i]
    while lines[i + 1].startswith("        "):
        i += 1
        text += lines[i]
    held = {int(slot): what for slot, what in SLOT.findall(text)}
    return [{"--": model.EMPTY, "xx": model.TOMBSTONE}.get(held[s]) if held[s] in ("--", "xx")
            else int(held[s]) for s in range(len(held))]


def practise(command, number, method, words):
    result = subprocess.run(command + ["--practice", "--operations", "--exercise", str(number),
                                       "--method", method],
                            input=("\n".join(words) + "\n").encode(), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=60)
    # Windows' line ends read as line ends.
    return (result.returncode, result.stdout.decode().replace("\r\n", "\n"),
            result.stderr.decode().replace("\r\n", "\n"))


def check(command, number, method):
    size, operations = task_of(command, number, method)
    run = model.run(size, method, operations)
    answers = answers_of(run)
    words = [word.upper() if number % 2 else word for _, word, _, _ in answers]
    slots = sum(1 for kind, _, _, _ in answers if kind == "slot")
    choices = len(answers) - slots
    status, out, err = practise(command, number, method, words)
    where = "exercise %d, %s" % (number, method)
    assert status == 0 and err == "", (where, status, err)
    lines = out.split("\n")
    assert [line for line in lines if SCORE.match(line)] == [
        "  slots: %d of %d right; choices: %d of %d right" % (slots, slots, choices, choices)], \
        (where, out)
    assert not [line for line in lines if line.startswith("  not ")], (where, out)
    assert final_table(out) == run.table, (where, out)
    assert max(len(line) for line in lines) <= 79, where
    kinds = wrong_ones(answers, size)
    for name, (at, word, score, tally) in kinds.items():
        wrong = list(words)
        wrong[at] = word
        status, out, err = practise(command, number, method, wrong)
        assert status == 0 and err == "", (where, name, status, err)
        right = (slots - (score == "slots"), choices - (score == "choices"))
        want = "  slots: %d of %d right; choices: %d of %d right" % (right[0], slots, right[1],
                                                                    choices)
        assert want in out.split("\n"), (where, name, want, out)
        assert len([line for line in out.split("\n") if line.startswith("  not ")]) == 1, \
            (where, name, out)
        if tally is not None:
            assert "\n    %s: 1\n" % tally in out, (where, name, out)
        assert final_table(out) == run.table, (where, name, out)
        assert max(len(line) for line in out.split("\n")) <= 79, (where, name)
    return set(kinds)


def main():
    arguments = sys.argv[1:]
    exercises = EXERCISES
    if arguments[:1] == ["--runs"]:
        exercises, arguments = int(arguments[1]), arguments[2:]
    command = arguments
    seen = set()
    for number in range(1, exercises + 1):
        for method in model.METHODS:
            seen |= check(command, number, method)
    # Every kind of wrong answer was tried on some exercise.
    if exercises == EXERCISES:
        assert len(seen) == 6, seen
    print("operations practice held to the model on %d exercises, by both methods" % exercises)


if __name__ == "__main__":
    main()

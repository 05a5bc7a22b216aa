#!/usr/bin/env python3
"""The self-test of operations_model.py: the model on runs worked out by hand
from its rules (the worked example, quadratic probing that comes back to
slots already tried, and the faults that teaching tools are known to have),
the generator's runs over 2,000 seeds (every outcome met, the model's own
account of each run consistent), and the command line.

Usage: operations_self_test.py (or operations_model.py --self-test)
"""

import os
import re
import subprocess
import sys

import operations_model as model
from operations_model import (ALREADY_THERE, CANNOT_BE_PLACED, DELETED, EMPTY, FOUND,
                              NOT_FOUND_ALL_TRIED, NOT_FOUND_AT_EMPTY, NOT_IN_TABLE,
                              STORED_IN_EMPTY, STORED_IN_TOMBSTONE, TOMBSTONE)

SEEDS = 2000


def held_of(text):
    return {"-": EMPTY, "x": TOMBSTONE}[text] if text in ("-", "x") else int(text)


def probes_of(text):
    """Probes written "5:x 6:44 8:-", slot:held in the order of the attempts:
    x a tombstone, - an empty slot, a number a key."""
    pairs = [pair.split(":") for pair in text.split()]
    return [model.Probe(attempt, int(slot), held_of(held))
            for attempt, (slot, held) in enumerate(pairs)]


def table_of(text):
    return [held_of(held) for held in text.split()]


# Two starts that runs share: 9 slots, quadratic, keys in all the slots that
# home 0 reaches; 5 slots, linear, 10 past a tombstone in its home slot.
NINE_QUADRATIC = [
    ("insert", 9, "0:-", STORED_IN_EMPTY, 0),
    ("insert", 1, "1:-", STORED_IN_EMPTY, 1),
    ("insert", 4, "4:-", STORED_IN_EMPTY, 4),
    ("insert", 7, "7:-", STORED_IN_EMPTY, 7),
]
FIVE_LINEAR = [
    ("insert", 5, "0:-", STORED_IN_EMPTY, 0),
    ("insert", 10, "0:5 1:-", STORED_IN_EMPTY, 1),
    ("delete", 5, "0:5", DELETED, 0),
]

# Runs worked out by hand: a name, the size and method, the operations, each
# with its probes, its outcome and the slot that the outcome names (and, for
# a key that cannot be placed, the slots it reaches in the order first
# reached), and the final table with its count of tombstones.
WORKED = [
    ("the worked example", 13, "linear", [
        ("insert", 48, "9:-", STORED_IN_EMPTY, 9),
        ("insert", 70, "5:-", STORED_IN_EMPTY, 5),
        ("insert", 44, "5:70 6:-", STORED_IN_EMPTY, 6),
        ("insert", 20, "7:-", STORED_IN_EMPTY, 7),
        ("delete", 70, "5:70", DELETED, 5),
        ("search", 44, "5:x 6:44", FOUND, 6),
        ("insert", 57, "5:x 6:44 7:20 8:-", STORED_IN_TOMBSTONE, 5),
        ("search", 31, "5:57 6:44 7:20 8:-", NOT_FOUND_AT_EMPTY, 8),
    ], "- - - - - 57 44 20 - 48 - - -", 0),
    ("9 slots, quadratic: home 0 probes 0 1 4 0 7 and stops after 7", 9, "quadratic",
     NINE_QUADRATIC + [
        ("search", 18, "0:9 1:1 4:4 0:9 7:7", NOT_FOUND_ALL_TRIED, None),
        ("insert", 18, "0:9 1:1 4:4 0:9 7:7", CANNOT_BE_PLACED, None, [0, 1, 4, 7]),
    ], "9 1 - - 4 - - 7 -", 0),
]

# The faults that other teaching tools have, each a run that shows it.
FAULTS = [
    ("a delete leaves a tombstone, which a later search goes on past", 5, "linear",
     FIVE_LINEAR + [
        ("search", 10, "0:x 1:10", FOUND, 1),
    ], "x 10 - - -", 1),
    ("an insert that passes a tombstone finds the key further on", 5, "linear",
     FIVE_LINEAR + [
        ("insert", 10, "0:x 1:10", ALREADY_THERE, 1),
        ("insert", 15, "0:x 1:10 2:-", STORED_IN_TOMBSTONE, 0),
    ], "15 10 - - -", 0),
    ("key 0 deleted from slot 0, twice, and a key never there", 7, "linear", [
        ("insert", 0, "0:-", STORED_IN_EMPTY, 0),
        ("insert", 7, "0:0 1:-", STORED_IN_EMPTY, 1),
        ("insert", 14, "0:0 1:7 2:-", STORED_IN_EMPTY, 2),
        ("delete", 0, "0:0", DELETED, 0),
        ("delete", 0, "0:x 1:7 2:14 3:-", NOT_IN_TABLE, 3),
        ("search", 14, "0:x 1:7 2:14", FOUND, 2),
        ("delete", 31, "3:-", NOT_IN_TABLE, 3),
    ], "x 7 14 - - - -", 1),
    ("a search among keys and tombstones only stops once every slot is tried", 4, "linear", [
        ("insert", 4, "0:-", STORED_IN_EMPTY, 0),
        ("insert", 8, "0:4 1:-", STORED_IN_EMPTY, 1),
        ("insert", 12, "0:4 1:8 2:-", STORED_IN_EMPTY, 2),
        ("insert", 16, "0:4 1:8 2:12 3:-", STORED_IN_EMPTY, 3),
        ("delete", 8, "0:4 1:8", DELETED, 1),
        ("delete", 16, "0:4 1:x 2:12 3:16", DELETED, 3),
        ("search", 20, "0:4 1:x 2:12 3:x", NOT_FOUND_ALL_TRIED, None),
        ("search", 23, "3:x 0:4 1:x 2:12", NOT_FOUND_ALL_TRIED, None),
        ("insert", 20, "0:4 1:x 2:12 3:x", STORED_IN_TOMBSTONE, 1),
    ], "4 20 12 x", 1),
    ("a quadratic search among keys and tombstones tries what it reaches", 9, "quadratic",
     NINE_QUADRATIC + [
        ("delete", 1, "1:1", DELETED, 1),
        ("search", 27, "0:9 1:x 4:4 0:9 7:7", NOT_FOUND_ALL_TRIED, None),
    ], "9 x - - 4 - - 7 -", 1),
    ("a linear insert into a table full of keys cannot be placed", 3, "linear", [
        ("insert", 3, "0:-", STORED_IN_EMPTY, 0),
        ("insert", 4, "1:-", STORED_IN_EMPTY, 1),
        ("insert", 5, "2:-", STORED_IN_EMPTY, 2),
        ("insert", 7, "1:4 2:5 0:3", CANNOT_BE_PLACED, None, [1, 2, 0]),
    ], "3 4 5", 0),
    ("a quadratic insert that passes a tombstone and tries all goes there", 9, "quadratic",
     NINE_QUADRATIC + [
        ("delete", 1, "1:1", DELETED, 1),
        ("insert", 18, "0:9 1:x 4:4 0:9 7:7", STORED_IN_TOMBSTONE, 1),
        ("insert", 27, "0:9 1:18 4:4 0:9 7:7", CANNOT_BE_PLACED, None, [0, 1, 4, 7]),
    ], "9 18 - - 4 - - 7 -", 0),
    ("a table of one slot", 1, "linear", [
        ("insert", 5, "0:-", STORED_IN_EMPTY, 0),
        ("insert", 6, "0:5", CANNOT_BE_PLACED, None, [0]),
        ("delete", 5, "0:5", DELETED, 0),
        ("search", 6, "0:x", NOT_FOUND_ALL_TRIED, None),
        ("insert", 6, "0:x", STORED_IN_TOMBSTONE, 0),
        ("search", 6, "0:6", FOUND, 0),
    ], "6", 0),
]


def check_worked(failures, name, size, method, rows, table, tombstones):
    done = model.run(size, method, [(row[0], row[1]) for row in rows])
    if len(done.operations) != len(rows):
        failures.append("%s: %d operations done, not %d" % (name, len(done.operations), len(rows)))
    for number, (row, operation) in enumerate(zip(rows, done.operations), 1):
        wanted = {"probes": probes_of(row[2]), "outcome": row[3], "slot": row[4]}
        got = {"probes": operation.probes, "outcome": operation.outcome,
               "slot": operation.slot}
        if len(row) > 5:
            wanted["reached"], got["reached"] = row[5], operation.reached
        failures += ["%s: operation %d (%s %d): %s is %r, not %r"
                     % (name, number, row[0], row[1], what, got[what], wanted[what])
                     for what in wanted if got[what] != wanted[what]]
    counts = [len(probes_of(row[2])) for row in rows]
    for what, got, wanted in (("final table", done.table, table_of(table)),
                              ("tombstones", done.tombstones, tombstones),
                              ("probes", done.probes, sum(counts)),
                              ("probes of each", done.probe_counts, counts)):
        if got != wanted:
            failures.append("%s: %s %r, not %r" % (name, what, got, wanted))


def stop_of(operation):
    """How a search with these probes must have stopped."""
    last = operation.probes[-1].held
    return FOUND if last == operation.key else NOT_FOUND_AT_EMPTY if last == EMPTY \
        else NOT_FOUND_ALL_TRIED


def faults_in_run(done):
    """What is wrong in a run's account, judged from the account itself: each
    probe held what the table before it held there, the attempts counted from
    0, the stop where its last probe says, a change only at the outcome's
    slot, no key twice; and lines past 79 columns in the printed account."""
    faults = []
    before = [EMPTY] * done.size
    for operation in done.operations:
        if [(probe.attempt, probe.held) for probe in operation.probes] != \
                [(attempt, before[probe.slot]) for attempt, probe in enumerate(operation.probes)]:
            faults.append("probes not of the table before them")
        if operation.stop != stop_of(operation) or \
                (operation.verb == "search" and operation.outcome != operation.stop):
            faults.append("%s stopped as %r" % (operation.verb, operation.stop))
        changed = [slot for slot in range(done.size) if operation.table[slot] != before[slot]]
        if changed not in ([], [operation.slot]):
            faults.append("slots %r changed by %s, outcome %r"
                          % (changed, operation.verb, operation.outcome))
        keys = [held for held in operation.table if held >= 0]
        if len(set(keys)) != len(keys):
            faults.append("a key twice in %r" % operation.table)
        before = operation.table
    if done.tombstones != before.count(TOMBSTONE) or done.table != before:
        faults.append("the final table or its tombstones")
    faults += ["a line of %d columns" % len(line) for line in model.account(done).split("\n")
               if len(line) > 79]
    return faults


def check_generated(failures):
    """The generator's runs: the account of each is consistent, and over all
    of them every outcome is met, and so is every kind of run promised."""
    met = set()
    for seed in range(SEEDS):
        size, method, operations = model.random_operations(seed)
        done = model.run(size, method, operations)
        failures += ["seed %d: %s" % (seed, fault) for fault in faults_in_run(done)]
        met |= {size, method}
        deleted = set()
        before = [EMPTY] * size
        for operation in done.operations:
            met.add(operation.outcome)
            if operation.outcome == DELETED and operation.slot == 0:
                met.add("a delete from slot 0")
            if operation.outcome == NOT_IN_TABLE and operation.key in deleted:
                met.add("a key deleted twice")
            if EMPTY not in before and TOMBSTONE in before:
                met.add("a table of keys and tombstones only")
            if operation.outcome == DELETED:
                deleted.add(operation.key)
            if operation.key in (0, model.LARGEST_KEY):
                met.add("the key %d" % operation.key)
            before = operation.table
    wanted = set(model.OUTCOMES) | set(range(1, model.LARGEST_SIZE + 1)) | set(model.METHODS) | {
        "a delete from slot 0", "a key deleted twice", "a table of keys and tombstones only",
        "the key 0", "the key 2147483647"}
    failures += ["no generated run has %s" % missing for missing in sorted(wanted - met, key=str)]


# The command line on the worked example, and on misuses: the arguments,
# and the one line that standard error must have.
WORKED_EXAMPLE = ["13", "linear", "i", "48", "70", "44", "20", "d", "70", "s", "44",
                  "insert", "57", "search", "31"]
MISUSES = [
    ([], "wanted T linear|quadratic OPERATION KEY..., or --self-test"),
    (["9", "quadratic", "48"], "the key 48 comes before insert, delete or search"),
    (["9", "quadratic", "insert", "2147483648"],
     "a key is a whole number from 0 to 2147483647, not '2147483648'"),
    (["21", "linear", "insert", "1"], "the table size is a whole number from 1 to 20, not '21'"),
    (["9", "double", "insert", "1"], "the method is linear or quadratic, not 'double'"),
]


def check_command_lines(failures):
    """The worked example told one line a probe, each attempt and slot as
    worked out by hand, within 79 columns; each misuse told in one line, with
    status 2 and nothing on standard output."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "operations_model.py")

    def run(arguments):
        return subprocess.run([sys.executable, script] + arguments, capture_output=True,
                              text=True, timeout=60, check=False)

    done = run(WORKED_EXAMPLE)
    attempts = re.findall(r"^  attempt ([0-9]+): slot ([0-9]+), ", done.stdout, re.M)
    wanted = [(str(probe.attempt), str(probe.slot))
              for row in WORKED[0][3] for probe in probes_of(row[2])]
    if done.returncode != 0 or done.stderr or attempts != wanted or \
            any(len(line) > 79 for line in done.stdout.splitlines()):
        failures.append("the worked example's account, status %d:\n%s%s"
                        % (done.returncode, done.stdout, done.stderr))
    for arguments, error in MISUSES:
        done = run(arguments)
        if (done.returncode, done.stdout, done.stderr) != \
                (2, "", "operations_model.py: %s\n" % error):
            failures.append("%r: status %d, output %r, errors %r"
                            % (arguments, done.returncode, done.stdout, done.stderr))


def main():
    failures = []
    for fixture in WORKED + FAULTS:
        check_worked(failures, *fixture)
    check_generated(failures)
    check_command_lines(failures)
    for failure in failures:
        print("FAILED:", failure)
    print("operations model: %d runs by hand, %d generated, %d command lines: %s"
          % (len(WORKED + FAULTS), SEEDS, 1 + len(MISUSES),
             "%d failed" % len(failures) if failures else "ok"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

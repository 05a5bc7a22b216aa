#!/usr/bin/env python3
"""A model of a table worked on by inserts, deletes and searches, with
tombstones, written apart from hashprobe-trace for its `--operations` tests:
what each operation probes, how it ends and the table after it.

The rules, as this model holds them:
- A table has T slots (1 to 20); a slot is empty, holds a key (a whole number
  from 0 to 2147483647), or is a tombstone.
- One method gives every key's attempts from its home slot K % T: attempt i
  probes (home + i) % T (linear) or (home + i*i) % T (quadratic). Attempts
  i and i + T probe the same slot by either method, so the slots a method
  reaches from a home are those of attempts 0 to T - 1.
- Search K probes attempts 0, 1, ... and stops at the first of: a slot that
  holds K (found there); an empty slot (not found); the attempt after which
  every slot the method reaches from K's home has been tried at least once
  (not found). A tombstone, or a slot holding another key, is passed; an
  attempt that comes back to a slot already tried is probed and counted like
  any other. When the last slot to be tried is empty, the search stops at an
  empty slot.
- Insert K searches K first. Found: K is not stored again (already there).
  Not found: K goes into the first tombstone the search passed, or, if it
  passed none, into the empty slot where the search stopped; a search that
  tried every reachable slot and passed no tombstone leaves K unplaced, and
  the run goes on.
- Delete K searches K. Found: its slot becomes a tombstone. Not found:
  nothing changes.
- The search of an insert or a delete is counted as a search's is.

Usage:
  operations_model.py T linear|quadratic OPERATION KEY... [OPERATION KEY...]...
  operations_model.py --self-test
An OPERATION is insert, delete or search (or i, d, s) and applies to every
key after it until the next; the account is printed one line a probe.
"""

import collections
import random
import re
import sys
import textwrap

LARGEST_SIZE = 20
LARGEST_KEY = 2147483647
METHODS = ("linear", "quadratic")
VERBS = ("insert", "delete", "search")

# What a slot holds: a key (0 or more), or one of these.
EMPTY = -1
TOMBSTONE = -2

# How a search ends; a search operation ends as its search does.
FOUND = "found"
NOT_FOUND_AT_EMPTY = "not found at an empty slot"
NOT_FOUND_ALL_TRIED = "not found, every reachable slot tried"
# How an insert ends.
STORED_IN_TOMBSTONE = "stored in the first tombstone passed"
STORED_IN_EMPTY = "stored in the empty slot where the search stopped"
ALREADY_THERE = "already there"
CANNOT_BE_PLACED = "cannot be placed"
# How a delete ends.
DELETED = "deleted"
NOT_IN_TABLE = "not in the table"
OUTCOMES = (FOUND, NOT_FOUND_AT_EMPTY, NOT_FOUND_ALL_TRIED, STORED_IN_TOMBSTONE, STORED_IN_EMPTY,
            ALREADY_THERE, CANNOT_BE_PLACED, DELETED, NOT_IN_TABLE)

# One attempt: its number (0 at the home slot), the slot it probed, and what
# that slot held then (a key, EMPTY or TOMBSTONE).
Probe = collections.namedtuple("Probe", "attempt slot held")

# One operation done: `stop` is how its search ended (FOUND or one of the two
# NOT_FOUNDs), `outcome` how the operation ended. `slot` is the slot that
# the outcome names (found in, already in, deleted from, stored in), or else
# the empty slot where the search stopped, or None when it stopped with every
# reachable slot tried. `reached` lists the slots the method reaches from the
# key's home, in the order first reached; `table` is the table after it.
Operation = collections.namedtuple("Operation",
                                   "verb key probes stop outcome slot reached table")

# A whole run: its operations in order, the final table, the tombstones
# left in it, the probes of all operations together and of each.
Run = collections.namedtuple("Run",
                             "size method operations table tombstones probes probe_counts")


def probed_slot(method, home, attempt, size):
    step = attempt if method == "linear" else attempt * attempt
    return (home + step) % size


def reached_slots(method, home, size):
    reached = []
    for attempt in range(size):
        slot = probed_slot(method, home, attempt, size)
        if slot not in reached:
            reached.append(slot)
    return reached


def search(table, method, key):
    """Returns the probes of a search for key, how it stopped, the slot it
    names (found in, or the empty one it stopped at; None when every
    reachable slot was tried), and the slots reached from the key's home."""
    size = len(table)
    home = key % size
    reached = reached_slots(method, home, size)
    untried = set(reached)
    probes = []
    for attempt in range(size):
        slot = probed_slot(method, home, attempt, size)
        held = table[slot]
        probes.append(Probe(attempt, slot, held))
        if held == key:
            return probes, FOUND, slot, reached
        if held == EMPTY:
            return probes, NOT_FOUND_AT_EMPTY, slot, reached
        untried.discard(slot)
        if not untried:
            return probes, NOT_FOUND_ALL_TRIED, None, reached
    raise AssertionError("attempts 0 to T - 1 left a reachable slot untried")


def check_run(size, method, operations):
    if not 1 <= size <= LARGEST_SIZE:
        raise ValueError("a table has 1 to %d slots, not %r" % (LARGEST_SIZE, size))
    if method not in METHODS:
        raise ValueError("the method is linear or quadratic, not %r" % (method,))
    for verb, key in operations:
        if verb not in VERBS:
            raise ValueError("an operation is insert, delete or search, not %r" % (verb,))
        if not 0 <= key <= LARGEST_KEY:
            raise ValueError("a key is from 0 to %d, not %r" % (LARGEST_KEY, key))


def run(size, method, operations):
    """Works the operations, each a pair like ("insert", 48), on a table of
    `size` empty slots by `method`, and returns the Run."""
    check_run(size, method, operations)
    table = [EMPTY] * size
    done = []
    for verb, key in operations:
        probes, stop, slot, reached = search(table, method, key)
        outcome = stop
        if verb == "insert":
            passed = [probe.slot for probe in probes if probe.held == TOMBSTONE]
            if stop == FOUND:
                outcome = ALREADY_THERE
            elif passed:
                outcome, slot = STORED_IN_TOMBSTONE, passed[0]
            elif stop == NOT_FOUND_AT_EMPTY:
                outcome = STORED_IN_EMPTY
            else:
                outcome = CANNOT_BE_PLACED
            if outcome in (STORED_IN_TOMBSTONE, STORED_IN_EMPTY):
                table[slot] = key
        elif verb == "delete":
            if stop == FOUND:
                outcome = DELETED
                table[slot] = TOMBSTONE
            else:
                outcome = NOT_IN_TABLE
        done.append(Operation(verb, key, probes, stop, outcome, slot, reached, list(table)))
    counts = [len(operation.probes) for operation in done]
    return Run(size, method, done, list(table), table.count(TOMBSTONE), sum(counts), counts)


def random_operations(seed):
    """A run of operations made from the seed, as (size, method, operations):
    any size and method, keys that share home slots (slot 0's among them),
    the smallest and largest keys, keys inserted twice and never, deletes of
    keys there, not there and already deleted, and tables filled past full
    before the mix so that searches meet no empty slot."""
    generator = random.Random(seed)
    size = generator.randint(1, LARGEST_SIZE)
    method = generator.choice(METHODS)
    homes = [0] + generator.sample(range(size), min(size, generator.randint(1, 3)))

    def fresh_key():
        kind = generator.random()
        if kind < 0.05:
            return generator.choice((0, LARGEST_KEY))
        if kind < 0.6:
            return generator.choice(homes) + size * generator.randrange(LARGEST_KEY // size)
        return generator.randrange(LARGEST_KEY + 1)

    operations = []
    inserted, deleted = [], []
    if generator.random() < 0.4:
        for _ in range(size + generator.randint(0, 3)):
            inserted.append(fresh_key())
            operations.append(("insert", inserted[-1]))
    for _ in range(generator.randint(1, 3 * size + 4)):
        verb = generator.choice(("insert", "insert", "delete", "delete", "search"))
        kind = generator.random()
        if kind < 0.5 and inserted:
            key = generator.choice(inserted)
        elif kind < 0.7 and deleted:
            key = generator.choice(deleted)
        else:
            key = fresh_key()
        if verb == "insert":
            inserted.append(key)
        elif verb == "delete":
            deleted.append(key)
        operations.append((verb, key))
    return size, method, operations


def shown(held):
    return {EMPTY: "-", TOMBSTONE: "x"}.get(held, str(held))


def shown_table(label, table):
    return textwrap.fill(label + " ".join(shown(held) for held in table), width=79,
                         subsequent_indent="    ", break_on_hyphens=False)


def what_held(held):
    return {EMPTY: "empty", TOMBSTONE: "a tombstone"}.get(held, "key %d" % held)


def ending(operation):
    key, slot = operation.key, operation.slot
    return {
        FOUND: "found in slot %s" % slot,
        NOT_FOUND_AT_EMPTY: "not found: slot %s is empty" % slot,
        NOT_FOUND_ALL_TRIED: "not found: every slot it reaches is tried",
        STORED_IN_TOMBSTONE: "stored in slot %s, the first tombstone passed" % slot,
        STORED_IN_EMPTY: "stored in slot %s, the empty slot where the search stopped" % slot,
        ALREADY_THERE: "%d is already in slot %s" % (key, slot),
        CANNOT_BE_PLACED: "%d cannot be placed: the slots it reaches (%s) hold keys"
                          % (key, " ".join(map(str, operation.reached))),
        DELETED: "deleted from slot %s, a tombstone now" % slot,
        NOT_IN_TABLE: "%d is not in the table" % key,
    }[operation.outcome]


def account(done):
    """The run told for a person: one line a probe, each line within 79 columns."""
    lines = ["%d slots, %s probing; - is an empty slot, x a tombstone"
             % (done.size, done.method)]
    for operation in done.operations:
        lines.append("%s %d (home slot %d)" % (operation.verb, operation.key,
                                              operation.key % done.size))
        lines += ["  attempt %d: slot %d, %s" % (probe.attempt, probe.slot, what_held(probe.held))
                  for probe in operation.probes]
        lines.append(textwrap.fill(ending(operation), width=79, initial_indent="  ",
                                   subsequent_indent="    "))
        lines.append(shown_table("  table: ", operation.table))
    lines.append(shown_table("final table: ", done.table))
    lines.append("tombstones left: %d" % done.tombstones)
    each = " (%s)" % " ".join(map(str, done.probe_counts)) if done.probe_counts else ""
    lines.append(textwrap.fill("probes: %d%s" % (done.probes, each), width=79,
                               subsequent_indent="    "))
    return "\n".join(lines) + "\n"


def operations_of(words):
    """The operations that command-line words give, or the error to tell."""
    operations, verb = [], None
    shorts = {full[0]: full for full in VERBS}
    for word in words:
        if word in VERBS or word in shorts:
            verb = shorts.get(word, word)
        elif not re.fullmatch(r"[0-9]+", word) or int(word) > LARGEST_KEY:
            return None, "a key is a whole number from 0 to %d, not %r" % (LARGEST_KEY, word)
        elif verb is None:
            return None, "the key %s comes before insert, delete or search" % word
        else:
            operations.append((verb, int(word)))
    return operations, None


def main(arguments):
    name = "operations_model.py"
    if arguments == ["--self-test"]:
        import operations_self_test
        return operations_self_test.main()
    if len(arguments) < 2:
        sys.stderr.write("%s: wanted T linear|quadratic OPERATION KEY..., or --self-test\n"
                         % name)
        return 2
    size, method = arguments[0], arguments[1]
    if not re.fullmatch(r"[0-9]+", size) or not 1 <= int(size) <= LARGEST_SIZE:
        error = "the table size is a whole number from 1 to %d, not %r" % (LARGEST_SIZE, size)
    elif method not in METHODS:
        error = "the method is linear or quadratic, not %r" % method
    else:
        operations, error = operations_of(arguments[2:])
    if error:
        sys.stderr.write("%s: %s\n" % (name, error))
        return 2
    sys.stdout.write(account(run(int(size), method, operations)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Holds `hashprobe-trace --operations --method M` to the outside model of
inserts, deletes and searches with tombstones (operations_model.py), on
2,000 of its random runs of both methods: each operation's probes (attempt,
slot and what the slot held), how it ended and the slot it names, the table
after it, and the summary's probes and tombstones, read back from the
trace's lines; and every line within 79 columns. The operation words are
written in every form the input takes (insert, i, INSERT) and the words of
a run are laid out on lines of their own, with notes, and in one line.

Usage: operations_trace_test.py [--runs N] [EMULATOR...] HASHPROBE_TRACE
(--runs: the first N runs alone, for an emulator that takes a second a run)
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import operations_model as model  # noqa: E402

RUNS = 2000
KEY_PROMPT = re.compile(r"^Enter a key to (insert|delete|search for), or another operation: "
                        r"([0-9]+)$")
PROBE = re.compile(r"^  attempt ([0-9]+), (linear|quadratic): \(([0-9]+) % ([0-9]+) \+ "
                   r"[0-9*]+\) % [0-9]+ = ([0-9]+): (.*)$")
HELD = re.compile(r"^(tombstone|empty|holds ([0-9]+))")
SLOT = re.compile(r"([0-9]+):(\S+)")
NAMES_A_SLOT = (model.FOUND, model.STORED_IN_TOMBSTONE, model.STORED_IN_EMPTY,
                model.ALREADY_THERE, model.DELETED)


def words_of(seed, size, operations):
    """The run's input: the size, then each operation's word where it changes
    (in a form chosen by the seed), then its key."""
    forms = [lambda verb: verb, lambda verb: verb[0], lambda verb: verb.upper()]
    words, verb = [str(size)], None
    for index, (each, key) in enumerate(operations):
        if each != verb:
            words.append(forms[(seed + index) % 3](each))
            verb = each
        words.append(str(key))
    if seed % 4 == 0:
        return "\n".join(words) + "\n"
    if seed % 4 == 1:
        return "# a note\n" + " ".join(words) + "  # the end\n"
    return " ".join(words) + ("\n" if seed % 4 == 2 else "")


def held_of(ending):
    found = HELD.match(ending)
    if found is None:
        raise AssertionError("no slot's content in %r" % ending)
    if found.group(1) == "tombstone":
        return model.TOMBSTONE
    if found.group(1) == "empty":
        return model.EMPTY
    return int(found.group(2))


def table_of(text):
    return [{"--": model.EMPTY, "xx": model.TOMBSTONE}.get(held, None)
            if held in ("--", "xx") else int(held)
            for _, held in SLOT.findall(text)]


def parse(output):
    """The operations that the trace tells, each as a dict, and the summary's
    lines."""
    lines = output.split("\n")
    operations, current, at = [], None, 0
    while at < len(lines):
        line = lines[at]
        joined = line
        while (not line.startswith("  table") and at + 1 < len(lines)
               and lines[at + 1].startswith("    ")):
            at += 1
            joined += " " + lines[at].strip()
        prompt = KEY_PROMPT.match(line)
        probe = PROBE.match(joined)
        if prompt:
            verb = "search" if prompt.group(1) == "search for" else prompt.group(1)
            current = {"verb": verb, "key": int(prompt.group(2)), "probes": [], "endings": [],
                       "said": []}
            operations.append(current)
        elif probe:
            ending = probe.group(6)
            current["probes"].append((int(probe.group(1)), int(probe.group(5)), held_of(ending)))
            current["endings"].append(ending)
        elif line.startswith("  table"):
            text = line
            while at + 1 < len(lines) and lines[at + 1].startswith("       "):
                at += 1
                text += lines[at]
            current["table"] = table_of(text)
        elif line.startswith("  ") and current is not None and "table" not in current:
            current["said"].append(joined.strip())
        at += 1
    summary = output[output.rfind("\n\n") + 2:]
    return operations, summary


def outcome_of(told):
    """The model's outcome and slot, from what the trace said."""
    last, said = told["endings"][-1], " ".join(told["said"])
    key, probe_slot = told["key"], told["probes"][-1][1]
    into = re.search(r"goes into the tombstone at slot ([0-9]+)", last)
    if into:
        return model.STORED_IN_TOMBSTONE, int(into.group(1))
    if last == "empty, %d stored" % key:
        return model.STORED_IN_EMPTY, probe_slot
    if "cannot be placed" in said:
        return model.CANNOT_BE_PLACED, None
    already = re.fullmatch(r"%d is already in slot ([0-9]+)" % key, said)
    if already:
        return model.ALREADY_THERE, int(already.group(1))
    deleted = re.fullmatch(r"%d is deleted: slot ([0-9]+) is a tombstone now" % key, said)
    if deleted:
        return model.DELETED, int(deleted.group(1))
    if said == "%d is not in the table" % key:
        return model.NOT_IN_TABLE, None
    if last.endswith(", found") and told["verb"] == "search":
        return model.FOUND, probe_slot
    if last == "empty, not found":
        return model.NOT_FOUND_AT_EMPTY, probe_slot
    if last.endswith("every slot it reaches is tried: not found"):
        return model.NOT_FOUND_ALL_TRIED, None
    raise AssertionError("no outcome in %r, %r" % (last, said))


def check(command, seed):
    size, method, operations = model.random_operations(seed)
    expected = model.run(size, method, operations)
    done = subprocess.run(command + ["--operations", "--method", method],
                          input=words_of(seed, size, operations).encode(),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    output = done.stdout.decode().replace("\r\n", "\n").lstrip("\x1b[H\x1b[2J")
    where = "seed %d (%d slots, %s)" % (seed, size, method)
    if done.returncode != 0 or done.stderr:
        return ["%s: status %d, %r" % (where, done.returncode, done.stderr)]
    wide = [line for line in output.split("\n") if len(line) > 79]
    if wide:
        return ["%s: past 79 columns: %r" % (where, wide[0])]
    told, summary = parse(output)
    if len(told) != len(expected.operations):
        return ["%s: %d operations told, the model did %d" % (where, len(told),
                                                             len(expected.operations))]
    for number, (ours, theirs) in enumerate(zip(told, expected.operations)):
        what = "%s, operation %d (%s %d)" % (where, number, theirs.verb, theirs.key)
        if (ours["verb"], ours["key"]) != (theirs.verb, theirs.key):
            return ["%s: told as %s %d" % (what, ours["verb"], ours["key"])]
        if ours["probes"] != [tuple(probe) for probe in theirs.probes]:
            return ["%s: probes %r, the model's %r" % (what, ours["probes"],
                                                       [tuple(p) for p in theirs.probes])]
        # The slot that the outcome names: the probes hold where a search stopped.
        wanted_slot = theirs.slot if theirs.outcome in NAMES_A_SLOT else None
        try:
            outcome, slot = outcome_of(ours)
        except AssertionError as told:
            return ["%s: %s" % (what, told)]
        if outcome not in NAMES_A_SLOT:
            slot = None
        if (outcome, slot) != (theirs.outcome, wanted_slot):
            return ["%s: ended %s (slot %s), the model's %s (slot %s)"
                    % (what, outcome, slot, theirs.outcome, wanted_slot)]
        if ours.get("table") != theirs.table:
            return ["%s: table %r, the model's %r" % (what, ours.get("table"), theirs.table)]
    probes = re.search(r"^  ([0-9]+) probes? in all", summary, re.M)
    tombstones = re.search(r"^  tombstones left in the table: ([0-9]+)$", summary, re.M)
    if probes is None or int(probes.group(1)) != expected.probes:
        return ["%s: summary's probes %r, the model's %d" % (where, probes, expected.probes)]
    if tombstones is None or int(tombstones.group(1)) != expected.tombstones:
        return ["%s: summary's tombstones %r, the model's %d"
                % (where, tombstones, expected.tombstones)]
    return []


def main():
    command, runs = sys.argv[1:], RUNS
    if command[:1] == ["--runs"]:
        runs, command = int(command[1]), command[2:]
    if not command:
        sys.exit("usage: operations_trace_test.py [--runs N] [EMULATOR...] HASHPROBE_TRACE")
    failures, outcomes = [], set()
    for seed in range(runs):
        failures += check(command, seed)
        size, method, operations = model.random_operations(seed)
        outcomes.update(done.outcome for done in model.run(size, method, operations).operations)
    # The random runs meet every way an operation can end, or they prove little.
    missing = set(model.OUTCOMES) - outcomes
    if missing:
        failures.append("the runs met no operation that ended %s" % sorted(missing))
    for failure in failures[:20]:
        print("FAILED: " + failure)
    print("%d passed, %d failed" % (runs - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

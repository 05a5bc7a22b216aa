#!/usr/bin/env python3
"""Writes a long prepared answer stream for hashprobe to standard output.

The stream is the one a teacher might prepare to show quadratic probing
circling: a table of 19 slots; first the ten keys 0, 1, 4, 5, 6, 7, 9, 11, 16
and 17, each placed at its home slot, which together are every slot that
quadratic probing reaches from home slot 0; then the nine keys 19, 38, ...,
171, all with home slot 0, each answered with CIRCLES quadratic options
(which can only find taken slots) and then linear ones until it lands.

With --practice, each option is followed by the slot its attempt probes,
as hashprobe-trace --practice asks for it: the right one, but every tenth
answered as home plus the step, unreduced, past the last slot.

Usage: make_stream.py [--practice] [CIRCLES]   (default 40000: about 360,000 values)
"""

import sys

TABLE_SIZE = 19
HOME_KEYS = [0, 1, 4, 5, 6, 7, 9, 11, 16, 17]
CIRCLING_KEYS = [TABLE_SIZE * n for n in range(1, 10)]


def answers(circles, slots=False):
    """Yields the stream's values in order, following the placement as the
    program makes it, so that every key lands where the stream says; with
    `slots`, each option's attempt's slot after it."""
    attempts = 0

    def slot_of(step, home):
        nonlocal attempts
        attempts += 1
        return home + step if attempts % 10 == 0 else (home + step) % TABLE_SIZE

    yield TABLE_SIZE
    yield len(HOME_KEYS) + len(CIRCLING_KEYS)
    taken = set()
    for key in HOME_KEYS:
        taken.add(key % TABLE_SIZE)
        yield key
        yield 1
        if slots:
            yield slot_of(0, key % TABLE_SIZE)
    for key in CIRCLING_KEYS:
        home = key % TABLE_SIZE
        yield key
        for attempt in range(circles):
            assert (home + attempt * attempt) % TABLE_SIZE in taken
            yield 2
            if slots:
                yield slot_of(attempt * attempt, home)
        attempt = circles
        while True:
            yield 1
            if slots:
                yield slot_of(attempt, home)
            slot = (home + attempt) % TABLE_SIZE
            attempt += 1
            if slot not in taken:
                taken.add(slot)
                break


def main():
    arguments = sys.argv[1:]
    slots = "--practice" in arguments
    arguments = [a for a in arguments if a != "--practice"]
    circles = int(arguments[0]) if arguments else 40000
    out = sys.stdout
    line = []
    for value in answers(circles, slots):
        line.append(str(value))
        if len(line) == 20:
            out.write(" ".join(line) + "\n")
            line = []
    if line:
        out.write(" ".join(line) + "\n")


if __name__ == "__main__":
    main()

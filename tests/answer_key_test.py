#!/usr/bin/env python3
"""The answer key's round trip against answers worked out by hand: for a few
exercises, by each method, the slots of each key's attempts, the none of a
key left out and the finished table, written out below from the exercise's
keys and the probing rules alone. Each is checked against the sheet that
hashprobe-trace --answer-key writes, and hashprobe-mark gives full marks
both to that answer key and to a sheet of the answers below; marking_test.cpp
marks the answer keys of exercises 1 to 2,000 against the program's own
solver.

Usage: answer_key_test.py HASHPROBE_MARK HASHPROBE_TRACE [EMULATOR...]
"""

import functools
import sys

from mark_tools import Marker, run_all

# Key k of a table of T slots has its home slot h = k % T; attempt i probes
# (h + i) % T when linear and (h + i*i) % T when quadratic, until one finds
# its slot empty. A key whose quadratic attempts have tried every slot they
# reach, all taken, is left out, its line ended by none. Each key's working
# is above its line: the home slot, then each attempt's slot and what holds
# it. The table lists slot 0 first, - for an empty slot.
BY_HAND = [
    # Exercise 1: the keys 8, 50, 17, 20, 71, 33 into 9 slots.
    (1, "linear", [
        "8: 8",  # 8 % 9 = 8
        "50: 5",  # 50 % 9 = 5
        # 17 % 9 = 8, taken by 8; (8 + 1) % 9 = 0
        "17: 8 0",
        "20: 2",  # 20 % 9 = 2
        # 71 % 9 = 8, taken by 8; 0, by 17; (8 + 2) % 9 = 1
        "71: 8 0 1",
        "33: 6",  # 33 % 9 = 6
        "table: 17 71 20 - - 50 33 - 8",
    ]),
    (1, "quadratic", [
        "8: 8",
        "50: 5",
        # 8, taken by 8; (8 + 1) % 9 = 0
        "17: 8 0",
        "20: 2",
        # 8, taken by 8; 0, by 17; (8 + 4) % 9 = 3
        "71: 8 0 3",
        "33: 6",
        "table: 17 - 20 71 - 50 33 - 8",
    ]),
    # Exercise 3: the keys 72, 7, 61, 70, 88 into 9 slots.
    (3, "linear", [
        "72: 0",  # 72 % 9 = 0
        "7: 7",  # 7 % 9 = 7
        # 61 % 9 = 7, taken by 7; (7 + 1) % 9 = 8
        "61: 7 8",
        # 70 % 9 = 7, taken by 7; 8, by 61; (7 + 2) % 9 = 0, by 72; (7 + 3) % 9 = 1
        "70: 7 8 0 1",
        # 88 % 9 = 7, then 8, 0 and 1, taken by 7, 61, 72 and 70; (7 + 4) % 9 = 2
        "88: 7 8 0 1 2",
        "table: 72 70 88 - - - - 7 61",
    ]),
    (3, "quadratic", [
        "72: 0",
        "7: 7",
        # 7, taken by 7; (7 + 1) % 9 = 8
        "61: 7 8",
        # 7, taken by 7; 8, by 61; (7 + 4) % 9 = 2
        "70: 7 8 2",
        # 7, 8 and 2, taken by 7, 61 and 70; (7 + 9) % 9 = 7 again, taken;
        # (7 + 16) % 9 = 5
        "88: 7 8 2 7 5",
        "table: 72 - 70 - - 88 - 7 61",
    ]),
    # Exercise 17: the keys 48, 70, 20, 44, 51, 77, 38, 2, 97, 6 into 13 slots.
    (17, "linear", [
        "48: 9",  # 48 % 13 = 9
        "70: 5",  # 70 % 13 = 5
        "20: 7",  # 20 % 13 = 7
        # 44 % 13 = 5, taken by 70; (5 + 1) % 13 = 6
        "44: 5 6",
        "51: 12",  # 51 % 13 = 12
        # 77 % 13 = 12, taken by 51; (12 + 1) % 13 = 0
        "77: 12 0",
        # 38 % 13 = 12, taken by 51; 0, by 77; (12 + 2) % 13 = 1
        "38: 12 0 1",
        "2: 2",  # 2 % 13 = 2
        # 97 % 13 = 6, taken by 44; 7, by 20; (6 + 2) % 13 = 8
        "97: 6 7 8",
        # 6 % 13 = 6, then 7, 8 and 9, taken by 44, 20, 97 and 48; (6 + 4) % 13 = 10
        "6: 6 7 8 9 10",
        "table: 77 38 2 - - 70 44 20 97 48 6 - 51",
    ]),
    (17, "quadratic", [
        "48: 9",
        "70: 5",
        "20: 7",
        # 5, taken by 70; (5 + 1) % 13 = 6
        "44: 5 6",
        "51: 12",
        # 12, taken by 51; (12 + 1) % 13 = 0
        "77: 12 0",
        # 12, taken by 51; 0, by 77; (12 + 4) % 13 = 3
        "38: 12 0 3",
        "2: 2",
        # 6, taken by 44; 7, by 20; (6 + 4) % 13 = 10
        "97: 6 7 10",
        # 6, 7 and 10, taken by 44, 20 and 97; (6 + 9) % 13 = 2, by 2;
        # (6 + 16) % 13 = 9, by 48; (6 + 25) % 13 = 5, by 70; (6 + 36) % 13 = 3,
        # by 38. The squares of 0 to 6 give every offset that 13 slots have
        # (7*7 = 49 gives 10, as 6*6 did, and on they repeat): all are taken.
        "6: 6 7 10 2 9 5 3 none",
        "table: 77 - 2 38 - 70 44 20 - 48 97 - 51",
    ]),
    # Exercise 21: the keys 88, 77, 79, 70, 61, 94, 44 into 9 slots.
    (21, "linear", [
        "88: 7",  # 88 % 9 = 7
        "77: 5",  # 77 % 9 = 5
        # 79 % 9 = 7, taken by 88; (7 + 1) % 9 = 8
        "79: 7 8",
        # 70 % 9 = 7, taken by 88; 8, by 79; (7 + 2) % 9 = 0
        "70: 7 8 0",
        # 61 % 9 = 7, then 8 and 0, taken by 88, 79 and 70; (7 + 3) % 9 = 1
        "61: 7 8 0 1",
        "94: 4",  # 94 % 9 = 4
        # 44 % 9 = 8, taken by 79; 0, by 70; 1, by 61; (8 + 3) % 9 = 2
        "44: 8 0 1 2",
        "table: 70 61 44 - 94 77 - 88 79",
    ]),
    (21, "quadratic", [
        "88: 7",
        "77: 5",
        # 7, taken by 88; (7 + 1) % 9 = 8
        "79: 7 8",
        # 7, taken by 88; 8, by 79; (7 + 4) % 9 = 2
        "70: 7 8 2",
        # 7, 8 and 2, taken by 88, 79 and 70; (7 + 9) % 9 = 7 again, taken;
        # (7 + 16) % 9 = 5, by 77. The squares give the offsets 0, 1, 4 and 7
        # alone in 9 slots (5*5 = 25 gives 7 again, 6*6 = 36 gives 0, then 4
        # and 1): all four are taken.
        "61: 7 8 2 7 5 none",
        "94: 4",
        # 8, taken by 79; (8 + 1) % 9 = 0
        "44: 8 0",
        "table: 44 - 70 - 94 77 - 88 79",
    ]),
    # Exercise 42: the keys 35, 59, 83, 74, 25, 8, 5 into 12 slots.
    (42, "linear", [
        "35: 11",  # 35 % 12 = 11
        # 59 % 12 = 11, taken by 35; (11 + 1) % 12 = 0
        "59: 11 0",
        # 83 % 12 = 11, taken by 35; 0, by 59; (11 + 2) % 12 = 1
        "83: 11 0 1",
        "74: 2",  # 74 % 12 = 2
        # 25 % 12 = 1, taken by 83; 2, by 74; (1 + 2) % 12 = 3
        "25: 1 2 3",
        "8: 8",  # 8 % 12 = 8
        "5: 5",  # 5 % 12 = 5
        "table: 59 83 74 25 - 5 - - 8 - - 35",
    ]),
    (42, "quadratic", [
        "35: 11",
        # 11, taken by 35; (11 + 1) % 12 = 0
        "59: 11 0",
        # 11, taken by 35; 0, by 59; (11 + 4) % 12 = 3
        "83: 11 0 3",
        "74: 2",
        "25: 1",  # slot 1 is empty here: 83 went to 3
        "8: 8",
        "5: 5",
        "table: 59 25 74 83 - 5 - - 8 - - 35",
    ]),
]


def check(marker, exercise, method, lines):
    """The problems between the answers by hand and the answer key, and in
    the marks that hashprobe-mark gives each."""
    problems = []
    status, out, err = marker.run(marker.trace, ["--answer-key", "--exercise", str(exercise),
                                                 "--method", method])
    key = marker.plain(out).decode()
    written = [line for line in key.split("\n") if line and not line.startswith("#")]
    wanted = ["exercise %d %s" % (exercise, method), "student: answer key"] + lines
    if (status, err) != (0, b"") or written != wanted:
        problems.append("the answer key's lines are %r, status %d, %r" % (written, status, err))
    keys = [line for line in lines if not line.startswith("table:")]
    slots = sum(len(line.split()) - 1 for line in keys)
    table = len(lines[-1].split()) - 1
    full = [str(exercise), "0", method, str(slots), str(slots), str(len(keys)), str(len(keys)),
            str(table), str(table), str(slots + table), str(slots + table), "100", "marked", ""]
    by_hand = "exercise %d %s\nstudent: by hand\n%s\n" % (exercise, method, "\n".join(lines))
    for name, sheet, student in [("key.txt", key, "answer key"), ("hand.txt", by_hand, "by hand")]:
        marker.write(name, sheet)
        status, _, rows = marker.csv_rows([name])
        if status != 0 or rows[1:] != [[name, student] + full]:
            problems.append("%s is marked %r, status %d" % (name, rows[1:], status))
    return problems


def main():
    marker = Marker(sys.argv[1], sys.argv[2], sys.argv[3:])
    return run_all(marker, [], [("exercise %d, %s" % (exercise, method),
                                 functools.partial(check, marker, exercise, method, lines))
                                for exercise, method, lines in BY_HAND])


if __name__ == "__main__":
    sys.exit(main())

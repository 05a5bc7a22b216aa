#!/usr/bin/env python3
"""Runs hashprobe-mark on classes whose sheets share wrong answers and checks
the report's list of them: two sheets with the same wrong slots, holding the
same words, in any order of lines, listed (a slot left out is none of
them); sheets whose wrong slots differ, or hold other words, or are of
another method, not; three alike as one
group; sheets with nothing written wrong never; and each sheet's marks the
same as when it is marked alone.

Usage: shared_wrong_test.py HASHPROBE_MARK HASHPROBE_TRACE [EMULATOR...]
"""

import sys

from mark_tools import Marker, changed, run_checks

HEAD = "  sheets with the same wrong answers, to look at:\n"


def write_sheets(marker):
    linear, quadratic = marker.linear, marker.quadratic
    two_slips = (("\n70: 5\n", "\n70: 6\n"), ("38: 12 0 1", "38: 12 0 2"))
    sheets = {
        "right.txt": linear, "right2.txt": linear,
        "ben.txt": changed(linear, *two_slips),
        "cy.txt": changed(linear, *two_slips),
        # ben's slips, its lines in another order and with another student.
        "dee.txt": changed(linear, ("student: answer key\n48: 9\n70: 5\n",
                                    "70: 6\nstudent: Dee\n48: 9\n"), two_slips[1]),
        # The same slots wrong, but one holds another word.
        "eve.txt": changed(linear, ("\n70: 5\n", "\n70: 7\n"), two_slips[1]),
        # The same word, in another key's slot.
        "fay.txt": changed(linear, ("\n48: 9\n", "\n48: 6\n"), two_slips[1]),
        "gus.txt": changed(linear, ("\n48: 9\n", "\n48: 6\n")),
        # A quadratic sheet's slip where ben has his.
        "hal.txt": changed(quadratic, ("\n70: 5\n", "\n70: 6\n")),
        "ivy.txt": changed(linear, ("\n70: 5\n", "\n70: 6\n")),
        # ivy's slip and a slot left out, which is no slot written wrong.
        "jo.txt": changed(linear, ("\n70: 5\n", "\n70: 6\n"), ("38: 12 0 1", "38: 12 0")),
    }
    for name, text in sheets.items():
        marker.write(name, text)


def shared(marker, names):
    status, out, _ = marker.run(marker.mark, names)
    out = marker.plain(out).decode()
    return status, out, out[out.index(HEAD):] if HEAD in out else ""


def check_lists(marker):
    write_sheets(marker)
    problems = []
    for name, names, wanted in [
            ("two alike", ["ben.txt", "right.txt", "cy.txt"],
             HEAD + "    ben.txt and cy.txt have the same 2 wrong slots\n"),
            ("three alike, one with its lines in another order, one group",
             ["dee.txt", "ben.txt", "cy.txt"],
             HEAD + "    dee.txt, ben.txt and cy.txt have the same 2 wrong slots\n"),
            ("two groups, each in the order its first sheet came",
             ["ivy.txt", "ben.txt", "hal.txt", "cy.txt", "jo.txt", "gus.txt"],
             HEAD + "    ivy.txt and jo.txt have the same wrong slot\n"
             "    ben.txt and cy.txt have the same 2 wrong slots\n"),
            ("other words, other slots, another method: none",
             ["ben.txt", "eve.txt", "fay.txt", "hal.txt", "ivy.txt"], ""),
            ("right sheets, never", ["right.txt", "right2.txt", "right.txt"], "")]:
        status, _, got = shared(marker, names)
        if (status, got) != (0, wanted):
            problems.append("%s: %d %r" % (name, status, got))
    # The marks of each sheet as when it is marked alone.
    names = ["ben.txt", "cy.txt", "dee.txt", "right.txt"]
    _, together, _ = shared(marker, names)
    alone = "".join(marker.plain(marker.run(marker.mark, [name])[1]).decode().split("\n\n")[0]
                    + "\n" for name in names)
    if not together.startswith(alone):
        problems.append("the marks differ from each sheet's alone:\n%s\n%s" % (together, alone))
    # Lines that fit 79 columns, a long group broken between its names.
    many = ["sheet-with-a-long-name-%02d.txt" % n for n in range(6)]
    for name in many:
        marker.write(name, changed(marker.linear, ("\n70: 5\n", "\n70: 6\n")))
    _, _, got = shared(marker, many)
    if any(len(line) > 79 for line in got.split("\n")) or \
            got.replace("\n      ", " ") != HEAD + "    " + ", ".join(many[:4]) + ", " + \
            many[4] + " and " + many[5] + " have the same wrong slot\n":
        problems.append("a long group: %r" % got)
    return problems


def main():
    marker = Marker(sys.argv[1], sys.argv[2], sys.argv[3:])
    failed = run_checks([("sheets with the same wrong answers", lambda: check_lists(marker))])
    marker.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

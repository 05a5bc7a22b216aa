#!/usr/bin/env python3
"""Holds the figures that the comments of src/ give for their tunings to
what callgrind counts now. A comment that says "callgrind counts N M
instructions for RUN of STREAM, ..." (N M for millions, or N in full, as
164,853) is measured: its first figure, which is the code's as it stands,
must be within 1% of the count of a Release build by g++ (its version
moves the count a little; the other figures, of the code without the
tuning, are not measured). RUN is hashprobe, the trace, practice or the page; STREAM is
bench/'s reference stream, with its slots for practice, or a file of
examples/. A comment that counts instructions in other words is a figure
that nothing holds, and fails. Each run is given no environment, every
variable of which adds some 500 instructions to the count.

Usage: figures_test.py SOURCE_ROOT BUILD_FOLDER VALGRIND
"""

import glob
import os
import re
import subprocess
import sys
import tempfile

FIGURE = re.compile(r"callgrind counts ([0-9][0-9,.]*)( M| million)? instructions for "
                    r"(hashprobe|the trace|practice|the page|its page) (?:of|on) "
                    r"(bench/'s reference stream(?: with its slots)?|examples/[\w.-]*\w)", re.I)
RUNS = {"hashprobe": ["hashprobe"], "the trace": ["hashprobe-trace"],
        "practice": ["hashprobe-trace", "--practice"], "the page": ["hashprobe-trace", "--html"],
        "its page": ["hashprobe-trace", "--html"]}


def comments(path):
    """Each block of // comments in the file, as one line of text."""
    blocks, block = [], []
    with open(path, encoding="utf-8") as text:
        for line in text.read().split("\n"):
            if line.strip().startswith("//"):
                block.append(line.strip()[2:].strip())
            elif block:
                blocks.append(" ".join(block))
                block = []
    return blocks + ([" ".join(block)] if block else [])


def count(valgrind, argv, stdin_path, work):
    """The instructions that callgrind counts for one run."""
    out = os.path.join(work, "callgrind.out")
    with open(stdin_path, "rb") as stdin:
        done = subprocess.run([valgrind, "--tool=callgrind", "--callgrind-out-file=" + out] + argv,
                              stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              env={}, check=False)
    collected = re.search(rb"Collected : ([0-9]+)", done.stderr)
    if collected is None:
        sys.exit("callgrind gave no count for %s: %r" % (" ".join(argv), done.stderr[-400:]))
    return int(collected.group(1))


def main():
    root, build, valgrind = sys.argv[1:4]
    sys.path.insert(0, os.path.join(root, "bench"))
    import make_stream  # noqa: E402, pylint: disable=import-outside-toplevel

    work = tempfile.mkdtemp(prefix="hashprobe_figures_%d_" % os.getpid())
    streams = {}
    for name, slots in (("bench/'s reference stream", False),
                        ("bench/'s reference stream with its slots", True)):
        streams[name] = os.path.join(work, "slots.txt" if slots else "reference.txt")
        with open(streams[name], "w") as out:
            out.write("\n".join(str(value) for value in make_stream.answers(40000, slots)) + "\n")
    failed = 0
    figures = 0
    measured = {}
    for path in sorted(glob.glob(os.path.join(root, "src", "*", "*.[hc]*"))):
        where = os.path.relpath(path, root)
        for block in comments(path):
            figure = FIGURE.search(block)
            if figure is None:
                if re.search(r"[0-9] ?(M |million )?instructions", block):
                    failed += 1
                    print("FAILED: %s counts instructions in words that nothing measures: %s"
                          % (where, block))
                continue
            figures += 1
            number, millions, run, stream = figure.groups()
            said = float(number.replace(",", "")) * (1e6 if millions else 1)
            stdin = streams.get(stream) or os.path.join(root, stream)
            key = (run, stdin)
            if key not in measured:
                program, *arguments = RUNS[run.lower()]
                measured[key] = count(valgrind, [os.path.join(build, program)] + arguments,
                                      stdin, work)
            counted = measured[key]
            if abs(counted - said) > said / 100:
                failed += 1
                print("FAILED: %s says %s%s for %s of %s; callgrind counts %d"
                      % (where, number, millions or "", run, stream, counted))
            else:
                print("ok: %s: %s%s for %s of %s (%d)"
                      % (where, number, millions or "", run, stream, counted))
    for name in os.listdir(work):
        os.remove(os.path.join(work, name))
    os.rmdir(work)
    print("%d figures, %d runs measured: %s"
          % (figures, len(measured), "%d failed" % failed if failed else "ok"))
    return 1 if failed or figures == 0 else 0


if __name__ == "__main__":
    sys.exit(main())

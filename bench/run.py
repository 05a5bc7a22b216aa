#!/usr/bin/env python3
"""Times hashprobe as a whole process on long prepared streams and at
start-up, and reports its peak memory, beside hashprobe-trace, its --html
page and its --practice, on the same answers with every slot, and three
yardsticks built from this folder: the plain stdio C dialogue
(baseline.c), the dialogue in C with the least I/O a process can do
(peer.c), and the least a process can do with the same bytes (floor.c).
Then hashprobe-mark marking a class of 1,000 sheets (answer keys, every
tenth with a slip) against cat copying them, and an exercise's worked solution against the trace of the
same answers from a file. The other two programs are timed when they are
built beside hashprobe. It runs on Linux (and other systems with
posix_spawn and GNU time), not on Windows.

Usage: run.py PATH_TO_HASHPROBE [--runs N] [--startup-runs N] [--to file|pipe|null]

Each figure is the wall time from the start of the process to the end of its
wait. The programs compared in one table take turns, run after run, so that
a change in the machine's load falls on all of them alike; each is shown by
its fastest run, which the ratios compare, and its median and slowest. A
benchmark, not a test: it checks only that the yardsticks wrote what
hashprobe wrote.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_stream  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SMALL_EXAMPLE = b"5\n3\n7\n1\n12\n1\n1\n17\n2\n2\n2\n"


def write_stream(path, circles, slots=False):
    with open(path, "w") as out:
        values = [str(value) for value in make_stream.answers(circles, slots)]
        out.write("\n".join(values) + "\n")
    return len(values)


def run_once(argv, stdin_path, to, out_path):
    """Runs argv once; returns (seconds, status)."""
    stdin = os.open(stdin_path, os.O_RDONLY)
    reader = None
    if to == "pipe":
        read_end, stdout = os.pipe()
        reader = subprocess.Popen(["cat"], stdin=read_end, stdout=subprocess.DEVNULL)
        os.close(read_end)
    elif to == "file":
        stdout = os.open(out_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    else:
        stdout = os.open(os.devnull, os.O_WRONLY)
    actions = [(os.POSIX_SPAWN_DUP2, stdin, 0), (os.POSIX_SPAWN_DUP2, stdout, 1)]
    started = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter() - started
    os.close(stdin)
    os.close(stdout)
    if reader:
        reader.wait()
    return elapsed, os.waitstatus_to_exitcode(status)


def peak_memory(argv, stdin_path):
    """The peak resident memory of one run, in KiB, as GNU time reports it.
    (A process started from this one would inherit this one's high-water
    mark, so it is measured from a small one.)"""
    if not os.path.exists("/usr/bin/time"):
        return None
    with open(stdin_path, "rb") as stdin:
        report = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, stdin=stdin,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
    return int(report.stderr.split()[-1])


def measure(rows, stdin_path, runs, to, out_path):
    """Runs each of rows, (name, argv) pairs, `runs` times, taking turns;
    returns name -> (fastest, median, slowest, peak memory)."""
    times = {name: [] for name, _ in rows}
    for _ in range(runs):
        for name, argv in rows:
            seconds, status = run_once(argv, stdin_path, to, out_path)
            if status != 0:
                sys.exit(f"{argv[0]} failed on {stdin_path}")
            times[name].append(seconds)
    return {name: (min(times[name]), statistics.median(times[name]), max(times[name]),
                   peak_memory(argv, stdin_path))
            for name, argv in rows}


def milliseconds(figures):
    fastest, median, slowest, peak = figures
    memory = f"peak {peak} KiB" if peak is not None else "peak memory: no /usr/bin/time"
    return (f"{fastest * 1e3:8.2f} ms  (median {median * 1e3:.2f}, slowest {slowest * 1e3:.2f})"
            f"  {memory}")


def build(source, work):
    compiler = shutil.which("cc") or shutil.which("gcc") or shutil.which("clang")
    if not compiler:
        return None
    program = os.path.join(work, os.path.splitext(source)[0])
    subprocess.run([compiler, "-O2", "-o", program, os.path.join(HERE, source)], check=True)
    return program


def fastest_in_turn(rows, runs, out_path):
    """Each of rows, (name, argv), `runs` times, taking turns: name -> fastest."""
    times = {name: [] for name, _ in rows}
    for _ in range(runs):
        for name, argv in rows:
            seconds, status = run_once(argv, os.devnull, "file", out_path)
            if status not in (0, 1):  # 1: a sheet not marked, which is no failure here
                sys.exit(f"{argv[0]} failed")
            times[name].append(seconds)
    return {name: min(values) for name, values in times.items()}


def peak_of(argv):
    report = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=False)
    return int(report.stderr.split()[-1])


def bench_marking(mark, trace, work, runs):
    """A class's sheets marked at once, against cat copying them; the peak
    memory for 10 sheets and for 1,000; and an exercise's worked solution
    against the trace of the same run from a file."""
    folder = os.path.join(work, "sheets")
    os.mkdir(folder)
    sheets = []
    for number in range(1, 1001):
        method = "linear" if number % 2 else "quadratic"
        key = subprocess.run([trace, "--answer-key", "--exercise", str(number), "--method", method],
                             stdout=subprocess.PIPE, check=True).stdout
        # A slip in every tenth sheet: its first key's first slot one more.
        if number % 10 == 0:
            lines = key.split(b"\n")
            at = next(i for i, line in enumerate(lines) if line[:1].isdigit())
            head, slots = lines[at].split(b": ")
            first = slots.split(b" ")
            first[0] = str(int(first[0]) + 1).encode()
            lines[at] = head + b": " + b" ".join(first)
            key = b"\n".join(lines)
        path = os.path.join(folder, f"{number:04d}.txt")
        with open(path, "wb") as out:
            out.write(key)
        sheets.append(path)
    out_path = os.path.join(work, "marks.csv")
    cat = shutil.which("cat")
    figures = fastest_in_turn([("hashprobe-mark --csv", [mark, "--csv"] + sheets),
                               ("cat", [cat] + sheets)], runs, out_path)
    print(f"a class of 1,000 sheets, to a file; {runs} runs each, in turn")
    for name, seconds in figures.items():
        print(f"  {name:22} {seconds * 1e3:8.2f} ms")
    print(f"  hashprobe-mark / cat: {figures['hashprobe-mark --csv'] / figures['cat']:.2f}")
    if os.path.exists("/usr/bin/time"):
        print(f"  peak memory: {peak_of([mark, '--csv'] + sheets[:10])} KiB for 10 sheets, "
              f"{peak_of([mark, '--csv'] + sheets)} KiB for 1,000")
    # Exercise 4, of the largest shape, by linear probing: its worked
    # solution, and the same answers, typed in a file, through the trace.
    solution = subprocess.run([trace, "--answer-key", "--exercise", "4", "--method", "linear"],
                              stdout=subprocess.PIPE, check=True).stdout.decode()
    keys = [line.split(":") for line in solution.split("\n") if line[:1].isdigit()]
    size = len(next(line for line in solution.split("\n") if line.startswith("table:")).split()) - 1
    answers = [str(size), str(len(keys))]
    for key, slots in keys:
        answers += [key] + ["1"] * len(slots.split())
    typed = os.path.join(work, "exercise-4.txt")
    with open(typed, "w") as out:
        out.write(" ".join(answers) + "\n")
    figures = fastest_in_turn([("worked solution", [trace, "--exercise", "4", "--method", "linear"]),
                               ("the trace of a file", [trace, typed])], max(runs, 51), out_path)
    print("exercise 4's worked solution, to a file")
    for name, seconds in figures.items():
        print(f"  {name:22} {seconds * 1e3:8.2f} ms")
    print(f"  worked solution / trace: "
          f"{figures['worked solution'] / figures['the trace of a file']:.2f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--startup-runs", type=int, default=201)
    parser.add_argument("--to", choices=["file", "pipe", "null"], default="file",
                        help="where standard output goes (default: a file)")
    args = parser.parse_args()
    program = os.path.abspath(args.program)

    with tempfile.TemporaryDirectory() as work:
        stream = os.path.join(work, "reference.txt")
        long_stream = os.path.join(work, "reference-x10.txt")
        small = os.path.join(work, "small.txt")
        out_path = os.path.join(work, "out.txt")
        values = write_stream(stream, 40000)
        long_values = write_stream(long_stream, 400000)
        with open(small, "wb") as out:
            out.write(SMALL_EXAMPLE)

        expected = subprocess.run([program], stdin=open(stream, "rb"),
                                  stdout=subprocess.PIPE, check=True).stdout
        baseline = build("baseline.c", work)
        peer = build("peer.c", work)
        floor = build("floor.c", work)
        for yardstick, source in ((baseline, "baseline.c"), (peer, "peer.c")):
            if not yardstick:
                continue
            got = subprocess.run([yardstick], stdin=open(stream, "rb"),
                                 stdout=subprocess.PIPE).stdout
            if got != expected:
                sys.exit(f"{source} and hashprobe disagree on the reference stream")

        print(f"reference stream: {values} values, {os.path.getsize(stream)} bytes in, "
              f"{len(expected)} bytes out; output to {args.to}; {args.runs} runs each, in turn")
        rows = [("hashprobe", [program])]
        trace = os.path.join(os.path.dirname(program), "hashprobe-trace")
        has_trace = os.path.exists(trace)
        if has_trace:
            rows.append(("hashprobe-trace", [trace]))
            rows.append(("hashprobe-trace --html", [trace, "--html"]))
        if baseline:
            rows.append(("plain C stdio", [baseline]))
        if peer:
            rows.append(("minimal-I/O C", [peer]))
        if floor:
            rows.append(("floor (1 MiB I/O)", [floor, str(len(expected))]))
        figures = measure(rows, stream, args.runs, args.to, out_path)
        for name, argv in rows:
            extra = ""
            if name == "hashprobe":
                extra = (f"  {values / figures[name][0] / 1e6:.1f} M values/s,"
                         f" {len(expected) / figures[name][0] / 1e6:.0f} MB/s out")
            elif name == "hashprobe-trace":
                extra = f"  {figures[name][0] / figures['hashprobe'][0]:.2f} x hashprobe"
            elif name == "hashprobe-trace --html":
                page = subprocess.run(argv, stdin=open(stream, "rb"), stdout=subprocess.PIPE,
                                      check=True).stdout
                extra = (f"  {figures[name][0] / figures['hashprobe-trace'][0]:.2f} x the trace,"
                         f" a page of {len(page)} bytes")
            print(f"  {name:22} {milliseconds(figures[name])}{extra}")
        if peer:
            print(f"  hashprobe / minimal-I/O C: "
                  f"{figures['hashprobe'][0] / figures['minimal-I/O C'][0]:.2f}")

        if has_trace:
            practice_stream = os.path.join(work, "reference-practice.txt")
            practice_values = write_stream(practice_stream, 40000, slots=True)
            practice = measure([("hashprobe-trace --practice", [trace, "--practice"])],
                               practice_stream, args.runs, args.to, out_path)
            fastest = practice["hashprobe-trace --practice"]
            print(f"the same answers with each attempt's slot ({practice_values} values):\n"
                  f"  {'hashprobe-trace --practice':22} {milliseconds(fastest)}"
                  f"  {fastest[0] / figures['hashprobe-trace'][0]:.2f} x the trace without the slots")

        long_runs = max(3, args.runs // 4)
        print(f"ten times longer ({long_values} values); {long_runs} runs each, in turn")
        ten_rows = [("hashprobe", [program])] + ([("minimal-I/O C", [peer])] if peer else [])
        ten = measure(ten_rows, long_stream, long_runs, args.to, out_path)
        for name, _ in ten_rows:
            print(f"  {name:22} {milliseconds(ten[name])}  to {args.to}")
        if peer:
            print(f"  hashprobe / minimal-I/O C: "
                  f"{ten['hashprobe'][0] / ten['minimal-I/O C'][0]:.2f}")
            if has_trace:
                # The trace writes into a file here, as a person keeps one.
                file_rows = [("hashprobe-trace", [trace]), ("minimal-I/O C", [peer])]
                to_file = measure(file_rows, long_stream, long_runs, "file", out_path)
                for name, _ in file_rows:
                    print(f"  {name:22} {milliseconds(to_file[name])}  to a file")
                print(f"  hashprobe-trace / minimal-I/O C, to a file: "
                      f"{to_file['hashprobe-trace'][0] / to_file['minimal-I/O C'][0]:.2f}")

        mark = os.path.join(os.path.dirname(program), "hashprobe-mark")
        if has_trace and os.path.exists(mark):
            bench_marking(mark, trace, work, args.runs)

        print(f"start-up, the small example (table of 5, keys 7, 12, 17); "
              f"{args.startup_runs} runs each, in turn")
        startup_rows = [(name, argv) for name, argv in rows
                        if not name.startswith("floor") and not name.endswith("--html")]
        startup = measure(startup_rows, small, args.startup_runs, args.to, out_path)
        for name, _ in startup_rows:
            print(f"  {name:22} {milliseconds(startup[name])}")


if __name__ == "__main__":
    main()

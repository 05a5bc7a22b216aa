#!/usr/bin/env python3
"""Times hashprobe as a whole process on long prepared streams and at
start-up, and reports its peak memory, beside hashprobe-trace, its --html
page and its --practice, on the same answers with every slot (when it is
built beside it), and two yardsticks built from this folder: the plain stdio
C dialogue (baseline.c) and the least a process can do with the same bytes
(floor.c). It runs on Linux (and other systems with posix_spawn and GNU
time), not on Windows.

Usage: run.py PATH_TO_HASHPROBE [--runs N] [--startup-runs N] [--to file|pipe|null]

Each figure is the wall time from the start of the process to the end of its
wait, over several runs: median, min and max. A benchmark, not a test: it
checks only that every program wrote what hashprobe wrote.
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


def measure(argv, stdin_path, runs, to, out_path):
    results = [run_once(argv, stdin_path, to, out_path) for _ in range(runs)]
    if any(status != 0 for _, status in results):
        sys.exit(f"{argv[0]} failed on {stdin_path}")
    times = [seconds for seconds, _ in results]
    return statistics.median(times), min(times), max(times), peak_memory(argv, stdin_path)


def milliseconds(figures):
    median, low, high, peak = figures
    memory = f"peak {peak} KiB" if peak is not None else "peak memory: no /usr/bin/time"
    return (f"{median * 1e3:8.2f} ms  (min {low * 1e3:.2f}, max {high * 1e3:.2f})  {memory}")


def build(source, work):
    compiler = shutil.which("cc") or shutil.which("gcc") or shutil.which("clang")
    if not compiler:
        return None
    program = os.path.join(work, os.path.splitext(source)[0])
    subprocess.run([compiler, "-O2", "-o", program, os.path.join(HERE, source)], check=True)
    return program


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
              f"{len(expected)} bytes out; output to {args.to}; {args.runs} runs each")
        rows = [("hashprobe", [program])]
        trace = os.path.join(os.path.dirname(program), "hashprobe-trace")
        if os.path.exists(trace):
            rows.append(("hashprobe-trace", [trace]))
            rows.append(("hashprobe-trace --html", [trace, "--html"]))
        if baseline:
            rows.append(("plain C stdio", [baseline]))
        if peer:
            rows.append(("minimal-I/O C", [peer]))
        if floor:
            rows.append(("floor (1 MiB I/O)", [floor, str(len(expected))]))
        hashprobe_time = trace_time = None
        times = {}
        for name, argv in rows:
            figures = measure(argv, stream, args.runs, args.to, out_path)
            times[name] = figures[0]
            extra = ""
            if name == "hashprobe":
                hashprobe_time = figures[0]
                extra = (f"  {values / figures[0] / 1e6:.1f} M values/s,"
                         f" {len(expected) / figures[0] / 1e6:.0f} MB/s out")
            elif name == "hashprobe-trace":
                trace_time = figures[0]
                extra = f"  {figures[0] / hashprobe_time:.2f} x hashprobe"
            elif name == "hashprobe-trace --html":
                page = subprocess.run(argv, stdin=open(stream, "rb"), stdout=subprocess.PIPE,
                                      check=True).stdout
                extra = f"  {figures[0] / trace_time:.2f} x the trace, a page of {len(page)} bytes"
            print(f"  {name:22} {milliseconds(figures)}{extra}")

        if trace_time is not None:
            practice_stream = os.path.join(work, "reference-practice.txt")
            practice_values = write_stream(practice_stream, 40000, slots=True)
            figures = measure([trace, "--practice"], practice_stream, args.runs, args.to, out_path)
            print(f"the same answers with each attempt's slot ({practice_values} values):\n"
                  f"  {'hashprobe-trace --practice':22} {milliseconds(figures)}"
                  f"  {figures[0] / trace_time:.2f} x the trace without the slots")

        if peer:
            print(f"  hashprobe / minimal-I/O C: {times['hashprobe'] / times['minimal-I/O C']:.2f}")

        long_runs = max(3, args.runs // 4)
        ten = measure([program], long_stream, long_runs, args.to, out_path)
        print(f"ten times longer ({long_values} values):\n"
              f"  {'hashprobe':22} {milliseconds(ten)}")
        if peer:
            ten_peer = measure([peer], long_stream, long_runs, args.to, out_path)
            print(f"  {'minimal-I/O C':22} {milliseconds(ten_peer)}\n"
                  f"  hashprobe / minimal-I/O C: {ten[0] / ten_peer[0]:.2f}")
            if trace_time is not None:
                # The trace writes into a file here, as a person keeps one.
                ten_trace = measure([trace], long_stream, long_runs, "file", out_path)
                ten_peer_file = measure([peer], long_stream, long_runs, "file", out_path)
                print(f"  {'hashprobe-trace':22} {milliseconds(ten_trace)}  to a file, "
                      f"{ten_trace[0] / ten_peer_file[0]:.2f} x minimal-I/O C to a file")

        print(f"start-up, the small example (table of 5, keys 7, 12, 17); "
              f"{args.startup_runs} runs each")
        for name, argv in rows:
            if name.startswith("floor") or name.endswith("--html"):
                continue
            figures = measure(argv, small, args.startup_runs, args.to, out_path)
            print(f"  {name:22} {milliseconds(figures)}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Checks the page of `hashprobe-trace --operations --method M --html`
through its skeleton: for every operation shown, its probes (attempt, slot,
what the slot held, how the probe ended), its outcome and the slot it
names, and the table after it, against the outside model of operations
with tombstones (operations_model.py), on the worked example, a few
operations exercises worked (their operations read from the task that the
page states) and the model's random runs; the first and latest operations
of a long run and how many are left out between; every tombstone drawn as
a box of its own that says "deleted"; the summary; an input that ends
before the size; -o FILE. Each page is also checked by tidy and by
axe-core, its boxes laid out at the widths the lesson page's are (a screen
of 1024 pixels, Letter and A4), and each page with a tombstone printed
through Chromium's PDF, whose text must say "deleted"; those are skipped,
and said to be, when their tools are missing (CI installs them).

Usage: operations_page_test.py [EMULATOR...] HASHPROBE_TRACE
"""

import html.parser
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import operations_model as model  # noqa: E402
from browser import (check_accessibility, check_boxes, check_print,  # noqa: E402
                     say_missing, tools)
from pages import Failure, Programs, write  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLE = os.path.join(os.path.dirname(HERE), "examples", "operations.txt")
KEPT = 10  # operations kept in full at each end of a long run

OUTCOMES = {model.FOUND: "found", model.STORED_IN_TOMBSTONE: "stored-in-tombstone",
            model.STORED_IN_EMPTY: "stored-in-empty", model.ALREADY_THERE: "already-there",
            model.CANNOT_BE_PLACED: "cannot-be-placed", model.DELETED: "deleted",
            model.NOT_IN_TABLE: "not-in-table"}
NAMES_A_SLOT = ("found", "stored-in-tombstone", "stored-in-empty", "already-there", "deleted")
PROBE_ENDS = {model.FOUND: "found", model.NOT_FOUND_AT_EMPTY: "empty",
              model.NOT_FOUND_ALL_TRIED: "all-tried"}


class OperationsSkeleton(html.parser.HTMLParser):
    """The operations' sections, each {attributes, probes, table, outcome},
    the boxes of tombstones with their text, the element between the first
    and latest operations, the task and the sections' ids."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.operations = []
        self.sections = []
        self.between = None
        self.task = None
        self.tombstones = []   # (the word shown, the whole text) of each tombstone's box
        self.summary = []      # the text of the summary's items
        self.ended = ""
        self.said = []         # the body's text outside the tombstones' boxes
        self.open = []         # the open elements, as (tag, attributes)
        self.texts = []        # [text] of each element whose text is kept, open now
        self.box = None        # [text] of the tombstone box open now
        self.box_word = None   # [text] of its word shown, class "deleted"
        self.box_depth = None

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        classes = (attributes.get("class") or "").split()
        self.open.append((tag, attributes))
        if tag == "section":
            self.sections.append(attributes.get("id"))
            if "operation" in classes:
                self.operations.append({"attributes": attributes, "probes": [], "table": [],
                                        "outcome": None})
        current = self.operations[-1] if self.operations and self.inside("operation") else None
        if current is not None and tag == "li" and "probe" in classes:
            current["probes"].append(dict(attributes, drawn=[], marked=[]))
        if current is not None and "data-value" in attributes:
            slot = (int(attributes["data-slot"]), int(attributes["data-value"]))
            if any(open_tag == "li" and "probe" in (open_attributes.get("class") or "").split()
                   for open_tag, open_attributes in self.open):
                current["probes"][-1]["drawn"].append(slot)
                if "probe" in classes:
                    current["probes"][-1]["marked"].append(slot[0])
            else:
                current["table"].append(slot)
        if "tombstone" in classes and self.box is None:
            self.box, self.box_word, self.box_depth = [], [], len(self.open)
        if "between" in classes:
            self.between = attributes
        if tag == "div" and "data-value" in attributes and attributes["data-value"] == "-2":
            if "tombstone" not in classes:
                raise Failure("the tombstone of slot %s is drawn as another box"
                              % attributes["data-slot"])

    def inside(self, class_name):
        return any(class_name in (attributes.get("class") or "").split()
                   for _, attributes in self.open)

    def handle_endtag(self, tag):
        while self.open:
            open_tag, _ = self.open.pop()
            if self.box is not None and len(self.open) < self.box_depth:
                self.tombstones.append(("".join(self.box_word), "".join(self.box)))
                self.box = None
            if open_tag == tag:
                break

    def handle_data(self, data):
        if self.box is not None:
            self.box.append(data)
            if self.inside("deleted"):
                self.box_word.append(data)
        elif any(tag == "body" for tag, _ in self.open):
            self.said.append(data)
        if self.inside("task"):
            self.task = (self.task or "") + data
        if self.inside("outcome"):
            self.operations[-1]["outcome"] = (self.operations[-1]["outcome"] or "") + data
        if any(attributes.get("id") == "summary" for _, attributes in self.open):
            self.summary.append(data)
        if any(attributes.get("id") == "ended" for _, attributes in self.open):
            self.ended += data


def skeleton_of(page):
    skeleton = OperationsSkeleton()
    skeleton.feed(page)
    skeleton.close()
    return skeleton


def task_operations(task):
    """The size and the operations of an exercise's task sentence:
    "Operations exercise 12: in a table of 13 slots, by linear probing:
    insert 48, 70, 44, 20; delete 70; search 44."."""
    found = re.fullmatch(r"Operations exercise [0-9]+: in a table of ([0-9]+) slots, by "
                         r"(linear|quadratic) probing: (.*)\.", " ".join(task.split()))
    if not found:
        raise Failure("the task says %r" % task)
    operations = []
    for group in found.group(3).split("; "):
        verb, keys = group.split(" ", 1)
        operations += [(verb, int(key)) for key in keys.split(", ")]
    return int(found.group(1)), found.group(2), operations


def check_against_model(skeleton, size, method, operations):
    """Every operation shown holds the model's probes, outcome and table;
    the first and latest KEPT are shown, and those between are said."""
    worked = model.run(size, method, operations)
    count = len(operations)
    shown = list(range(count)) if count <= 2 * KEPT else (
        list(range(KEPT)) + list(range(count - KEPT, count)))
    numbers = [int(section["attributes"]["data-number"]) for section in skeleton.operations]
    if numbers != shown:
        raise Failure("operations %s shown, wanted %s" % (numbers, shown))
    if count > 2 * KEPT:
        between = skeleton.between
        if between is None or (int(between["data-hidden-from"]),
                               int(between["data-hidden-to"])) != (KEPT, count - KEPT - 1):
            raise Failure("the operations left out are said as %r" % between)
    elif skeleton.between is not None:
        raise Failure("a run of %d operations leaves some out" % count)
    for number, section in zip(numbers, skeleton.operations):
        done = worked.operations[number]
        attributes = section["attributes"]
        where = "operation %d (%s %d)" % (number, done.verb, done.key)
        if (attributes["data-verb"], int(attributes["data-key"])) != (done.verb, done.key):
            raise Failure("%s is shown as %s %s" % (where, attributes["data-verb"],
                                                    attributes["data-key"]))
        probes = [(int(p["data-attempt"]), int(p["data-slot"]), int(p["data-held"]), p["data-end"])
                  for p in section["probes"]]
        wanted = [(p.attempt, p.slot, p.held, "passed") for p in done.probes]
        wanted[-1] = wanted[-1][:3] + (PROBE_ENDS[done.stop],)
        if probes != wanted:
            raise Failure("%s probes %s, wanted %s" % (where, probes, wanted))
        before = worked.operations[number - 1].table if number > 0 else [model.EMPTY] * size
        for probe in section["probes"]:
            if probe["drawn"] != list(enumerate(before)) or probe["marked"] != [
                    int(probe["data-slot"])]:
                raise Failure("%s's attempt %s draws %s, slot %s marked, wanted %s" % (
                    where, probe["data-attempt"], probe["drawn"], probe["marked"], before))
        outcome = OUTCOMES.get(done.outcome, "not-found")
        if attributes["data-outcome"] != outcome:
            raise Failure("%s ends %s, wanted %s" % (where, attributes["data-outcome"], outcome))
        slot = done.slot if outcome in NAMES_A_SLOT else -1
        if int(attributes["data-slot"]) != slot:
            raise Failure("%s names slot %s, wanted %d" % (where, attributes["data-slot"], slot))
        if section["table"] != list(enumerate(done.table)):
            raise Failure("%s leaves the table %s, wanted %s" % (where, section["table"],
                                                                  done.table))
        said = section["outcome"] or ""
        if str(done.key) not in said or (slot >= 0 and "slot %d" % slot not in said):
            raise Failure("%s's outcome says %r" % (where, said))
    drawn = sum(1 for section in skeleton.operations for _, value in section["table"]
                if value == model.TOMBSTONE)
    if len(skeleton.tombstones) < drawn:
        raise Failure("%d tombstone boxes for %d tombstones in the tables after"
                      % (len(skeleton.tombstones), drawn))
    for word, text in skeleton.tombstones:
        if word != "deleted" or "tombstone" not in text:
            raise Failure("a tombstone's box shows %r and says %r" % (word, text))
    summary = " ".join("".join(skeleton.summary).split())
    expected = ("%d probe%s in all" % (worked.probes, "" if worked.probes == 1 else "s"),
                "tombstones left in the table: %d" % worked.tombstones)
    for part in expected:
        if part not in summary:
            raise Failure("the summary does not say %r: %r" % (part, summary))


def model_input(size, operations):
    lines = [str(size)]
    for verb, key in operations:
        lines.append("%s %d" % (verb, key))
    return "\n".join(lines) + "\n"


def main():
    programs = Programs(sys.argv[1:])
    folder = tempfile.mkdtemp(prefix="hashprobe-operations-page-%d-" % os.getpid())
    with open(EXAMPLE, encoding="utf-8") as file:
        words = [line.split("#")[0] for line in file.read().split("\n")]
    words = " ".join(words).split()
    example = (int(words[0]), "linear", model.operations_of(words[1:])[0])
    # (name, arguments, input's text or None, (size, method, operations) or
    # None to read them from the task)
    cases = [("the worked example", ["--method=linear", EXAMPLE], None, example)]
    for number, method in ((12, "linear"), (12, "quadratic"), (3, "quadratic"), (40, "linear")):
        cases.append(("operations exercise %d, %s" % (number, method),
                      ["--exercise=%d" % number, "--method=" + method], None, None))
    for seed in (1, 2, 3, 5, 8, 13, 21, 34):
        size, method, operations = model.random_operations(seed)
        cases.append(("the model's run %d" % seed, ["--method=" + method],
                      model_input(size, operations), (size, method, operations)))
    long_run = ([("insert", key) for key in range(40)] +
                [("delete", key) for key in range(0, 40, 3)])
    cases.append(("a long run, linear", ["--method=linear"], model_input(7, long_run),
                  (7, "linear", long_run)))
    full = [("insert", key * 9) for key in range(9)] + [("insert", 81), ("search", 81),
                                                        ("delete", 0), ("insert", 81)]
    cases.append(("a full table, quadratic", ["--method=quadratic"], model_input(9, full),
                  (9, "quadratic", full)))
    tidy, browser, printing = tools()
    failed = 0
    pages = []
    for number, (name, arguments, text, run) in enumerate(cases):
        try:
            if text is not None:
                arguments = arguments + [write(folder, "operations-%d.txt" % number, text)]
            status, out, err = programs.run(["--operations", "--html"] + arguments, None)
            if status != 0 or err:
                raise Failure("status %d, standard error %r" % (status, err))
            page = out.decode("utf-8")
            skeleton = skeleton_of(page)
            if run is None:
                run = task_operations(skeleton.task or "")
                if run[1] not in arguments[1]:
                    raise Failure("the task names %s probing" % run[1])
            check_against_model(skeleton, *run)
            if skeleton.sections[-1] != "summary":
                raise Failure("the page's sections end with %r" % skeleton.sections[-1])
            page_path = write(folder, "page-%d.html" % number, out)
            pages.append(page_path)
            if tidy:
                done = subprocess.run([tidy, "-q", "-e", page_path], capture_output=True,
                                      check=False)
                if done.returncode != 0:
                    raise Failure("tidy: %s" % done.stderr.decode())
            if printing and skeleton.tombstones:
                # Each tombstone's box says "deleted" in print, beside the words
                # of the page's sentences.
                printed = check_print({"letter": page_path}, folder, [], None)
                said = len(re.findall(r"\bdeleted\b", " ".join(sheet[1] for sheet in
                                                                printed["letter"])))
                wanted = len(skeleton.tombstones) + len(re.findall(r"\bdeleted\b",
                                                                   "".join(skeleton.said)))
                if said != wanted:
                    raise Failure("the print says deleted %d times, wanted %d" % (said, wanted))
            print("ok:", name)
        except (Failure, UnicodeDecodeError, subprocess.TimeoutExpired) as failure:
            failed += 1
            print("FAILED: %s: %s" % (name, failure))
    failed += check_ends(programs, folder)
    if len(programs.command) == 1:
        failed += check_accessibility(browser, pages)
        failed += check_boxes(browser, pages)
    else:
        print("skipped: the pages' accessibility and their boxes, under an emulator")
    shutil.rmtree(folder, ignore_errors=True)
    say_missing(tidy, browser, printing)
    print("failed: %d" % failed if failed else "all passed")
    return 1 if failed else 0


def check_ends(programs, folder):
    """An input that ends before the size, and the page written by -o."""
    failed = 0
    try:
        empty = write(folder, "nothing.txt", "# no size\n")
        status, out, err = programs.run(["--operations", "--method=linear", "--html", empty], None)
        skeleton = skeleton_of(out.decode("utf-8"))
        if status != 1 or not err.startswith(b"hashprobe-trace: ") or skeleton.operations:
            raise Failure("status %d, standard error %r" % (status, err))
        if skeleton.sections != ["ended"] or "the table size" not in skeleton.ended:
            raise Failure("the page's sections are %s, its end %r" % (skeleton.sections,
                                                                       skeleton.ended))
        print("ok: an input that ends before the size")
    except Failure as failure:
        failed += 1
        print("FAILED: an input that ends before the size: %s" % failure)
    try:
        path = os.path.join(folder, "page-by-o.html")
        status, out, err = programs.run(["--operations", "--method=linear", "--html", "-o", path,
                                         EXAMPLE], None)
        _, page, _ = programs.run(["--operations", "--method=linear", "--html", EXAMPLE], None)
        with open(path, "rb") as file:
            written = file.read().replace(b"\r\n", b"\n")
        if status != 0 or out or err or written != page:
            raise Failure("status %d, %d bytes out, %r; the file is not the page"
                          % (status, len(out), err))
        print("ok: -o FILE")
    except (Failure, OSError) as failure:
        failed += 1
        print("FAILED: -o FILE: %s" % failure)
    return failed


if __name__ == "__main__":
    sys.exit(main())

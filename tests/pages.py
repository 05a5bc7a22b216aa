"""What the page tests share: a page's skeleton and the checks on it, and
the program run on a page (Chromium's runs are in browser.py)."""

import html.parser
import itertools
import os
import re
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
SECTIONS_IN_ORDER = ["final", "summary", "linear-only", "quadratic-only"]


class Failure(Exception):
    pass


class Skeleton(html.parser.HTMLParser):
    """What a page holds that the checks read."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.attempts = []        # (attempt, method, slot, outcome, arithmetic)
        self.guesses = []         # in practice: (data-guess, data-verdict) of each attempt
        self.sections = []        # ids (or classes) of the sections, in order
        self.nested = False       # a section inside another
        self.tables = {}          # section id -> [(slot, value)]
        self.addresses = []       # every src and href
        self.scripts = 0
        self.elements = []        # the open elements, as (tag, attributes)
        self.section = None       # the id of the section open now
        self.depth = 0
        self.code = None          # the text of the <code> open in an attempt
        self.text = []            # all text, to search
        self.headings = []        # the text of every h2 and h3
        self.heading = None       # the text of the heading open now
        self.refusals = []        # (the attempt it stands in, or None, its text) of each refusal
        self.wrong_slots = []     # (href or None, text) of each item under the score
        self.wheres = []          # (href or None, text) of each where-line of the tally
        self.ids = {}             # id -> (attributes, the key's section it is in, or None)
        self.key_section = None   # the id of the key's section open now
        self.key_headings = {}    # the id of each key's section -> its heading
        self.item = None          # [list, href, text] of the list item open now, to be kept
        self.href = None

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        for name in ("src", "href"):
            if name in attributes:
                self.addresses.append(attributes[name])
        if tag == "script" or any(name.startswith("on") for name in attributes):
            self.scripts += 1
        if tag == "section":
            if self.section is not None:
                self.nested = True
            self.section = "key" if attributes.get("class") == "key" else attributes.get("id")
            self.key_section = attributes.get("id") if self.section == "key" else None
            self.sections.append(self.section)
        if "id" in attributes:
            self.ids[attributes["id"]] = (attributes, self.key_section)
        if tag == "li":
            classes = [a.get("class", "") for t, a in self.elements if t in ("ul", "dd")]
            in_attempt = any(t == "li" and a.get("class") == "attempt" for t, a in self.elements)
            if classes and classes[-1] == "refused":
                self.item = [self.refusals, len(self.attempts) - 1 if in_attempt else None, ""]
            elif "wrong-slots" in classes:
                self.item = [self.wrong_slots, None, ""]
            elif classes and classes[-1] == "mistakes" and attributes.get("class") == "where":
                self.item = [self.wheres, None, ""]
        if tag == "a" and self.item is not None and self.item[0] is not self.refusals:
            self.item[1] = attributes.get("href")
        if "data-attempt" in attributes:
            if tag != "li" or attributes.get("class") != "attempt":
                raise Failure("data-attempt on <%s %r>" % (tag, attributes))
            self.attempts.append([int(attributes["data-attempt"]), attributes["data-method"],
                                  int(attributes["data-slot"]), attributes["data-outcome"], None])
            if "data-guess" in attributes:
                self.guesses.append((int(attributes["data-guess"]), attributes["data-verdict"]))
        if "data-slot" in attributes and "data-value" in attributes:
            self.tables.setdefault(self.section, []).append(
                (int(attributes["data-slot"]), int(attributes["data-value"])))
        if tag == "code" and attributes.get("class") == "arithmetic":
            self.code = ""
        if tag in ("h2", "h3"):
            self.heading = ""
        if tag not in ("meta", "br", "img", "link"):
            self.elements.append((tag, attributes))

    def handle_endtag(self, tag):
        if tag == "li" and self.item is not None:
            self.item[0].append((self.item[1], " ".join(self.item[2].split())))
            self.item = None
        while self.elements:
            open_tag, _ = self.elements.pop()
            if open_tag == tag:
                break
        if tag == "section":
            self.section = None
        if tag in ("h2", "h3") and self.heading is not None:
            self.headings.append(" ".join(self.heading.split()))
            if tag == "h2" and self.key_section is not None:
                self.key_headings[self.key_section] = self.headings[-1]
            self.heading = None
        if tag == "code" and self.code is not None:
            self.attempts[-1][4] = self.code
            self.code = None

    def handle_data(self, data):
        self.text.append(data)
        if self.item is not None:
            self.item[2] += data
        if self.heading is not None:
            self.heading += data
        if self.code is not None:
            self.code += data


def skeleton_of(page):
    parser = Skeleton()
    parser.feed(page)
    parser.close()
    return parser


def traced_attempts(text):
    """The attempts of a text trace, as the page's skeleton gives them."""
    found = []
    pattern = re.compile(r"^  (attempt (\d+), (linear|quadratic): .* = (\d+): (taken by|empty).*)$")
    for line in text.split("\n"):
        match = pattern.match(line)
        if match:
            found.append([int(match.group(2)), match.group(3), int(match.group(4)),
                          "taken" if match.group(5) == "taken by" else "empty", match.group(1)])
    return found


class Programs:
    def __init__(self, command):
        self.command = command
        self.windows = command[-1].endswith(".exe")

    def run(self, arguments, answers_path):
        """(status, stdout, stderr) of one run, line ends made plain."""
        process = subprocess.Popen(self.command + arguments, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        out, err = process.communicate(timeout=120)
        del answers_path
        if self.windows:
            out, err = out.replace(b"\r\n", b"\n"), err.replace(b"\r\n", b"\n")
        return process.returncode, out, err


def write(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "wb") as file:
        file.write(text.encode("utf-8") if isinstance(text, str) else text)
    return path


A4_PAGES = itertools.count()


def check_papers(programs, arguments, page, folder):
    """The page of `arguments` ("--html" first) made with --paper letter is
    `page`, made without it, and with --paper a4 the same page but for the
    size of its sheets; returns the path of the A4 page, written in
    `folder`."""
    letter = b"@page { size: letter; }"
    if page.count(letter) != 1:
        raise Failure("the page does not name its paper once: %r" % letter)
    for paper, wanted in (("letter", page), ("a4", page.replace(letter, b"@page { size: A4; }"))):
        status, out, err = programs.run(arguments[:1] + ["--paper", paper] + arguments[1:], None)
        if status != 0 or err or out != wanted:
            raise Failure("with --paper %s: status %d, %r, another page" % (paper, status, err))
    return write(folder, "page-a4-%d.html" % next(A4_PAGES), out)


def check_skeleton(skeleton, checks, programs, answers_path, page):
    if skeleton.scripts:
        raise Failure("the page has a script or an event handler")
    for address in skeleton.addresses:
        if not (address.startswith("#") or address.startswith("data:")):
            raise Failure("the page loads %r" % address)
    if skeleton.nested:
        raise Failure("a section inside another")
    keys = [s for s in skeleton.sections if s == "key"]
    if "keys" in checks and len(keys) != checks["keys"]:
        raise Failure("%d keys' sections, wanted %d" % (len(keys), checks["keys"]))
    rest = [s for s in skeleton.sections if s != "key"]
    if skeleton.sections[:len(keys)] != keys:
        raise Failure("the keys' sections do not come first: %r" % skeleton.sections)
    wanted = ["ended"] if checks.get("ended") else SECTIONS_IN_ORDER + checks.get("sections", [])
    if rest != wanted:
        raise Failure("sections %r, wanted %r" % (rest, wanted))
    for section in ("final", "linear-only", "quadratic-only"):
        if section in checks:
            values = [value for _, value in skeleton.tables.get(section, [])]
            slots = [slot for slot, _ in skeleton.tables.get(section, [])]
            if values != checks[section] or slots != list(range(len(values))):
                raise Failure("%s: %r, wanted %r" % (section, skeleton.tables.get(section),
                                                     checks[section]))
    if "hint attempts" in checks:
        got = [int(n) for n in re.findall(r'<li class="hint" data-hint-attempt="(\d+)"', page)]
        if got != checks["hint attempts"]:
            raise Failure("hints after attempts %r, wanted %r" % (got, checks["hint attempts"]))
    if "hidden" in checks:
        got = [(int(a), int(b)) for a, b in
               re.findall(r'data-hidden-from="(\d+)" data-hidden-to="(\d+)"', page)]
        if got != checks["hidden"]:
            raise Failure("hidden attempts %r, wanted %r" % (got, checks["hidden"]))
    if "guesses" in checks and skeleton.guesses != checks["guesses"]:
        raise Failure("guesses %r, wanted %r" % (skeleton.guesses, checks["guesses"]))
    if "guesses" not in checks and skeleton.guesses:
        raise Failure("guesses on a page of no practice")
    # The attempts are those of the text trace, in order, with its arithmetic.
    _, trace, _ = programs.run(checks.get("arguments", []) +
                               ([answers_path] if answers_path else []), answers_path)
    traced = traced_attempts(trace.decode("utf-8", "replace"))
    if "long" in checks:
        before, attempts = checks["long"]  # the attempts of the keys before it, and its own
        if len(traced) != before + attempts:
            raise Failure("the text trace has %d attempts" % len(traced))
        traced = traced[:before + 10] + traced[-10:]
    if skeleton.attempts != traced:
        raise Failure("attempts %r, wanted %r" % (skeleton.attempts, traced))
    text = re.sub(r"\s+", " ", "".join(skeleton.text))
    for part in checks.get("text", []):
        if part not in text:
            raise Failure("the page does not say %r" % part)
    for part, wanted in checks.get("counts", {}).items():
        if page.count(part) != wanted:
            raise Failure("the page holds %r %d times, wanted %d" % (part, page.count(part),
                                                                    wanted))
    if "totals" in checks:
        totals = [int(n) for n in re.findall(r"(\d+) attempts? in all:", text)]
        if totals != checks["totals"]:
            raise Failure("the comparison's totals are %r, wanted %r" % (totals, checks["totals"]))
    if "<script" in page.lower() or "<img" in page.lower():
        raise Failure("markup from the input stands in the page")
    acting = re.compile("[\x00-\x09\x0b-\x1f\x7f-\x9f\u061c\u200e\u200f\u202a-\u202e"
                        "\u2066-\u2069\ufdd0-\ufdef\ufffe\uffff\u200b\u2060\ufeff\u2028\u2029]")
    if acting.search(page):
        raise Failure("the page holds %r, which acts rather than shows" %
                      acting.search(page).group(0))
    if "refusals" in checks:
        wanted = checks["refusals"]  # (the attempt it stands in, or None, a part of its text)
        if len(skeleton.refusals) != len(wanted) or any(
                at != wanted_at or part not in said
                for (at, said), (wanted_at, part) in zip(skeleton.refusals, wanted)):
            raise Failure("refusals %r, wanted %r" % (skeleton.refusals, wanted))
    check_like_the_trace(page, trace.decode("utf-8", "replace"))
    check_wrong_slots(skeleton, trace.decode("utf-8", "replace"))
    check_marks(page)


def check_wrong_slots(skeleton, trace):
    """In practice, the list under the score and the tally's list of wrong
    slots are the console's where-lines, each a link to the attempt it
    names, in its key's section, or to the attempts not shown among which
    it is."""
    lines = re.findall(r"^    (key \d+, attempt \d+: .*|and \d+ more)$", trace, re.M)
    wanted = [line[0].upper() + line[1:] for line in lines]
    for name, items in (("the list under the score", skeleton.wrong_slots),
                        ("the tally", skeleton.wheres)):
        if [said for _, said in items] != wanted:
            raise Failure("%s says %r, wanted %r" % (name, items, wanted))
        for href, said in items:
            named = re.match(r"Key (\d+), attempt (\d+):", said)
            if not named:
                continue
            target = skeleton.ids.get((href or "")[1:]) if (href or "").startswith("#") else None
            if target is None:
                raise Failure("%s: %r links to %r, which is not on the page" % (name, said, href))
            attributes, section = target
            number = int(named.group(2))
            if attributes.get("class") == "attempt":
                there = int(attributes["data-attempt"]) == number
            else:
                there = (attributes.get("class") == "between" and
                         int(attributes["data-hidden-from"]) <= number <=
                         int(attributes["data-hidden-to"]))
            heading = skeleton.key_headings.get(section, "")
            if not there or not heading.startswith("Key %s " % named.group(1)):
                raise Failure("%s: %r links to %r, in %r" % (name, said, attributes, heading))


SEARCH = re.compile(r"(linear|quadratic) search: (found in slot (\d+)|not found, stops at "
                    r"empty slot (\d+)|not found, gives up) after \d+ probes?")
SLOT = re.compile(r'<div class="slot[^"]*"><span class="index">(\d+)</span>(.*?)</div>')


def check_like_the_trace(page, trace):
    """What the page says of searches, hints and attempts not shown, against
    the text trace of the same answers."""
    searches = [m.group(0) for m in SEARCH.finditer(trace)]
    summary = page[page.find('<section id="summary">'):page.find('<section id="linear-only">')]
    on_page = [m.group(0) for m in SEARCH.finditer(summary)]
    if "<section id=\"summary\">" in page and on_page != searches:
        raise Failure("the searches %r, wanted %r" % (on_page, searches))
    # Each key's table marks where its searches stop: the slot that each
    # sentence names, and none when it gives up.
    for key in re.findall(r"<h3>.*?</h3>\n(.*?)</div>\n", summary, re.S):
        stops = {}
        for m in SEARCH.finditer(key):
            stops["L" if m.group(1) == "linear" else "Q"] = m.group(3) or m.group(4)
        for way, slot in stops.items():
            marked = [index for index, rest in SLOT.findall(key) if way + " stops" in rest]
            if marked != ([slot] if slot else []):
                raise Failure("%s stops marked at %r, wanted %r" % (way, marked, slot))
    hints = trace.count("was tried before: quadratic probing from home slot")
    if page.count('<li class="hint" ') != hints:
        raise Failure("%d hints, the trace has %d" % (page.count('<li class="hint" '), hints))
    # The advice said again: on the page after each attempt it follows, when
    # every attempt is shown.
    again = len(re.findall(r"^  (none of them is empty: )?answer [12] at attempt", trace, re.M))
    again -= hints
    if "more attempts, not shown here" not in page and page.count('<li class="advice"') != again:
        raise Failure("the advice said again %d times, the trace %d" %
                      (page.count('<li class="advice"'), again))
    # "N more attempts, not shown" for each key of more than 20, and none else.
    hidden = [int(n) - 20 for n in re.findall(r"^  key \d+ in slot \d+: (\d+) attempts$", trace,
                                              re.M) if int(n) > 20]
    shown = [int(n) for n in re.findall(r"(\d+) more attempts, not shown here", page)]
    if shown != hidden and "<section id=\"summary\">" in page:
        raise Failure("attempts not shown: %r, wanted %r" % (shown, hidden))


BOX = re.compile(r'<div class="slot([^"]*)"[^>]*><span class="index">(\d+)</span>(.*?)</div>')
ATTEMPT = re.compile(r'<li class="attempt" [^>]*data-slot="(\d+)" data-outcome="(\w+)"[^>]*>'
                     r'(.*?<div class="slots">.*?)</li>', re.S)
HINT = re.compile(r'<li class="hint" [^>]*>\n<p>.*? can reach slots ([\d, ]+);.*?</p>\n(.*?)</li>',
                  re.S)
FOUND_EMPTY = "&#x2714; empty"
FOUND_TAKEN = "&#x2716; taken"
REACH = "&#x25C7; reach"


def check_marks(page):
    """Each attempt's table marks the slot it probed, and only that one, with
    what the attempt found there; each hint's table marks the slots that
    quadratic probing can reach, as its sentence names them."""
    for slot, outcome, body in ATTEMPT.findall(page):
        marked = [(index, classes, rest) for classes, index, rest in BOX.findall(body)
                  if "probe" in classes or FOUND_EMPTY in rest or FOUND_TAKEN in rest]
        empty = outcome == "empty"
        wanted_class = "probe found-empty" if empty else "probe taken"
        wanted_tag = FOUND_EMPTY if empty else FOUND_TAKEN
        if (len(marked) != 1 or marked[0][0] != slot or wanted_class not in marked[0][1] or
                wanted_tag not in marked[0][2]):
            raise Failure("an attempt at slot %s that found it %s marks %r" %
                          (slot, outcome, marked))
    for reach, body in HINT.findall(page):
        wanted = [slot.strip() for slot in reach.split(",")]
        marked = [index for classes, index, rest in BOX.findall(body)
                  if REACH in rest or "reach" in classes.split()]
        if marked != wanted or any(REACH not in rest for classes, index, rest in
                                   BOX.findall(body) if index in wanted):
            raise Failure("a hint that reaches slots %r marks %r" % (wanted, marked))

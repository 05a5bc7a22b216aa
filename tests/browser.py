"""What the page tests share in Chromium: a page loaded, printed to PDF and
read back by poppler's pdfinfo and pdftotext, its boxes laid out and its
accessibility checked, the last two by Node programs beside this one."""

import os
import re
import shutil
import subprocess

from pages import HERE, Failure


def chromium_command():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    return None


def chromium(page_path, profile, extra):
    """Runs a headless Chromium on the page; the flags keep it off the network."""
    command = [chromium_command(), "--headless", "--disable-gpu", "--disable-quic",
               "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--hide-scrollbars",
               "--user-data-dir=" + profile]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        command.append("--no-sandbox")  # Chromium will not start as root without it
    return subprocess.run(command + extra + ["file://" + page_path], capture_output=True,
                          timeout=120, check=False)


def node_check(what, program, arguments):
    """Runs one of the Node checks beside this file; returns 1 when it
    finds a fault, 0 when it finds none, and None when it cannot run for
    want of its modules, which it says (but in CI, where they must be
    installed, that is a fault)."""
    done = subprocess.run(["node", os.path.join(HERE, program)] + arguments,
                          capture_output=True, text=True, timeout=600, check=False)
    if done.returncode == 3 and not os.environ.get("CI"):
        print("skipped: %s: %s" % (what, done.stdout.strip()))
        return None
    if done.returncode != 0:
        print("FAILED: %s:\n%s%s" % (what, done.stdout, done.stderr))
        return 1
    print("ok: %s: %s" % (what, done.stdout.strip().split("\n")[-1]))
    return 0


def check_accessibility(browser, pages):
    """Every page against axe-core's WCAG 2.1 A and AA rules, in Chromium;
    returns 1 when any breaks one."""
    if not browser:
        print("skipped: the pages' accessibility, with no Chromium")
        return 0
    return node_check("the pages' accessibility", "axe_check.js", [browser] + pages) or 0


# The paper a page is made for, as --paper names it, and as pdfinfo names
# the size of the PDF's pages; and the width in CSS pixels that the page's
# margins of 12 mm leave on it.
PAPERS = {"letter": ("letter", 816 - 91), "a4": ("A4", 794 - 91)}


def check_print(pages_by_paper, folder, headings, most_pages, first_page_says=()):
    """Each page printed by Chromium on the paper it was made for, {paper:
    path}, which the PDF's size must be: no heading is the last line of a
    printed page, away from what it heads, the page takes at most
    `most_pages` sheets when that is given, and its first sheet says each
    of `first_page_says`. Returns {paper: [(the text of each sheet as laid
    out, and as written)]}."""
    printed = {}
    for paper, page_path in pages_by_paper.items():
        pdf = os.path.join(folder, "page-%s.pdf" % paper)
        chromium(page_path, os.path.join(folder, "profile"),
                 ["--no-pdf-header-footer", "--print-to-pdf=" + pdf])
        if not os.path.exists(pdf):
            raise Failure("Chromium printed no PDF")
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
        size = re.search(r"^Page size:.*\((\w+)\)", info, re.M)
        if not size or size.group(1) != PAPERS[paper][0]:
            raise Failure("a page made for %s printed on %r" % (paper, size and size.group(0)))
        pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
        if most_pages is not None and pages > most_pages:
            raise Failure("%d pages of %s, wanted at most %d" % (pages, paper, most_pages))
        sheets = []
        for number in range(1, pages + 1):
            texts = [subprocess.run(["pdftotext", "-f", str(number), "-l", str(number)] + how +
                                    [pdf, "-"], capture_output=True, text=True, check=True).stdout
                     for how in (["-layout"], [])]
            sheets.append(tuple(texts))
            text = texts[0]
            for part in first_page_says if number == 1 else ():
                if part not in " ".join(text.split()):
                    raise Failure("the first sheet of %s does not say %r" % (paper, part))
            lines = [line.strip() for line in text.split("\n") if line.strip()]
            last = " ".join(lines[-1].split()) if lines else ""
            if number < pages and last in headings:
                raise Failure("page %d of %s ends with the heading %r" % (number, paper, last))
        os.remove(pdf)
        printed[paper] = sheets
    return printed


def check_boxes(browser, pages):
    """The slot boxes of every page, on a screen of 1024 pixels and printed
    on Letter and on A4: each box's words inside it, and no mark across
    them; returns 1 when any breaks a rule."""
    if not browser:
        print("skipped: the pages' boxes, with no Chromium")
        return 0
    failed = 0
    for media, width in [("screen", 1024)] + [("print", width) for _, width in PAPERS.values()]:
        found = node_check("the pages' boxes", "boxes_check.js", [browser, media, str(width)] + pages)
        if found is None:
            return 0
        failed = max(failed, found)
    return failed


def tools():
    """The tools that check pages, each None when it is not installed:
    tidy, Chromium, and poppler's pdftotext and pdfinfo, which read its
    prints."""
    browser = chromium_command()
    printing = browser and shutil.which("pdftotext") and shutil.which("pdfinfo")
    return shutil.which("tidy"), browser, printing


def say_missing(tidy, browser, printing):
    """Says which checks were skipped for want of their tools."""
    if not tidy:
        print("skipped: tidy is not installed")
    if not browser:
        print("skipped: no Chromium is installed")
    elif not printing:
        print("skipped: the printed pages, without poppler-utils")

#!/usr/bin/env python3
"""Holds the sources to the parts of the README's Layout:

- every include names its header by folder ("core/output.h"), and reaches
  only into folders whose libraries the including file's target links,
  directly or through others, as src/*/CMakeLists.txt link them (a main
  reaches into what its program links);
- inside core/, each unit includes only the units listed before it in the
  README's paragraph on core/;
- every unit of every folder is named in that folder's paragraph;
- a header that a paragraph keeps private ("`word_loop.h`, ..., which only
  `reader.cpp` and `dialogue.cpp` include") is there, and no other file
  includes it; it stands in core's order with the first of them;
- every main.cpp is a dispatch, at most 80 lines, and core/dialogue.cpp
  the dialogue alone, at most 350: what else they would hold has a unit.

Usage: layers_test.py README SOURCE_FOLDER
"""

import os
import re
import sys

INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
LIBRARY = re.compile(r"add_library\(hashprobe_(\w+)")
LINKS = re.compile(r"target_link_libraries\((\S+) (?:PUBLIC|PRIVATE) ([^)]*)\)")
PROGRAM = re.compile(r"add_executable\((\S+) (\w+)/main\.cpp\)")
LONGEST = {"main.cpp": 80, "core/dialogue.cpp": 350}  # lines
PRIVATE = re.compile(r"`(\w+)\.h`[^;]*?which only ((?:`\w+\.(?:h|cpp)`(?:,? and |, )?)+) include")


def read(path):
    with open(path, encoding="utf-8") as text:
        return text.read()


def links(source):
    """Each folder's library and each main's program, and the folders that
    each may reach into: its own and those of every library it links."""
    linked = {}   # target -> targets it links
    folder_of = {}  # target -> its folder
    mains = {}    # folder of a main -> the program's target
    for folder in sorted(os.listdir(source)):
        path = os.path.join(source, folder, "CMakeLists.txt")
        if not os.path.exists(path):
            continue
        text = read(path)
        for library in LIBRARY.findall(text):
            folder_of["hashprobe_" + library] = library
        for target, others in LINKS.findall(text):
            linked.setdefault(target, []).extend(others.split())
    top = read(os.path.join(source, "CMakeLists.txt"))
    for program, folder in PROGRAM.findall(top):
        mains[folder] = program
    for target, others in LINKS.findall(top):
        linked.setdefault(target, []).extend(others.split())

    def reach(target):
        folders, stack = set(), [target]
        while stack:
            now = stack.pop()
            if now in folder_of:
                folders.add(folder_of[now])
            stack.extend(linked.get(now, []))
        return folders
    reaches = {folder: reach(target) for target, folder in folder_of.items()}
    main_reaches = {folder: reach(program) | {folder} for folder, program in mains.items()}
    return reaches, main_reaches


def paragraphs(readme):
    """The Layout's paragraph on each folder of src/, by folder."""
    said, folder, inside = {}, None, False
    for line in read(readme).split("\n"):
        if line.startswith("## "):
            inside = line.strip() == "## Layout"
            folder = None
            continue
        if not inside:
            continue
        match = re.match(r"^- `src/([a-z]+)/`", line)
        if match:
            folder = match.group(1)
            said[folder] = line
        elif line.startswith("- ") or not line.strip():
            folder = None
        elif folder:
            said[folder] += " " + line.strip()
    return said


def main():
    readme, source = sys.argv[1], sys.argv[2]
    reaches, main_reaches = links(source)
    said = paragraphs(readme)
    failed = []
    units = {}  # folder -> its units
    for folder in sorted(reaches) + sorted(set(main_reaches) - set(reaches)):
        names = os.listdir(os.path.join(source, folder))
        units[folder] = sorted({os.path.splitext(name)[0] for name in names
                                if name.endswith((".h", ".cpp"))})
    # The order is the units' as the paragraph names them, the files that a
    # private header names as its includers apart.
    ordered = PRIVATE.sub(lambda match: match.group(1), said.get("core", ""))
    core_order = [word for word in re.findall(r"`([a-z_]+)(?:\.cpp)?`", ordered)
                  if word in units.get("core", [])]
    core_order = sorted(set(core_order), key=core_order.index)
    # folder/header -> the files of its folder that alone include it
    private = {"%s/%s.h" % (folder, header): re.findall(r"`(\w+\.(?:h|cpp))`", includers)
               for folder, paragraph in said.items()
               for header, includers in PRIVATE.findall(paragraph)}
    owner = {}  # a private header's unit in core -> the unit it stands with
    for header, includers in sorted(private.items()):
        folder, name = header.split("/")
        if not os.path.exists(os.path.join(source, header)):
            failed.append("the Layout keeps src/%s private, which is not there" % header)
        if folder == "core":
            owner[os.path.splitext(name)[0]] = os.path.splitext(includers[0])[0]
    for folder, folder_units in units.items():
        paragraph = said.get(folder)
        if paragraph is None:
            failed.append("src/%s/ has no paragraph in the README's Layout" % folder)
            continue
        for unit in folder_units:
            if all("`%s%s`" % (unit, suffix) not in paragraph for suffix in ("", ".cpp", ".h")):
                failed.append("src/%s/%s is not named in the Layout's paragraph on src/%s/"
                              % (folder, unit, folder))
            for suffix in (".h", ".cpp"):
                path = os.path.join(source, folder, unit + suffix)
                if not os.path.exists(path):
                    continue
                where = "src/%s/%s%s" % (folder, unit, suffix)
                longest = LONGEST.get(unit + suffix, LONGEST.get(where[len("src/"):]))
                lines = read(path).count("\n")
                if longest is not None and lines > longest:
                    failed.append("%s has %d lines, more than %d" % (where, lines, longest))
                allowed = main_reaches[folder] if unit == "main" else reaches[folder]
                for included in INCLUDE.findall(read(path)):
                    parts = included.split("/")
                    if len(parts) != 2 or not os.path.exists(os.path.join(source, included)):
                        failed.append("%s includes \"%s\", not a header by its folder"
                                      % (where, included))
                    elif parts[0] not in allowed:
                        failed.append("%s includes %s, a part that its target does not link"
                                      % (where, included))
                    elif included in private and (parts[0] != folder or
                                                   unit + suffix not in private[included]):
                        failed.append("%s includes %s, which only %s include"
                                      % (where, included, " and ".join(private[included])))
                    elif folder == "core" == parts[0] and unit != "main":
                        other = os.path.splitext(parts[1])[0]
                        other, including = owner.get(other, other), owner.get(unit, unit)
                        if other != including and (other not in core_order or
                                                   including not in core_order or
                                                   core_order.index(other) >
                                                   core_order.index(including)):
                            failed.append("%s includes %s, which stands after it in core/"
                                          % (where, included))
    for line in failed:
        print("FAILED:", line)
    print("%d units in %d folders, %d in core's order: %s"
          % (sum(len(u) for u in units.values()), len(units), len(core_order),
             "%d failed" % len(failed) if failed else "ok"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Holds the sources to the layers of the README's Layout: each unit of src/
includes only units listed above it there, and every unit is listed.

Usage: layers_test.py README SOURCE_FOLDER
"""

import os
import re
import sys

UNIT = re.compile(r"^- `src/([a-z_]+)(?:\.\{h,cpp\}|\.cpp)`")
INCLUDE = re.compile(r'^#include "([a-z_]+)\.h"', re.M)


def main():
    readme, source = sys.argv[1], sys.argv[2]
    layers = []
    with open(readme, encoding="utf-8") as text:
        inside = False
        for line in text:
            if line.startswith("## "):
                inside = line.strip() == "## Layout"
            match = UNIT.match(line) if inside else None
            if match:
                layers.append(match.group(1))
            # Units on one line ("hashprobe_main.cpp, trace_main.cpp") stand together.
            if inside and line.startswith("- `src/") and "`, `src/" in line:
                layers += re.findall(r"`src/([a-z_]+)\.cpp`", line)[1:]
    failed = []
    units = sorted({os.path.splitext(name)[0] for name in os.listdir(source)
                    if name.endswith((".h", ".cpp"))})
    for unit in units:
        if unit not in layers:
            failed.append("src/%s is not in the README's Layout" % unit)
            continue
        for suffix in (".h", ".cpp"):
            path = os.path.join(source, unit + suffix)
            if not os.path.exists(path):
                continue
            with open(path, encoding="utf-8") as text:
                for included in INCLUDE.findall(text.read()):
                    if included != unit and (included not in layers or
                                             layers.index(included) > layers.index(unit)):
                        failed.append("src/%s%s includes %s.h, which stands below it"
                                      % (unit, suffix, included))
    for line in failed:
        print("FAILED:", line)
    print("%d units in %d layers: %s" % (len(units), len(layers),
                                         "%d failed" % len(failed) if failed else "ok"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

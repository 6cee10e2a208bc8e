#!/usr/bin/env python3
"""Sums up ./test: one line per phase, the reason of every skipped test, and the closing
line "N passed, N failed, N skipped" over every phase.

Each phase is given as NAME=FILE, where FILE is either the JUnit file that ctest wrote
(--output-junit) or a plain text file holding the phase's own "N passed, N failed" line,
as the package's script prints it. A phase whose file is missing counts as one failure:
a phase that did not get as far as its tests must not look green.
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

COUNT_LINE = re.compile(r"(\d+) passed, (\d+) failed(?:, (\d+) skipped)?\s*$")


def skip_reason(case):
    """GoogleTest prints "FILE:LINE: Skipped" then the test's own reason."""
    out = case.findtext("system-out") or ""
    lines = out.splitlines()
    for i, line in enumerate(lines):
        if line.endswith(": Skipped") and i + 1 < len(lines) and lines[i + 1].strip():
            return lines[i + 1].strip()
    return "no reason given"


def junit_counts(path):
    root = ElementTree.parse(path).getroot()
    passed = failed = 0
    skipped = []
    for case in root.iter("testcase"):
        if case.find("skipped") is not None:
            skipped.append((case.get("name"), skip_reason(case)))
        elif case.find("failure") is not None or case.get("status") == "fail":
            failed += 1
        else:
            passed += 1
    return passed, failed, skipped


def text_counts(path):
    """Every count line of the phase is added up: a script may run another that counts its
    own cases (the package's checks run the launcher's)."""
    passed = failed = skipped = 0
    found = False
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f.read().splitlines():
            m = COUNT_LINE.search(line)
            if m:
                found = True
                passed += int(m.group(1))
                failed += int(m.group(2))
                skipped += int(m.group(3) or 0)
    if not found:
        return 0, 1, []
    return passed, failed, [("", "skipped")] * skipped


def main(phases):
    totals = [0, 0, 0]
    for phase in phases:
        name, _, path = phase.partition("=")
        try:
            counts = junit_counts(path) if path.endswith(".xml") else text_counts(path)
        except (OSError, ElementTree.ParseError):
            counts = (0, 1, [])
        passed, failed, skipped = counts
        ended = "" if counts != (0, 1, []) else " (the phase did not run to its end)"
        print(f"{name}: {passed} passed, {failed} failed, {len(skipped)} skipped{ended}")
        for test, reason in skipped:
            if test:
                print(f"    skipped {test}: {reason}")
        totals[0] += passed
        totals[1] += failed
        totals[2] += len(skipped)
    print(f"{totals[0]} passed, {totals[1]} failed, {totals[2]} skipped")
    return 0 if totals[1] == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

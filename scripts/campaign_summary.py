#!/usr/bin/env python3
"""Aggregates the headless campaigns' "[summary]" lines.

Reads the output of the headless campaign soak (CampaignPlayedHeadlessTest) from the files
named on the command line, or from standard input, and prints: how many runs reached each
ending, game over, the hour cap or a failure; the hours to an ending (median and range); the
battles and the wall time per campaign; and, with the "[registry]" lines the test prints, the
encounters and quests that no run met.

    build/korvane_tests --gtest_filter='Campaign*' | python3 scripts/campaign_summary.py
"""

import re
import statistics
import sys


def fields(line):
    return dict(kv.split("=", 1) for kv in line.split()[1:] if "=" in kv)


def ids(text):
    return set() if text in ("", "-") else {int(x) for x in text.split(",")}


def registry(text):
    out = {}
    for item in text.split(","):
        if ":" in item:
            i, name = item.split(":", 1)
            out[int(i)] = name
    return out


def spread(values, unit=""):
    if not values:
        return "none"
    return "median %s%s, range %s to %s%s" % (
        fmt(statistics.median(values)), unit, fmt(min(values)), fmt(max(values)), unit)


def fmt(v):
    return ("%.1f" % v) if isinstance(v, float) and not float(v).is_integer() else str(int(v))


def main():
    lines = []
    sources = sys.argv[1:] or ["-"]
    for src in sources:
        stream = sys.stdin if src == "-" else open(src, encoding="utf-8", errors="replace")
        lines.extend(stream.read().splitlines())
    runs, encs, quests = {}, {}, {}
    for line in lines:
        line = line.strip()
        m = re.search(r"\[summary\].*", line)
        if m:
            f = fields(m.group(0))
            runs[int(f["seed"])] = f
        m = re.search(r"\[registry\] encounters=(\S*)", line)
        if m:
            encs = registry(m.group(1))
        m = re.search(r"\[registry\] quests=(\S*)", line)
        if m:
            quests = registry(m.group(1))
    if not runs:
        print("no [summary] lines")
        return 1
    rs = [runs[s] for s in sorted(runs)]
    print("campaigns: %d (seeds %d to %d)" % (len(rs), min(runs), max(runs)))
    outcome = {}
    for r in rs:
        key = r["end"] if r["end"] != "credits" else "credits (%s)" % r["ending"]
        outcome[key] = outcome.get(key, 0) + 1
    for key in sorted(outcome):
        print("  %-22s %d" % (key, outcome[key]))
    ended = [int(r["hours"]) for r in rs if r["end"] == "credits"]
    print("hours to an ending: %s" % spread(ended, " h"))
    print("hours, all runs: %s" % spread([int(r["hours"]) for r in rs], " h"))
    print("battles per campaign: %s" % spread([int(r["battles"]) for r in rs]))
    print("contracts taken per campaign: %s" % spread([int(r["contracts"]) for r in rs]))
    print("plot step reached: %s" % spread([int(r["plot"]) for r in rs]))
    print("wall time per campaign: %s" % spread([float(r["wall"]) for r in rs], " s"))
    met_e = set().union(*(ids(r["encounters"]) for r in rs))
    met_q = set().union(*(ids(r["quests"]) for r in rs))
    if encs:
        never = sorted(set(encs) - met_e)
        print("encounters never met: %d of %d" % (len(never), len(encs)))
        for i in never:
            print("  %3d %s" % (i, encs[i]))
    if quests:
        never = sorted(set(quests) - met_q)
        print("quests never taken: %d of %d" % (len(never), len(quests)))
        for i in never:
            print("  %3d %s" % (i, quests[i]))
    failed = [r["seed"] for r in rs if r["end"] == "failed"]
    if failed:
        print("failed seeds: %s" % ", ".join(failed))
    return 0


if __name__ == "__main__":
    sys.exit(main())

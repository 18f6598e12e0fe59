#!/usr/bin/env python3
"""filter_report.py MODS KEPT: the filter's timings under Wine beside their
targets. Reads filter_timing's lines "NAME MILLISECONDS" from standard
input; every figure is the median of its name's measurements."""
import statistics
import sys
from collections import defaultdict

KEPT_TARGET_MS = 50
ALL_TARGET_RATIO = 1.5


def verdict(met):
    return "met" if met else "MISSED"


def read_times():
    times = defaultdict(list)
    for line in sys.stdin:
        name, milliseconds = line.split()
        times[name].append(float(milliseconds))
    return times


def spread(values):
    return f"median of {len(values)}, {min(values):.1f}-{max(values):.1f}"


def report(mods, kept, times):
    bare_kept = statistics.median(times["bare_kept"])
    bare_all = statistics.median(times["bare_all"])
    narrowed = statistics.median(times["kept"])
    print(f"  {mods} mods, {kept} of them holding the word the key finds; ms from the key posted to the list painted")
    print(f"  key keeping {kept} rows: {narrowed:.1f} ms ({spread(times['kept'])}; "
          f"target <= {KEPT_TARGET_MS}: {verdict(narrowed <= KEPT_TARGET_MS)}); "
          f"bare refill of {kept} rows {bare_kept:.1f} ms ({spread(times['bare_kept'])})")
    print(f"  bare refill of {mods} rows: {bare_all:.1f} ms ({spread(times['bare_all'])})")
    for name, how in (("all_by_word", "a letter every mod holds"), ("all_by_clearing", "Backspace clearing the filter")):
        shown = statistics.median(times[name])
        ratio = shown / bare_all
        print(f"  key keeping all {mods} ({how}): {shown:.1f} ms ({spread(times[name])}), "
              f"/ bare {ratio:.2f} (target <= {ALL_TARGET_RATIO}: {verdict(ratio <= ALL_TARGET_RATIO)})")


report(int(sys.argv[1]), int(sys.argv[2]), read_times())

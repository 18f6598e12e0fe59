#!/usr/bin/env python3
"""startup_report.py: Tolvane.exe's start-up and F5 rebuild against the bare
list program, each beside its target. Reads lines "MODS key=value ..." from
standard input, one per run (startup_bench's and bare_list_bench's keys
together); every figure is the median of that count's runs."""
import statistics
import sys
from collections import defaultdict


def verdict(met):
    return "met" if met else "MISSED"


def medians():
    runs = defaultdict(lambda: defaultdict(list))
    for line in sys.stdin:
        mods, *pairs = line.split()
        for pair in pairs:
            key, value = pair.split("=")
            runs[int(mods)][key].append(float(value))
    return {mods: {key: statistics.median(values) for key, values in figures.items()}
            for mods, figures in runs.items()}


def report(figures):
    empty = figures[0]["startup_ms"]
    print(f"  {0:5} mods: start {empty:6.0f} ms, F5 {figures[0]['rebuild_ms']:5.0f} ms, "
          f"peak {figures[0]['peak_MiB']:.1f} MiB")
    for mods in sorted(m for m in figures if m > 0):
        run = figures[mods]
        bare = run["bare_ms"]
        start_ratio = (run["startup_ms"] - empty) / bare
        rebuild_ratio = run["rebuild_ms"] / bare
        print(f"  {mods:5} mods: start {run['startup_ms']:6.0f} ms, F5 {run['rebuild_ms']:5.0f} ms, "
              f"widened by 400 px {run['widen_ms']:5.0f} ms, "
              f"bare {bare:5.0f} ms (listing {run['list_ms']:.0f}, reads {run['read_ms']:.0f}, "
              f"adds {run['add_ms']:.0f}), peak {run['peak_MiB']:.1f} MiB")
        print(f"             (start - start(0)) / bare {start_ratio:.2f} (target <= 2: {verdict(start_ratio <= 2)}), "
              f"F5 / bare {rebuild_ratio:.2f} (target <= 2: {verdict(rebuild_ratio <= 2)})")
    if 5000 in figures:
        run = figures[5000]
        peak = run["peak_MiB"]
        print(f"  peak working set at 5000 mods {peak:.1f} MiB (target <= 40: {verdict(peak <= 40)}); "
              f"{run['shown_peak_MiB']:.1f} MiB once first painted, {run['rebuilt_peak_MiB']:.1f} MiB after F5")


report(medians())

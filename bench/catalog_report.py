#!/usr/bin/env python3
"""report.py JSON: the catalog benchmark's ratios, from its JSON output,
each with its target."""
import json
import sys


def runs_by_name(path):
    with open(path) as file:
        runs = json.load(file)["benchmarks"]
    return {run["name"]: run for run in runs if run.get("run_type", "iteration") == "iteration"}


def verdict(met):
    return "met" if met else "MISSED"


def catalog(runs):
    ratios = {}
    for size in (100, 1000, 5000):
        rebuild = runs[f"BM_CatalogRebuild/{size}"]
        bare = runs[f"BM_BareListingAndReadmes/{size}"]
        ratios[size] = rebuild["cpu_time"] / bare["cpu_time"]
        print(f"  {size:5} mods: rebuild {rebuild['cpu_time']:8.1f} ms, bare {bare['cpu_time']:8.1f} ms, "
              f"ratio {ratios[size]:.2f} (target <= 3: {verdict(ratios[size] <= 3)}), "
              f"peak {rebuild['peak_rss_MiB']:.1f} MiB")
    growth = ratios[5000] / ratios[100]
    print(f"  ratio at 5,000 / ratio at 100: {growth:.2f} (target <= 1.3: {verdict(growth <= 1.3)})")


catalog(runs_by_name(sys.argv[1]))

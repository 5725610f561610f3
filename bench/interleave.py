#!/usr/bin/env python3
"""Two builds of the same benchmark programs, run in turns (A, B, A, B ...), compared by median.

    interleave.py [--rounds N] [--filter REGEX] OLD_BIN NEW_BIN PROGRAM [PROGRAM ...]

OLD_BIN and NEW_BIN are folders holding the programs (an older build copied aside, build-bench/bin).
Each round runs every program of both builds once, in alternating order, with --benchmark_format=json.
Prints, for every benchmark and counter, the median of each build with its spread (lowest to
highest) and the change; wall time, as the benchmarks report it (real_time).
"""
import argparse
import json
import os
import subprocess
import sys
from collections import defaultdict


def run(path, filter_):
    args = [path, "--benchmark_format=json"]
    if filter_:
        args.append("--benchmark_filter=" + filter_)
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    figures = {}
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        name = b["name"]
        figures[name + " ms"] = b["real_time"] * scale[b["time_unit"]]
        for key, value in b.items():
            if key.endswith("_ms") or key in ("bytes_per_byte", "held", "peak_MiB", "added_MiB"):
                figures[f"{name} {key}"] = value
    return figures


def median(values):
    values = sorted(values)
    n = len(values)
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("programs", nargs="+")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--filter", default="")
    options = parser.parse_args()
    results = {"old": defaultdict(list), "new": defaultdict(list)}
    for r in range(options.rounds):
        order = ["old", "new"] if r % 2 == 0 else ["new", "old"]
        for program in options.programs:
            for build in order:
                path = os.path.join(getattr(options, build), program)
                for key, value in run(path, options.filter).items():
                    results[build][f"{program} {key}"].append(value)
        print(f"round {r + 1} of {options.rounds} done", file=sys.stderr, flush=True)
    print("| benchmark | old median (spread) | new median (spread) | change |")
    print("| --- | --- | --- | --- |")
    for key in results["old"]:
        old, new = results["old"][key], results["new"].get(key, [])
        if not new:
            continue
        mo, mn = median(old), median(new)
        change = f"{(mn / mo - 1) * 100:+.1f} %" if mo else "-"
        print(f"| {key} | {mo:.4g} ({min(old):.4g}–{max(old):.4g}) | {mn:.4g} ({min(new):.4g}–{max(new):.4g}) | {change} |")


if __name__ == "__main__":
    main()

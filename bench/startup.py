#!/usr/bin/env python3
"""Start-up of programs under one X display, measured from outside: each program is started
alternately with the others, from exec until its window is shown and the whole process tree has
gone idle; then the CPU it used (user + system, its helper processes included) and its memory
(PSS, summed over the tree) are read and the tree is ended (or, with --settle-ms, that long after
the window is shown). Medians with their spread.

usage: startup.py [--runs N] [--json FILE] NAME=DIR:COMMAND... [-- NAME=...]

Each NAME=DIR:COMMAND is a program to start in folder DIR (the COMMAND is split on blanks).
DISPLAY must name a display with no window manager (an Xvfb of the benchmark's own)."""
import argparse
import json
import os
import select
import signal
import statistics
import subprocess
import sys
import time

TICK = os.sysconf("SC_CLK_TCK")


def descendants(pid):
    """The process and every process under it, read from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            children.setdefault(int(fields[1]), []).append(int(entry))
        except OSError:
            pass
    out, todo = [], [pid]
    while todo:
        p = todo.pop()
        out.append(p)
        todo.extend(children.get(p, []))
    return out


def cpu_ticks(pid):
    """User and system time of a process (its threads, live and ended), in clock ticks."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12]) + int(fields[13]) + int(fields[14])
    except OSError:
        return 0


def pss_kib(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


class MapWatch:
    """Top-level windows mapped on the display, with the time each was seen."""

    def __init__(self):
        self.proc = subprocess.Popen(["xev", "-root", "-event", "substructure"], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, bufsize=0)
        self.buf = b""
        time.sleep(0.3)
        self.drain()

    def drain(self):
        """Map times of the windows (not menus or tips) that came since the last call."""
        maps = []
        while select.select([self.proc.stdout], [], [], 0)[0]:
            chunk = os.read(self.proc.stdout.fileno(), 65536)
            if not chunk:
                break
            now = time.monotonic()
            self.buf += chunk
            *lines, self.buf = self.buf.split(b"\n")
            for line in lines:
                if b"MapNotify" in line:
                    maps.append([now, None])
                elif maps and maps[-1][1] is None and b"override" in line:
                    maps[-1][1] = b"override YES" not in line
        return [t for t, top in maps if top is not False]

    def close(self):
        self.proc.kill()
        self.proc.wait()


def run_once(name, folder, command, env, watch, idle_ms, settle_ms, timeout):
    watch.drain()
    start = time.monotonic()
    proc = subprocess.Popen(command, cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shown = None
    last_total, last_change = -1, start
    while True:
        time.sleep(0.02)
        maps = watch.drain()
        if maps:
            shown = maps[-1]  # the last top-level window: a splash comes before the main window
        now = time.monotonic()
        if proc.poll() is not None:
            raise RuntimeError(f"{name} ended by itself (exit {proc.returncode})")
        tree = descendants(proc.pid)
        total = sum(cpu_ticks(p) for p in tree)
        if total != last_total:
            last_total, last_change = total, now
        if shown is not None and settle_ms and now - shown >= settle_ms / 1000:
            break
        if shown is not None and not settle_ms and now - last_change >= idle_ms / 1000 and now - shown >= idle_ms / 1000:
            break
        if now - start > timeout:
            raise RuntimeError(f"{name} did not show a window and go idle within {timeout} s")
    tree = descendants(proc.pid)
    pss = sum(pss_kib(p) for p in tree)
    helpers = sum(cpu_ticks(p) for p in tree[1:]) * 1000 / TICK
    for p in reversed(tree):
        try:
            os.kill(p, signal.SIGKILL)
        except ProcessLookupError:
            pass
    _, _, usage = os.wait4(proc.pid, 0)
    proc.returncode = 0
    cpu = (usage.ru_utime + usage.ru_stime) * 1000 + helpers
    return {"shown_ms": (shown - start) * 1000, "cpu_ms": cpu, "pss_mib": pss / 1024, "processes": len(tree)}


def summary(values):
    values = sorted(values)
    q = statistics.quantiles(values, n=4) if len(values) > 1 else [values[0]] * 3
    return {"median": statistics.median(values), "q1": q[0], "q3": q[2], "min": values[0], "max": values[-1]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=15, help="measured runs of each program (default 15)")
    parser.add_argument("--idle-ms", type=int, default=600, help="no CPU used for this long is idle (default 600)")
    parser.add_argument("--settle-ms", type=int, default=0,
                        help="measure this long after the window is shown instead of at idle (a window that "
                             "plays a clip never idles)")
    parser.add_argument("--timeout", type=float, default=30, help="seconds a run may take (default 30)")
    parser.add_argument("--json", help="also write every run to this file")
    parser.add_argument("programs", nargs="+", metavar="NAME=DIR:COMMAND")
    args = parser.parse_args()
    if "DISPLAY" not in os.environ:
        parser.error("DISPLAY is not set")
    programs = []
    for spec in args.programs:
        name, _, rest = spec.partition("=")
        folder, _, command = rest.partition(":")
        if not name or not folder or not command:
            parser.error(f"not NAME=DIR:COMMAND: {spec}")
        programs.append((name, folder, command.split()))
    env = dict(os.environ)
    watch = MapWatch()
    runs = {name: [] for name, _, _ in programs}
    try:
        # One run of each first, not counted: the files the programs read come into the page cache.
        for i in range(args.runs + 1):
            order = programs if i % 2 == 0 else list(reversed(programs))
            for name, folder, command in order:
                r = run_once(name, folder, command, env, watch, args.idle_ms, args.settle_ms, args.timeout)
                if i > 0:
                    runs[name].append(r)
                time.sleep(0.3)
            print(f"run {i}/{args.runs}", file=sys.stderr, end="\r")
    finally:
        watch.close()
    print(file=sys.stderr)
    result = {}
    print(f"{'program':<14} {'shown ms':>22} {'CPU ms':>22} {'PSS MiB':>22} {'procs':>5}")
    for name, _, _ in programs:
        result[name] = {k: summary([r[k] for r in runs[name]]) for k in ("shown_ms", "cpu_ms", "pss_mib", "processes")}
        cells = []
        for k in ("shown_ms", "cpu_ms", "pss_mib"):
            s = result[name][k]
            cells.append(f"{s['median']:7.1f} ({s['q1']:.0f}–{s['q3']:.0f})")
        print(f"{name:<14} {cells[0]:>22} {cells[1]:>22} {cells[2]:>22} {result[name]['processes']['median']:>5.0f}")
    if len(programs) > 1:
        base = programs[-1][0]
        for name, _, _ in programs[:-1]:
            ratios = [f"{k.split('_')[0]} {result[name][k]['median'] / result[base][k]['median']:.2f}×"
                      for k in ("shown_ms", "cpu_ms", "pss_mib")]
            print(f"{name} / {base}: " + ", ".join(ratios))
    print("(median, quartiles in brackets)")
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"summary": result, "runs": runs}, f, indent=1)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The first frame of a Flash movie from exec: the program's Flash control (bench_flash_frame)
against headless Chromium showing the same Ruffle and the same movie, as the player is served it,
from a server on the loopback address. Cold runs start with empty caches (the program's cache
folder, the browser's profile); each warm run follows a cold one and keeps its caches. The four
kinds of run are interleaved. Medians with their quartiles.

usage: flashframe.py --bin DIR [--runs N] [--chromium PROGRAM]"""
import argparse
import http.server
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8">
<style>html, body { margin: 0; width: 100%; height: 100%; overflow: hidden; background: #fff; }
ruffle-player { display: block; width: 100%; height: 100%; }</style>
<script src="ruffle/ruffle.js"></script></head>
<body><script>
window.RufflePlayer.config = { polyfills: false, autoplay: "on", unmuteOverlay: "hidden", splashScreen: false,
  contextMenu: "off", letterbox: "off", allowScriptAccess: true, openUrlMode: "deny", logLevel: "error",
  warnOnUnsupportedContent: false, showSwfDownload: false };
const player = window.RufflePlayer.newest().createPlayer();
document.body.appendChild(player);
let reported = false;
player.onFSCommand = (command) => {
  if (command === "vedar:frame" && !reported) { reported = true; fetch("/frame"); }
  return true;
};
player.load({ url: "movie.swf", parameters: { vedar_loop: "1" }, allowScriptAccess: true });
</script></body></html>
"""


class Site:
    """The page, Ruffle and the movie on 127.0.0.1; a request for /frame marks the first frame."""

    def __init__(self, folder):
        self.frame = threading.Event()
        self.frame_at = None
        site = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *a, **k):
                super().__init__(*a, directory=folder, **k)

            def do_GET(self):
                if self.path.startswith("/frame"):
                    site.frame_at = time.monotonic()
                    site.frame.set()
                    self.send_response(204)
                    self.end_headers()
                    return
                super().do_GET()

            def log_message(self, *a):
                pass

        Handler.extensions_map = dict(Handler.extensions_map, **{".wasm": "application/wasm", ".js": "text/javascript"})
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/page.html"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()


def kill_tree(proc):
    """Ends a process and everything it started (by their ids)."""
    pids, todo = [], [proc.pid]
    while todo:
        p = todo.pop()
        pids.append(p)
        try:
            with open(f"/proc/{p}/task/{p}/children") as f:
                todo.extend(int(c) for c in f.read().split())
        except OSError:
            pass
    for p in reversed(pids):
        try:
            os.kill(p, 9)
        except ProcessLookupError:
            pass
    proc.wait()


def run_program(bench, env, timeout):
    start = time.monotonic()
    proc = subprocess.Popen([bench], env=env, cwd=os.path.dirname(bench), stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    try:
        line = proc.stdout.readline()
        took = (time.monotonic() - start) * 1000
    finally:
        kill_tree(proc)
    if not line.startswith("first frame"):
        raise RuntimeError("bench_flash_frame gave no first frame")
    return took


def run_chromium(chromium, site, profile, timeout):
    site.frame.clear()
    start = time.monotonic()
    proc = subprocess.Popen([chromium, "--headless", "--no-sandbox", "--no-first-run", "--disable-background-networking",
                             "--disable-component-update", "--disable-sync", "--window-size=800,600",
                             "--autoplay-policy=no-user-gesture-required", f"--user-data-dir={profile}", site.url],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if not site.frame.wait(timeout):
            raise RuntimeError("Chromium showed no first frame")
        took = (site.frame_at - start) * 1000
    finally:
        kill_tree(proc)
    return took


def summary(values):
    values = sorted(values)
    q = statistics.quantiles(values, n=4) if len(values) > 1 else [values[0]] * 3
    return statistics.median(values), q[0], q[2]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bin", required=True, help="the program folder (bench_flash_frame, ruffle/, flash/)")
    parser.add_argument("--runs", type=int, default=10, help="runs of each kind (default 10)")
    parser.add_argument("--chromium", default="chromium")
    parser.add_argument("--timeout", type=float, default=60)
    args = parser.parse_args()
    bench = os.path.join(os.path.abspath(args.bin), "bench_flash_frame")
    work = tempfile.mkdtemp()
    try:
        site_dir = os.path.join(work, "site")
        os.makedirs(site_dir)
        with open(os.path.join(site_dir, "page.html"), "w") as f:
            f.write(PAGE)
        os.symlink(os.path.join(os.path.abspath(args.bin), "ruffle"), os.path.join(site_dir, "ruffle"))
        subprocess.run([bench, "--patched", os.path.join(site_dir, "movie.swf")], check=True,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        site = Site(site_dir)
        times = {k: [] for k in ("program cold", "chromium cold", "program warm", "chromium warm")}
        for i in range(args.runs + 1):
            cache = os.path.join(work, f"cache{i}")
            profile = os.path.join(work, f"profile{i}")
            env = dict(os.environ, XDG_CACHE_HOME=cache, XDG_CONFIG_HOME=os.path.join(work, "config"),
                       XDG_DATA_HOME=os.path.join(work, "data"))
            r = {"program cold": run_program(bench, env, args.timeout),
                 "chromium cold": run_chromium(args.chromium, site, profile, args.timeout),
                 "program warm": run_program(bench, env, args.timeout),
                 "chromium warm": run_chromium(args.chromium, site, profile, args.timeout)}
            shutil.rmtree(cache, ignore_errors=True)
            shutil.rmtree(profile, ignore_errors=True)
            if i > 0:  # the first round only brings the files into the page cache
                for k, v in r.items():
                    times[k].append(v)
            print(f"run {i}/{args.runs}", file=sys.stderr, end="\r")
        print(file=sys.stderr)
        print(f"{'first frame from exec':<16} {'median ms':>10} {'quartiles':>14}")
        for k, v in times.items():
            m, q1, q3 = summary(v)
            print(f"{k:<16} {m:>10.0f} {q1:>7.0f}–{q3:<6.0f}")
        for kind in ("cold", "warm"):
            ratio = summary(times[f"program {kind}"])[0] / summary(times[f"chromium {kind}"])[0]
            print(f"program / chromium, {kind}: {ratio:.2f}×")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

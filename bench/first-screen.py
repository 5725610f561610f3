#!/usr/bin/env python3
"""The first screen of the 10,000-question exam page in the viewer against headless Chromium's first
paint of the same page, measured in turns (viewer, Chromium, viewer, Chromium ...).

    first-screen.py [--rounds N] BENCH_EXAM [BENCH_EXAM ...]

The viewer's figure is BM_ShowExamPage/10000 of each bench_exam given (the page shown until its
first screen is laid out; the mean of its three iterations, wall time) plus its `paint_ms`, the
first paint of the view that follows. The first bench_exam writes the page (--write-exam-page).

Chromium: each run starts a fresh headless Chromium (a new profile, so no cache) and drives it over
the DevTools protocol on a pipe (--remote-debugging-pipe: the browser reads commands on descriptor 3
and writes on descriptor 4, each message a JSON text ended by a NUL byte). The page is opened in a
new tab of the window's size; once its load event has fired, performance.getEntriesByType('paint')
gives "first-paint", in milliseconds from the start of the navigation (the page's time origin), so
the browser's own start-up is not counted; reading the file is.
"""
import argparse
import fcntl
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time


class Browser:
    def __init__(self, width, height):
        self.profile = tempfile.mkdtemp(prefix="vedar-chromium-")
        binary = shutil.which("chromium") or shutil.which("chromium-browser") or shutil.which("google-chrome")
        if not binary:
            sys.exit("chromium is not installed (scripts/deps.sh --compare installs it)")
        args = [binary, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-extensions", "--disable-default-apps", "--mute-audio",
                f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
                "--remote-debugging-pipe", "about:blank"]
        # The browser's ends go to 3 and 4 from above 10, so that no dup2 is onto itself (which
        # would leave the descriptor closed at exec); every other descriptor closes at exec.
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        child_r = fcntl.fcntl(to_browser_r, fcntl.F_DUPFD_CLOEXEC, 10)
        child_w = fcntl.fcntl(from_browser_w, fcntl.F_DUPFD_CLOEXEC, 10)
        os.close(to_browser_r)
        os.close(from_browser_w)
        actions = [(os.POSIX_SPAWN_OPEN, 0, os.devnull, os.O_RDONLY, 0),
                   (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
                   (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0),
                   (os.POSIX_SPAWN_DUP2, child_r, 3),
                   (os.POSIX_SPAWN_DUP2, child_w, 4)]
        self.pid = os.posix_spawn(binary, args, os.environ, file_actions=actions)
        os.close(child_r)
        os.close(child_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []

    def _read(self, deadline):
        while b"\0" not in self.buffer:
            if time.monotonic() > deadline:
                raise TimeoutError("Chromium did not answer in time")
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                raise EOFError("Chromium closed the pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=None, timeout=120):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            reply = self._read(deadline)
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def wait_event(self, method, session, timeout=300):
        deadline = time.monotonic() + timeout
        while True:
            for i, event in enumerate(self.events):
                if event["method"] == method and event.get("sessionId") == session:
                    return self.events.pop(i)
            self.events.append(self._read(deadline))

    def close(self):
        try:
            self.send("Browser.close", timeout=10)
        except Exception:
            pass
        for _ in range(100):
            if os.waitpid(self.pid, os.WNOHANG)[0]:
                break
            time.sleep(0.1)
        else:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        os.close(self.to_browser)
        os.close(self.from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)


def first_paint(page, width, height):
    browser = Browser(width, height)
    try:
        target = browser.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = browser.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        browser.send("Page.enable", session=session)
        browser.send("Page.navigate", {"url": "file://" + os.path.abspath(page)}, session=session)
        browser.wait_event("Page.loadEventFired", session)
        expression = ("JSON.stringify({paint: performance.getEntriesByType('paint').map(e => [e.name, e.startTime]),"
                      " nav: performance.getEntriesByType('navigation').map(e => [e.domContentLoadedEventEnd,"
                      " e.loadEventEnd])[0]})")
        value = browser.send("Runtime.evaluate", {"expression": expression, "returnByValue": True},
                             session=session)["result"]["value"]
        timing = json.loads(value)
        paints = dict(timing["paint"])
        if "first-paint" not in paints:
            raise RuntimeError("the page reported no first paint")
        return {"first_paint_ms": paints["first-paint"],
                "first_contentful_paint_ms": paints.get("first-contentful-paint"),
                "dom_content_loaded_ms": timing["nav"][0] if timing["nav"] else None,
                "load_ms": timing["nav"][1] if timing["nav"] else None}
    finally:
        browser.close()


def viewer_first_screen(bench_exam):
    out = subprocess.run([bench_exam, "--benchmark_filter=^BM_ShowExamPage/10000", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    run = json.loads(out)["benchmarks"][0]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
    return run["real_time"] * scale + run.get("paint_ms", 0.0)


def summary(values):
    values = sorted(values)
    n = len(values)
    median = values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2
    return median, values[0], values[-1]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bench_exam", nargs="+", help="bench_exam programs to measure (old and new builds)")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--width", type=int, default=900)
    parser.add_argument("--height", type=int, default=700)
    options = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="vedar-first-screen-")
    try:
        page = os.path.join(folder, "exam10000.htm")
        subprocess.run([options.bench_exam[0], "--write-exam-page=" + page], check=True)
        print(f"page: {os.path.getsize(page)} bytes, view {options.width}x{options.height}", flush=True)
        names = [f"viewer {i + 1}" if len(options.bench_exam) > 1 else "viewer" for i in range(len(options.bench_exam))]
        figures = {name: [] for name in names + ["chromium"]}
        for r in range(options.rounds):
            line = []
            for name, program in zip(names, options.bench_exam):
                figures[name].append(viewer_first_screen(program))
                line.append(f"{name} {figures[name][-1]:7.1f} ms")
            figures["chromium"].append(first_paint(page, options.width, options.height)["first_paint_ms"])
            line.append(f"chromium {figures['chromium'][-1]:7.1f} ms")
            print(f"round {r + 1}: " + ", ".join(line), flush=True)
        chromium = summary(figures["chromium"])[0]
        print()
        print("| | median ms | min–max ms | against Chromium |")
        print("| --- | --- | --- | --- |")
        for name in names + ["chromium"]:
            median, low, high = summary(figures[name])
            print(f"| {name} | {median:.0f} | {low:.0f}–{high:.0f} | {median / chromium:.2f}× |")
        for name, program in zip(names, options.bench_exam):
            print(f"{name}: {program}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Start-up time and memory of the calculators under Xvfb, beside a bare Qt Widgets window.

For each program, over several interleaved rounds: the time from starting it to its window
mapped and first painted (the programs print a CLOCK_MONOTONIC stamp once their first paint is
flushed when ZORBEL_REPORT_FIRST_PAINT=1), and its resident memory 300 ms later. Prints
medians and the ratios to the bare window of the same size, measured in the same rounds.

    bench/startup/measure.py [--build build] [--runs 15]

Needs Xvfb and xwininfo (Debian: xvfb, x11-utils), cmake and ninja to build the bare window.
"""

import argparse
import os
import pathlib
import random
import re
import selectors
import shutil
import statistics
import subprocess
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
REPO = HERE.parent.parent

TITLES = {"zorbel": "The Quorvel  v.1.0", "zuk": "Strideon"}
PAINT_TARGET_MS = 80.0
PAINT_RATIO_TARGET = 1.5
RSS_TARGET_MIB = 36.0


def start_xvfb():
    """Starts Xvfb on a free display; returns (process, ":N")."""
    if shutil.which("Xvfb") is None:
        sys.exit("measure: Xvfb not found (Debian package xvfb)")
    read_fd, write_fd = os.pipe()
    proc = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as f:
        number = f.readline().strip()
    if not number:
        proc.kill()
        sys.exit("measure: Xvfb did not start")
    return proc, ":" + number


def build_bare(build):
    exe = build / "bin" / "bare-qt-window"
    if exe.exists():
        return exe
    scratch = build / "bench-startup"
    subprocess.run(["cmake", "-S", str(HERE), "-B", str(scratch), "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(scratch)], check=True, stdout=subprocess.DEVNULL)
    return scratch / "bare-qt-window"


def program_env(display):
    env = dict(os.environ)
    env["DISPLAY"] = display
    env["QT_QPA_PLATFORM"] = "xcb"
    env["ZORBEL_REPORT_FIRST_PAINT"] = "1"
    env.pop("WAYLAND_DISPLAY", None)
    return env


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def run_once(argv, env, settle, on_painted=None):
    """Starts argv; returns (ms to first paint, RSS MiB `settle` s later)."""
    t0 = time.monotonic()
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        painted = wait_first_paint(proc, timeout=20.0)
        if painted is None:
            raise RuntimeError(f"{argv[0]}: no first paint reported")
        ms = (painted - t0) * 1000.0
        time.sleep(settle)
        rss = rss_mib(proc.pid)
        if on_painted is not None:
            on_painted()
        return ms, rss
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def wait_first_paint(proc, timeout):
    sel = selectors.DefaultSelector()
    sel.register(proc.stderr, selectors.EVENT_READ)
    deadline = time.monotonic() + timeout
    buf = b""
    while time.monotonic() < deadline:
        if not sel.select(timeout=deadline - time.monotonic()):
            break
        chunk = os.read(proc.stderr.fileno(), 4096)
        if not chunk:
            break
        buf += chunk
        m = re.search(rb"first-paint (\d+\.\d+)", buf)
        if m:
            return float(m.group(1))
    return None


def window_size(display, title):
    """Width and height of the window with this title, from xwininfo."""
    out = subprocess.run(["xwininfo", "-display", display, "-name", title],
                         capture_output=True, text=True).stdout
    w = re.search(r"Width: (\d+)", out)
    h = re.search(r"Height: (\d+)", out)
    return (int(w.group(1)), int(h.group(1))) if w and h else None


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=str(REPO / "build"), help="build folder with bin/zorbel")
    ap.add_argument("--runs", type=int, default=15, help="measured rounds (after one warm-up)")
    ap.add_argument("--settle", type=float, default=0.3, help="seconds from first paint to the RSS reading")
    args = ap.parse_args()

    build = pathlib.Path(args.build).resolve()
    programs = [(name, build / "bin" / name) for name in ("zorbel", "zuk") if (build / "bin" / name).exists()]
    if not programs:
        sys.exit(f"measure: no zorbel in {build}/bin; build first")
    bare = build_bare(build)

    xvfb, display = start_xvfb()
    try:
        env = program_env(display)
        runs = {}
        for name, exe in programs:
            size = {}
            run_once([str(exe)], env, args.settle,  # warm-up, and the window's size
                     on_painted=lambda: size.setdefault("wh", window_size(display, TITLES[name])))
            wh = size.get("wh") or (435, 271)
            runs[name] = [str(exe)]
            runs[f"bare {wh[0]}x{wh[1]} ({name})"] = [str(bare), str(wh[0]), str(wh[1])]
        for argv in runs.values():
            run_once(argv, env, args.settle)

        results = {label: ([], []) for label in runs}
        for _ in range(args.runs):
            order = list(runs)
            random.shuffle(order)
            for label in order:
                ms, rss = run_once(runs[label], env, args.settle)
                results[label][0].append(ms)
                results[label][1].append(rss)
    finally:
        xvfb.terminate()
        xvfb.wait()

    print(f"{args.runs} interleaved rounds under Xvfb; medians (min..max)")
    print(f"{'program':28} {'first paint ms':>24} {'RSS MiB':>20}")
    med = {}
    for label, (ms, rss) in results.items():
        med[label] = (statistics.median(ms), statistics.median(rss))
        print(f"{label:28} {med[label][0]:8.1f} ({min(ms):6.1f}..{max(ms):6.1f})"
              f" {med[label][1]:8.1f} ({min(rss):5.1f}..{max(rss):5.1f})")
    ok = True
    for name, _ in programs:
        bare_label = next(label for label in results if label.startswith("bare") and label.endswith(f"({name})"))
        paint, rss = med[name]
        ratio = paint / med[bare_label][0]
        verdict = (paint <= PAINT_TARGET_MS, ratio <= PAINT_RATIO_TARGET, rss <= RSS_TARGET_MIB)
        ok = ok and all(verdict)
        print(f"{name}: first paint {paint:.1f} ms (target <= {PAINT_TARGET_MS:.0f}: {'ok' if verdict[0] else 'MISSED'}),"
              f" {ratio:.2f} x bare (target <= {PAINT_RATIO_TARGET}: {'ok' if verdict[1] else 'MISSED'}),"
              f" RSS {rss:.1f} MiB ({rss / med[bare_label][1]:.2f} x bare; target <= {RSS_TARGET_MIB:.0f}:"
              f" {'ok' if verdict[2] else 'MISSED'})")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""How fast typed keys are worked off: 100 keys sent at once to each calculator under Xvfb.

Each program is started on its own Xvfb display, given the keyboard focus, and sent 100 key
presses and releases through the XTest extension in one burst. The window's pixels are read
back continuously; each key script ends on a picture seen at no earlier moment, so the time
from the first key sent to the first read of that final picture is the time the window took to
show the last key's effect.

    ZORBEL: 25 times three digits and Enter (25 distinct numbers pushed).
    ZUK:    1, then 33 times + 1 = (the display counts up to 34.000000).

    bench/typing/measure.py [--build build] [--runs 3]

Prints each run, and last one line:
    zorbel: 100 keys drained in N ms; zuk: 100 keys drained in M ms
(the medians over the runs). Needs Xvfb (Debian: xvfb) and python3-xlib.
"""

import argparse
import pathlib
import statistics
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from xsession import TITLES, Session  # noqa: E402

REPO = pathlib.Path(__file__).resolve().parent.parent.parent
TARGET_MS = 2000
SETTLE_S = 1.5  # the picture unchanged this long: everything typed has been worked off


def zorbel_keys():
    keys = []
    for i in range(25):
        keys += list(str(101 + 7 * i)) + ["Return"]
    return keys


def zuk_keys():
    return ["1"] + ["KP_Add", "1", "equal"] * 33


KEYS = {"zorbel": zorbel_keys(), "zuk": zuk_keys()}


def measure_once(name, exe):
    s = Session()
    try:
        w = s.start(exe, TITLES[name])
        s.focus(w)
        time.sleep(0.5)
        geom = w.get_geometry()
        assert len(KEYS[name]) == 100
        s.keycode(KEYS[name][0])  # the keymap is read before the clock starts
        before = s.picture_hash(w, geom)

        t0 = time.monotonic()
        s.keys(KEYS[name])
        reads = []  # (seconds after the first key, picture)
        last_change = t0
        current = before
        while time.monotonic() - last_change < SETTLE_S:
            p = s.picture_hash(w, geom)
            now = time.monotonic()
            if p != current:
                current = p
                last_change = now
            reads.append((now - t0, p))
            if now - t0 > 30:
                raise RuntimeError(f"{name}: the window never settled")
        final = reads[-1][1]
        if final == before:
            raise RuntimeError(f"{name}: the keys changed nothing (no keyboard focus?)")
        return next(t for t, p in reads if p == final) * 1000.0
    finally:
        s.close()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=str(REPO / "build"), help="build folder with bin/zorbel, bin/zuk")
    ap.add_argument("--runs", type=int, default=3)
    args = ap.parse_args()
    bindir = pathlib.Path(args.build) / "bin"
    results = {}
    for name in ("zorbel", "zuk"):
        exe = bindir / name
        if not exe.exists():
            sys.exit(f"measure: {exe} not built")
        runs = []
        for i in range(args.runs):
            ms = measure_once(name, exe)
            runs.append(ms)
            print(f"{name} run {i + 1}: {ms:.0f} ms", flush=True)
        results[name] = statistics.median(runs)
    for name, ms in results.items():
        verdict = "meets" if ms <= TARGET_MS else "misses"
        print(f"{name}: median {ms:.0f} ms, {verdict} the target of {TARGET_MS} ms")
    print(f"zorbel: 100 keys drained in {results['zorbel']:.0f} ms; "
          f"zuk: 100 keys drained in {results['zuk']:.0f} ms")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""How fast typed keys are worked off: 100 keys sent at once to each calculator under Xvfb.

Each program is started on its own Xvfb display, given the keyboard focus, and sent 100 key
presses and releases through the XTest extension in one burst. The window's pixels are read
back continuously; a key script whose every step changes the picture for good ends on a picture
seen at no earlier time, so the time from the first key sent to the first read of that final
picture is the time the window took to show the last key's effect.

    ZORBEL: 25 times three digits and Enter (25 distinct numbers pushed).
    ZUK:    1, then 33 times + 1 = (the display counts up to 34.000000).

    bench/typing/measure.py [--build build] [--runs 3]

Prints each run, and last one line:
    zorbel: 100 keys drained in N ms; zuk: 100 keys drained in M ms
(the medians over the runs). Needs Xvfb (Debian: xvfb) and python3-xlib.
"""

import argparse
import hashlib
import os
import pathlib
import re
import selectors
import shutil
import statistics
import subprocess
import sys
import time

try:
    from Xlib import X, XK, display as xdisplay
    from Xlib.ext import xtest
except ImportError:
    # An interpreter of its own (a virtual environment, pyenv) does not see Debian's modules.
    sys.path.append("/usr/lib/python3/dist-packages")
    try:
        from Xlib import X, XK, display as xdisplay
        from Xlib.ext import xtest
    except ImportError:
        sys.exit("measure: python3-xlib is missing (Debian package python3-xlib)")

HERE = pathlib.Path(__file__).resolve().parent
REPO = HERE.parent.parent

TITLES = {"zorbel": "The Quorvel  v.1.0", "zuk": "Strideon"}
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


def wait_first_paint(proc, timeout):
    sel = selectors.DefaultSelector()
    sel.register(proc.stderr, selectors.EVENT_READ)
    deadline = time.monotonic() + timeout
    buf = b""
    while time.monotonic() < deadline:
        if not sel.select(timeout=max(0.0, deadline - time.monotonic())):
            break
        chunk = os.read(proc.stderr.fileno(), 4096)
        if not chunk:
            break
        buf += chunk
        if re.search(rb"first-paint (\d+\.\d+)", buf):
            return True
    return False


def window_titled(d, title):
    net_name = d.intern_atom("_NET_WM_NAME")
    utf8 = d.intern_atom("UTF8_STRING")
    stack = [d.screen().root]
    while stack:
        w = stack.pop()
        try:
            name = w.get_wm_name()
            if not name:
                prop = w.get_full_property(net_name, utf8)
                name = prop.value.decode() if prop else None
            if isinstance(name, bytes):
                name = name.decode("latin-1")
            if name == title and w.get_attributes().map_state == X.IsViewable:
                return w
            stack.extend(w.query_tree().children)
        except Exception:  # a window that went away meanwhile
            continue
    return None


def picture(w, geom):
    image = w.get_image(0, 0, geom.width, geom.height, X.ZPixmap, 0xFFFFFFFF)
    return hashlib.blake2b(image.data, digest_size=16).digest()


def keycodes(d, names):
    """(keycode, needs shift) for each keysym name."""
    out = []
    for name in names:
        sym = XK.string_to_keysym(name)
        code = d.keysym_to_keycode(sym)
        if not code:
            sys.exit(f"measure: no key for {name} on the display")
        shifted = d.keycode_to_keysym(code, 0) != sym
        out.append((code, shifted))
    return out


def send_burst(d, codes):
    shift = d.keysym_to_keycode(XK.string_to_keysym("Shift_L"))
    for code, shifted in codes:
        if shifted:
            xtest.fake_input(d, X.KeyPress, shift)
        xtest.fake_input(d, X.KeyPress, code)
        xtest.fake_input(d, X.KeyRelease, code)
        if shifted:
            xtest.fake_input(d, X.KeyRelease, shift)
    d.flush()


def measure_once(name, exe):
    xvfb, disp = start_xvfb()
    proc = None
    try:
        env = dict(os.environ)
        env.update(DISPLAY=disp, QT_QPA_PLATFORM="xcb", ZORBEL_REPORT_FIRST_PAINT="1")
        env.pop("WAYLAND_DISPLAY", None)
        proc = subprocess.Popen([str(exe)], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if not wait_first_paint(proc, 20.0):
            raise RuntimeError(f"{name}: no first paint reported")
        d = xdisplay.Display(disp)
        w = None
        for _ in range(200):
            w = window_titled(d, TITLES[name])
            if w is not None:
                break
            time.sleep(0.02)
        if w is None:
            raise RuntimeError(f"{name}: window not found")
        w.set_input_focus(X.RevertToParent, X.CurrentTime)
        d.sync()
        time.sleep(0.5)
        geom = w.get_geometry()
        codes = keycodes(d, KEYS[name])
        assert len(codes) == 100
        before = picture(w, geom)

        t0 = time.monotonic()
        send_burst(d, codes)
        reads = []  # (seconds after the first key, picture)
        last_change = t0
        current = before
        while time.monotonic() - last_change < SETTLE_S:
            p = picture(w, geom)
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
        first_final = next(t for t, p in reads if p == final)
        return first_final * 1000.0
    finally:
        if proc is not None:
            proc.terminate()
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        xvfb.terminate()
        xvfb.wait()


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

"""A throw-away X session for measuring and looking at the programs: Xvfb (optionally with a
window manager), the programs started on it, their windows found by title, keys and clicks sent
through the XTest extension, and the screen read back (as a hash or a PNG)."""

import hashlib
import os
import re
import selectors
import shutil
import struct
import subprocess
import sys
import time
import zlib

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
        sys.exit("python3-xlib is missing (Debian package python3-xlib)")

TITLES = {"zorbel": "The Quorvel  v.1.0", "zuk": "Strideon"}


class Session:
    def __init__(self, window_manager=False, size="1280x1024x24"):
        if shutil.which("Xvfb") is None:
            sys.exit("Xvfb not found (Debian package xvfb)")
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", size, "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            self.xvfb.kill()
            sys.exit("Xvfb did not start")
        self.name = ":" + number
        self.d = xdisplay.Display(self.name)
        self.procs = []
        self.wm = None
        if window_manager:
            if shutil.which("openbox") is None:
                sys.exit("openbox not found (Debian package openbox)")
            self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env(),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.5)

    def env(self, **extra):
        env = dict(os.environ)
        env.update(DISPLAY=self.name, QT_QPA_PLATFORM="xcb", ZORBEL_REPORT_FIRST_PAINT="1")
        env.pop("WAYLAND_DISPLAY", None)
        env.update(extra)
        return env

    def start(self, exe, title, **extra_env):
        """Starts a program and waits for its first paint and its window; returns the window."""
        proc = subprocess.Popen([str(exe)], env=self.env(**extra_env), stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE)
        self.procs.append(proc)
        if not wait_first_paint(proc, 20.0):
            raise RuntimeError(f"{exe}: no first paint reported")
        for _ in range(250):
            w = self.window_titled(title)
            if w is not None:
                return w
            time.sleep(0.02)
        raise RuntimeError(f"{exe}: no window titled {title!r}")

    def window_titled(self, title):
        net_name = self.d.intern_atom("_NET_WM_NAME")
        utf8 = self.d.intern_atom("UTF8_STRING")
        stack = [self.d.screen().root]
        while stack:
            w = stack.pop()
            try:
                prop = w.get_full_property(net_name, utf8)
                name = prop.value.decode() if prop else w.get_wm_name()
                if isinstance(name, bytes):
                    name = name.decode("latin-1")
                if name == title and w.get_attributes().map_state == X.IsViewable:
                    return w
                stack.extend(w.query_tree().children)
            except Exception:  # a window that went away meanwhile
                continue
        return None

    def focus(self, w):
        w.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.d.sync()

    def keycode(self, name):
        sym = XK.string_to_keysym(name)
        code = self.d.keysym_to_keycode(sym)
        if not code:
            raise RuntimeError(f"no key for {name} on the display")
        return code, self.d.keycode_to_keysym(code, 0) != sym

    def keys(self, names, delay=0.0, modifiers=()):
        """Presses and releases each key (keysym names); Shift where the keymap needs it."""
        codes = [self.keycode(n) for n in names]
        shift = self.d.keysym_to_keycode(XK.string_to_keysym("Shift_L"))
        mods = [self.d.keysym_to_keycode(XK.string_to_keysym(m)) for m in modifiers]
        for code, shifted in codes:
            for m in mods:
                xtest.fake_input(self.d, X.KeyPress, m)
            if shifted:
                xtest.fake_input(self.d, X.KeyPress, shift)
            xtest.fake_input(self.d, X.KeyPress, code)
            xtest.fake_input(self.d, X.KeyRelease, code)
            if shifted:
                xtest.fake_input(self.d, X.KeyRelease, shift)
            for m in reversed(mods):
                xtest.fake_input(self.d, X.KeyRelease, m)
            if delay:
                self.d.flush()
                time.sleep(delay)
        self.d.flush()

    def click(self, w, x, y):
        """A left click at (x, y) of window w's own coordinates."""
        pos = w.translate_coords(self.d.screen().root, 0, 0)
        xtest.fake_input(self.d, X.MotionNotify, x=-pos.x + x, y=-pos.y + y)
        xtest.fake_input(self.d, X.ButtonPress, 1)
        xtest.fake_input(self.d, X.ButtonRelease, 1)
        self.d.flush()

    def picture_hash(self, w, geom):
        image = w.get_image(0, 0, geom.width, geom.height, X.ZPixmap, 0xFFFFFFFF)
        return hashlib.blake2b(image.data, digest_size=16).digest()

    def wait_still(self, w, quiet=0.6, timeout=20.0):
        """Waits until window w's picture has not changed for `quiet` seconds."""
        geom = w.get_geometry()
        start = last_change = time.monotonic()
        current = self.picture_hash(w, geom)
        while time.monotonic() - last_change < quiet and time.monotonic() - start < timeout:
            time.sleep(0.02)
            p = self.picture_hash(w, geom)
            if p != current:
                current, last_change = p, time.monotonic()

    def save_screen(self, path, margin=8):
        """Writes the part of the screen that holds mapped windows to a PNG file."""
        root = self.d.screen().root
        boxes = []
        for w in root.query_tree().children:
            try:
                if w.get_attributes().map_state != X.IsViewable:
                    continue
                g = w.get_geometry()
                if g.width < 8 or g.height < 8 or (g.width >= 1280 and g.height >= 1024):
                    continue
                boxes.append((g.x, g.y, g.x + g.width + 2 * g.border_width, g.y + g.height + 2 * g.border_width))
            except Exception:
                continue
        screen = self.d.screen()
        if boxes:
            x0 = max(0, min(b[0] for b in boxes) - margin)
            y0 = max(0, min(b[1] for b in boxes) - margin)
            x1 = min(screen.width_in_pixels, max(b[2] for b in boxes) + margin)
            y1 = min(screen.height_in_pixels, max(b[3] for b in boxes) + margin)
        else:
            x0, y0, x1, y1 = 0, 0, screen.width_in_pixels, screen.height_in_pixels
        image = root.get_image(x0, y0, x1 - x0, y1 - y0, X.ZPixmap, 0xFFFFFFFF)
        write_png(path, x1 - x0, y1 - y0, image.data)

    def close(self):
        for proc in self.procs:
            proc.terminate()
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        if self.wm is not None:
            self.wm.terminate()
            self.wm.wait()
        self.xvfb.terminate()
        self.xvfb.wait()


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


def write_png(path, width, height, bgrx):
    """A 24-bit PNG from 32-bit BGRX rows, as a ZPixmap of depth 24 holds them."""
    rows = bytearray()
    stride = width * 4
    for y in range(height):
        row = bgrx[y * stride:(y + 1) * stride]
        rgb = bytearray(width * 3)
        rgb[0::3] = row[2::4]
        rgb[1::3] = row[1::4]
        rgb[2::3] = row[0::4]
        rows += b"\0" + rgb

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 6)))
        f.write(chunk(b"IEND", b""))

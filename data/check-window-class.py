#!/usr/bin/env python3
"""Checks that a running window belongs to its desktop entry, as docks and overviews match them.

    check-window-class.py BIN_DIR DESKTOP_FILE:PROGRAM...

Each program runs on an X server of the test's own, once by its own name and once through a
link named like its package (the installed commands quorvel and strideon); the class of its
window (WM_CLASS) must be the StartupWMClass of its desktop entry either way. On Wayland the
compositor matches the app id, which Qt takes from the desktop file name the program sets: the
program's requests are read from the Wayland client library's debug output where weston is
installed.
"""
import atexit
import os
import shutil
import subprocess
import sys
import tempfile
import time

from x_server import start_x_server

BIN_DIR = sys.argv[1]
ENTRIES = [pair.split(":") for pair in sys.argv[2:]]
TIMEOUT = 20
failures = []
scratch = tempfile.mkdtemp(prefix="check-window-class-")
atexit.register(shutil.rmtree, scratch, True)


def desktop_key(path, key):
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith(key + "="):
                return line.split("=", 1)[1].strip()
    return None


def window_classes(x_display):
    """The WM_CLASS (instance, class) of every top-level window that has one (xwininfo, xprop)."""
    env = dict(os.environ, DISPLAY=x_display)
    tree = subprocess.run(["xwininfo", "-root", "-children"], env=env, capture_output=True, text=True).stdout
    found = []
    for line in tree.splitlines():
        window = line.strip().split(" ", 1)[0]
        if not window.startswith("0x"):
            continue
        prop = subprocess.run(["xprop", "-id", window, "WM_CLASS"], env=env, capture_output=True, text=True).stdout
        if "=" in prop:
            found.append(tuple(part.strip().strip('"') for part in prop.split("=", 1)[1].split(",")))
    return found


def class_when_started(command, x_display):
    env = dict(os.environ, DISPLAY=x_display)
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("WAYLAND_DISPLAY", None)
    program = subprocess.Popen([command], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            classes = window_classes(x_display)
            if classes:
                return classes
            if program.poll() is not None:
                return f"ended with status {program.returncode}: {program.stderr.read().decode()[:300]}"
            time.sleep(0.1)
        return "no window within the timeout"
    finally:
        program.kill()
        program.wait()
        # The window is gone before the next program starts.
        for _ in range(50):
            if not window_classes(x_display):
                break
            time.sleep(0.1)


def wayland_app_id(command):
    """The app id the program asks for under a headless weston, or None without weston."""
    weston = shutil.which("weston")
    if weston is None or not os.path.exists("/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so"):
        return None
    runtime = tempfile.mkdtemp(dir=scratch)
    os.chmod(runtime, 0o700)
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    server = subprocess.Popen([weston, "--backend=headless-backend.so", "--socket=wayland-check", "--idle-time=0"],
                              env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            if os.path.exists(os.path.join(runtime, "wayland-check")):
                break
            time.sleep(0.1)
        env.update(WAYLAND_DISPLAY="wayland-check", QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client")
        env.pop("DISPLAY", None)
        program = subprocess.Popen([command], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                   errors="replace")
        lines = []
        deadline = time.monotonic() + TIMEOUT
        for line in program.stderr:
            lines.append(line)
            if "set_app_id(" in line:
                program.kill()
                return line.split("set_app_id(", 1)[1].split(")", 1)[0].strip('"')
            if time.monotonic() > deadline:
                break
        program.kill()
        return "no app id: " + "".join(lines[-5:])
    finally:
        server.kill()
        server.wait()


x_display = start_x_server(failures)
if x_display is None:
    sys.exit("\n".join(failures))

for desktop_file, program, link_name in ENTRIES:
    wanted = desktop_key(desktop_file, "StartupWMClass")
    if wanted is None:
        failures.append(f"{desktop_file}: no StartupWMClass")
        continue
    link = os.path.join(scratch, link_name)
    os.symlink(os.path.abspath(os.path.join(BIN_DIR, program)), link)
    for command in (os.path.join(BIN_DIR, program), link):
        got = class_when_started(command, x_display)
        if isinstance(got, str):
            failures.append(f"{command}: {got}")
        elif any(wm_class[1] != wanted for wm_class in got):
            failures.append(f"{command}: WM_CLASS {got}, the desktop entry says StartupWMClass={wanted}")
    desktop_id = os.path.basename(desktop_file).removesuffix(".desktop")
    app_id = wayland_app_id(os.path.join(BIN_DIR, program))
    if app_id is None:
        print(f"{program}: weston or Qt's Wayland platform is not installed: the app id was not checked")
    elif app_id != desktop_id:
        failures.append(f"{program}: Wayland app id {app_id!r}, the desktop entry is {desktop_id!r}")
    else:
        print(f"{program}: WM_CLASS {wanted}, Wayland app id {app_id}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)

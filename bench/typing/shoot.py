#!/usr/bin/env python3
"""Screenshots of both programs as a desktop shows them: Xvfb with a window manager (openbox),
title bars and all, at the scale factors 1, 1.5 and 2 and under the dark GTK theme.

For each setting: ZORBEL with a filled stack and the focus on a clicked button, with its two
kinds of message box ("Quorvel Error", "Calculator Math Error Trap"); ZUK with a conversion
dialog chosen from the keyboard, the heart-rate dialog and its result box.

    bench/typing/shoot.py [--build build] [--out build/screenshots]

Needs Xvfb, openbox and python3-xlib; the dark pictures qt6-gtk-platformtheme.
"""

import argparse
import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from xsession import TITLES, Session  # noqa: E402

REPO = pathlib.Path(__file__).resolve().parent.parent.parent

# The template's size in dialog units, to find a button from the window's size.
ZORBEL_UNITS = (290, 167)

SETTINGS = [
    ("x1", {"QT_SCALE_FACTOR": "1"}),
    ("x1_5", {"QT_SCALE_FACTOR": "1.5"}),
    ("x2", {"QT_SCALE_FACTOR": "2"}),
    ("dark", {"QT_SCALE_FACTOR": "1", "QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}),
]


def pause(s=0.4):
    time.sleep(s)


def click_units(s, w, ux, uy):
    g = w.get_geometry()
    s.click(w, int(ux * g.width / ZORBEL_UNITS[0]), int(uy * g.height / ZORBEL_UNITS[1]))


def shoot_zorbel(exe, out, tag, env):
    s = Session(window_manager=True)
    try:
        w = s.start(exe, TITLES["zorbel"], **env)
        pause()
        s.focus(w)
        for value in ["17", "2", "3.25", "255", "65535", "42", "7.5", "1000", "99.99", "6", "8", "31",
                      "100", "123", "0.001", "4", "5", "9", "1000"]:
            s.keys([c if c != "." else "period" for c in value] + ["Return"])
        s.wait_still(w)
        click_units(s, w, 111, 96)  # "Dupe": the focus stays on it
        pause()
        s.save_screen(out / f"wm-zorbel-{tag}.png")
        click_units(s, w, 272, 47)  # "Exp" of 1000: the math error box
        pause(1.0)
        s.save_screen(out / f"wm-zorbel-matherror-{tag}.png")
        s.keys(["Return"])  # OK
        pause()
        s.keys(["1"] * 16)  # the sixteenth character is refused: "Quorvel Error"
        s.wait_still(w)
        pause()
        s.save_screen(out / f"wm-zorbel-error-{tag}.png")
    finally:
        s.close()


def shoot_zuk(exe, out, tag, env):
    s = Session(window_manager=True)
    try:
        w = s.start(exe, TITLES["zuk"], **env)
        pause()
        s.focus(w)
        s.keys(["5"])
        pause()
        s.keys(["c"], modifiers=["Alt_L"])  # &Conversions
        pause()
        s.keys(["d"])  # &Distance
        pause(0.8)
        s.keys(["Down", "Down", "space", "Tab"])
        pause(0.6)
        s.save_screen(out / f"wm-zuk-distance-{tag}.png")
        s.keys(["Escape"])  # does not close
        s.keys(["Tab", "space"])  # Cancel
        pause(0.6)
        s.keys(["p"], modifiers=["Alt_L"])  # &Pulse
        pause(0.8)
        s.keys(["3", "0", "Tab", "6", "0", "Tab"])
        pause(0.4)
        s.save_screen(out / f"wm-zuk-pulse-{tag}.png")
        s.keys(["space"])  # OK: the result box
        pause(1.0)
        s.save_screen(out / f"wm-zuk-pulse-box-{tag}.png")
        s.keys(["Return"])
        pause()
    finally:
        s.close()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=str(REPO / "build"))
    ap.add_argument("--out", default=None)
    args = ap.parse_args()
    bindir = pathlib.Path(args.build) / "bin"
    out = pathlib.Path(args.out) if args.out else pathlib.Path(args.build) / "screenshots"
    out.mkdir(parents=True, exist_ok=True)
    for tag, env in SETTINGS:
        shoot_zorbel(bindir / "zorbel", out, tag, env)
        shoot_zuk(bindir / "zuk", out, tag, env)
        print(f"{tag}: done", flush=True)
    print(f"screenshots in {out}")


if __name__ == "__main__":
    main()

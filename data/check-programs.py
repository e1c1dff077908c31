#!/usr/bin/env python3
"""Runs the real programs as a user would start them and checks how they answer and how they fail.

    check-programs.py BIN_DIR VERSION [memory-limits | no-memory-limits]

--help and --version need no display; a start that cannot succeed (no display, an unknown Qt
platform, too little memory, no thread) ends within seconds with one line "<command>: <reason>"
and status 1, never with a hang or an abort. Windows run on Qt's offscreen platform, typed into
through ZORBEL_TYPE_AFTER_FIRST_PAINT.
"""
import os
import re
import resource
import subprocess
import sys

BIN_DIR, VERSION = sys.argv[1], sys.argv[2]
MEMORY_LIMITS = (sys.argv[3] if len(sys.argv) > 3 else "memory-limits") == "memory-limits"
PROGRAMS = ("zorbel", "zuk")
TIMEOUT = 20  # seconds; a hang shows as this timeout, not as a slow run
failures = []


def run(program, args=(), env=None, unset=(), memory_kib=None, processes_as_nobody=None):
    environment = dict(os.environ)
    for name in unset:
        environment.pop(name, None)
    environment.update(env or {})

    def limit():
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        if memory_kib is not None:
            resource.setrlimit(resource.RLIMIT_AS, (memory_kib * 1024, memory_kib * 1024))
        if processes_as_nobody is not None:
            # ulimit -u counts the processes and threads of a user; root is not held to it.
            resource.setrlimit(resource.RLIMIT_NPROC, (processes_as_nobody, processes_as_nobody))
            os.setgroups([])
            os.setgid(NOBODY)
            os.setuid(NOBODY)

    try:
        p = subprocess.run([os.path.join(BIN_DIR, program), *args], env=environment, preexec_fn=limit,
                           capture_output=True, text=True, errors="replace", timeout=TIMEOUT)
        return p.returncode, p.stdout, p.stderr
    except subprocess.TimeoutExpired:
        return "timeout", "", ""
    except OSError as e:  # the limit refused the program itself
        return "unstarted", "", str(e)


def check(what, ok, detail):
    if not ok:
        failures.append(f"{what}: {detail}")


def noise_free(stderr):
    # Lines the libraries below Qt print by themselves (fontconfig, libpng) are not ours.
    return [line for line in stderr.splitlines() if line and not line.startswith(("Fontconfig", "libpng"))]


NOBODY = 65534


def nobody_can_run(path):
    """Whether a user without rights of its own can reach and run the program."""
    path = os.path.abspath(path)
    while path != "/":
        if not os.stat(path).st_mode & 0o001:
            return False
        path = os.path.dirname(path)
    return True


def free_display():
    for n in range(99, 400):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return f":{n}"
    return ":399"


no_display = {"unset": ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
offscreen = {"QT_QPA_PLATFORM": "offscreen"}
display = free_display()

for program in PROGRAMS:
    # The options of our own: answered before Qt, so even a broken platform setting is no matter.
    for args, env, expected in [
        (["--version"], {}, f"{program} {VERSION}\n"),
        (["-x", "--version", "--help"], {"QT_QPA_PLATFORM": "nonsense"}, f"{program} {VERSION}\n"),
        (["--help"], {}, None),
    ]:
        what = f"{program} {' '.join(args)}"
        status, out, err = run(program, args, env=env, **no_display)
        check(what, status == 0 and err == "", f"status {status}, stderr {err!r}")
        if expected is not None:
            check(what, out == expected, f"printed {out!r}")
        else:
            check(what, out.startswith(f"Usage: {program} ") and "--version" in out, f"printed {out!r}")

    # Failed starts: one line, status 1.
    for what, args, env, unset, line in [
        ("no X server", [], {"DISPLAY": display}, ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"),
         f'{program}: cannot open the display "{display}"'),
        ("no DISPLAY", [], {}, ("DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"),
         f"{program}: cannot open a display: DISPLAY is not set"),
        ("unknown -platform", ["-platform", "nonsense"], {}, (),
         f'{program}: no such Qt platform "nonsense" (available: '),
        ("unknown QT_QPA_PLATFORM", [], {"QT_QPA_PLATFORM": "nonsense"}, (),
         f'{program}: no such Qt platform "nonsense" (available: '),
    ]:
        status, out, err = run(program, args, env=env, unset=unset)
        lines = noise_free(err)
        check(f"{program}, {what}", status == 1 and len(lines) == 1 and lines[0].startswith(line),
              f"status {status}, stderr {err!r}")
        if "available" in line and lines:
            check(f"{program}, {what}", "offscreen" in lines[0], f"no platform list in {lines[0]!r}")

    # Qt's own options work and other arguments are ignored: the window starts, takes keys.
    status, out, err = run(program, ["-platform", "offscreen", "whatever"],
                           env={"ZORBEL_TYPE_AFTER_FIRST_PAINT": "12+3\n"}, unset=("QT_QPA_PLATFORM",))
    check(f"{program} -platform offscreen whatever", status == 0 and "typed 5" in err,
          f"status {status}, stderr {err!r}")

    # Under an address-space limit the program either works (keys typed, window painted again)
    # or stops at once with its line and status 1; below some limit the loader itself refuses
    # (status 127, before any of our code). Never a hang, never an abort or a crash.
    # Too few processes for a thread (ulimit -u, as a user other than root): the same two ways.
    if os.geteuid() == 0 and nobody_can_run(os.path.join(BIN_DIR, program)):
        for processes in (1, 2, 3, 64):
            # A sanitizer build's leak check needs a thread of its own at exit: not under this limit.
            no_leak_thread = {"ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0"}
            status, out, err = run(program, env={**offscreen, "ZORBEL_TYPE_AFTER_FIRST_PAINT": "2\n3+",
                                                 "HOME": "/tmp", **no_leak_thread},
                                   unset=("XDG_RUNTIME_DIR",), processes_as_nobody=processes)
            lines = noise_free(err)
            worked = status == 0 and "typed 4" in err
            refused = status == 1 and lines and lines[-1].startswith(f"{program}: cannot start a thread")
            check(f"{program} under ulimit -u {processes}", worked or refused or status == "unstarted",
                  f"status {status}, stderr {err[-400:]!r}")

    if not MEMORY_LIMITS:
        continue
    outcomes = []
    for kib in range(70000, 130001, 2500):
        status, out, err = run(program, env={**offscreen, "ZORBEL_TYPE_AFTER_FIRST_PAINT": "2\n3+"}, memory_kib=kib)
        lines = noise_free(err)
        worked = status == 0 and "typed 4" in err
        refused = status == 1 and lines and re.match(rf"{program}: \S", lines[-1]) and \
            "Reinstalling" not in err
        unloadable = status == 127 and "error while loading shared libraries" in err
        outcomes.append(f"{kib}:{status}")
        check(f"{program} under ulimit -v {kib}", worked or refused or unloadable,
              f"status {status}, stderr {err[-400:]!r}")
    check(f"{program} under ulimit -v", any(o.endswith(":0") for o in outcomes),
          f"never worked: {' '.join(outcomes)}")

for f in failures:
    print("FAIL", f)
print(f"{'FAILED' if failures else 'passed'}: {len(failures)} failure(s)")
sys.exit(1 if failures else 0)

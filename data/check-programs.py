#!/usr/bin/env python3
"""Runs the real programs as a user would start them and checks how they answer and how they fail.

    check-programs.py BIN_DIR VERSION [memory-limits | no-memory-limits]

--help and --version need no display; a start that cannot succeed (no display, an unknown Qt
platform, too little memory, no thread, too few file descriptors) ends within seconds with one
line "<command>: <reason>" and status 1, never with a hang or an abort. Windows run on Qt's
offscreen platform and on a real X server (an Xvfb of the test's own), typed into through
ZORBEL_TYPE_AFTER_FIRST_PAINT.
"""
import os
import atexit
import re
import resource
import shutil
import subprocess
import sys
import tempfile

from x_server import start_x_server

BIN_DIR, VERSION = sys.argv[1], sys.argv[2]
MEMORY_LIMITS = (sys.argv[3] if len(sys.argv) > 3 else "memory-limits") == "memory-limits"
PROGRAMS = ("zorbel", "zuk")
TIMEOUT = 20  # seconds; a hang shows as this timeout, not as a slow run
failures = []

# Fontconfig rewrites a font cache it finds stale, in the first cache folder it may write to; a
# run starved of memory or file descriptors would write a broken one for every program on the
# machine. The runs here get a cache folder of their own in front of the system's.
FONT_CACHE = tempfile.mkdtemp(prefix="check-programs-fonts-")
atexit.register(shutil.rmtree, FONT_CACHE, True)
with open(os.path.join(FONT_CACHE, "fonts.conf"), "w", encoding="utf-8") as conf:
    conf.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
               f'<fontconfig><cachedir>{FONT_CACHE}/cache</cachedir>'
               '<include ignore_missing="yes">/etc/fonts/fonts.conf</include></fontconfig>\n')

RUN_TMP = os.path.join(FONT_CACHE, "tmp")
os.mkdir(RUN_TMP)

# What a whole cache of each font folder lists, made by fc-cache in a folder of its own: a start
# must never leave a cache in the runs' folder that lists fewer fonts than that.
REFERENCE_CACHE = os.path.join(FONT_CACHE, "reference")
with open(os.path.join(FONT_CACHE, "reference.conf"), "w", encoding="utf-8") as conf:
    conf.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
               f'<fontconfig><cachedir>{REFERENCE_CACHE}</cachedir>'
               '<include ignore_missing="yes">/etc/fonts/fonts.conf</include></fontconfig>\n')
HAVE_FC_TOOLS = shutil.which("fc-cache") is not None and shutil.which("fc-cat") is not None
if HAVE_FC_TOOLS:
    subprocess.run(["fc-cache", "--really-force"], env={**os.environ, "FONTCONFIG_FILE": os.path.join(FONT_CACHE,
                   "reference.conf")}, capture_output=True, check=False)


def fonts_in_cache(path):
    p = subprocess.run(["fc-cat", path], capture_output=True, text=True, errors="replace", check=False)
    return {line.split('"')[1] for line in p.stdout.splitlines() if line.startswith('"')}


def damaged_font_caches():
    """The caches in the runs' folder that list fewer fonts than fc-cache's of the same folder."""
    if not HAVE_FC_TOOLS:
        return []
    folder = os.path.join(FONT_CACHE, "cache")
    damaged = []
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        reference = os.path.join(REFERENCE_CACHE, name)
        have = fonts_in_cache(os.path.join(folder, name))
        whole = fonts_in_cache(reference) if os.path.exists(reference) else set()
        if whole - have:
            damaged.append(f"{name} ({len(have)} of {len(whole)} fonts)")
    return damaged


def run(program, args=(), env=None, unset=(), memory_kib=None, processes_as_nobody=None, files=None,
        inherited=0):
    environment = dict(os.environ)
    environment.setdefault("FONTCONFIG_FILE", os.path.join(FONT_CACHE, "fonts.conf"))
    # A temporary folder of the runs' own: a start leaves nothing in it.
    environment["TMPDIR"] = RUN_TMP
    for name in unset:
        environment.pop(name, None)
    environment.update(env or {})

    def limit():
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        if memory_kib is not None:
            resource.setrlimit(resource.RLIMIT_AS, (memory_kib * 1024, memory_kib * 1024))
        if files is not None:  # (soft, hard), as ulimit -Sn and -Hn
            resource.setrlimit(resource.RLIMIT_NOFILE, files)
        if processes_as_nobody is not None:
            # ulimit -u counts the processes and threads of a user; root is not held to it.
            resource.setrlimit(resource.RLIMIT_NPROC, (processes_as_nobody, processes_as_nobody))
            os.setgroups([])
            os.setgid(NOBODY)
            os.setuid(NOBODY)

    # Descriptors left open by whatever starts the program (a launcher, a terminal).
    leaked = [os.open(os.devnull, os.O_RDONLY) for _ in range(inherited)]
    try:
        p = subprocess.run([os.path.join(BIN_DIR, program), *args], env=environment, preexec_fn=limit,
                           pass_fds=leaked, capture_output=True, text=True, errors="replace", timeout=TIMEOUT)
        return p.returncode, p.stdout, p.stderr
    except subprocess.TimeoutExpired:
        return "timeout", "", ""
    except OSError as e:  # the limit refused the program itself
        return "unstarted", "", str(e)
    finally:
        for fd in leaked:
            os.close(fd)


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
    # Far above the numbers that xvfb-run -a (from 99) and -displayfd (from 0) hand out, so no
    # server started meanwhile by another test takes it.
    for n in range(4099, 4400):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return f":{n}"
    return ":4399"


no_display = {"unset": ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
offscreen = {"QT_QPA_PLATFORM": "offscreen"}
display = free_display()
x_display = start_x_server(failures)
# Each platform a window is tried on: its name and the environment that selects it.
platforms = [("offscreen", offscreen, ())]
if x_display is not None:
    platforms.append(("X server", {"DISPLAY": x_display}, ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY")))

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

    # --help in the user's language; in a C or English locale the English text, whatever LANGUAGE says.
    english = run(program, ["--help"], env={"LC_ALL": "C"}, **no_display)[1]
    for env, start in [
        ({"LANG": "de_DE.UTF-8"}, f"Aufruf: {program} "),
        ({"LANG": "fr_FR.UTF-8"}, f"Usage : {program} "),
        ({"LANG": "en_US.UTF-8", "LANGUAGE": "fr"}, f"Usage : {program} "),
        ({"LANG": "C", "LANGUAGE": "de"}, None),
        ({"LANG": "C.UTF-8", "LANGUAGE": "de"}, None),
        ({"LANG": "en_US.UTF-8"}, None),
    ]:
        what = f"{program} --help with {env}"
        status, out, err = run(program, ["--help"], env=env, unset=no_display["unset"] + ("LC_ALL", "LC_MESSAGES", "LANGUAGE"))
        if start is None:
            check(what, status == 0 and out == english, f"printed {out!r}, not {english!r}")
        else:
            check(what, status == 0 and out.startswith(start) and "--version" in out, f"printed {out!r}")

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
    # or stops at once with its out-of-memory line and status 1, on either platform; below some
    # limit the loader itself refuses (status 127, before any of our code). Never a hang, never
    # an abort or a crash.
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

    # Too few file descriptors: refused at once, with its line (before, GLib aborted with SIGTRAP,
    # or the start hung). With only the soft limit low, the program raises it and works.
    for name, env, unset in platforms:
        for files in range(4, 9):
            status, out, err = run(program, env={**env, "ZORBEL_TYPE_AFTER_FIRST_PAINT": "2\n3+"}, unset=unset,
                                   files=(files, files))
            lines = noise_free(err)
            check(f"{program} on {name} under ulimit -n {files}",
                  status == 1 and len(lines) == 1 and
                  lines[0].startswith(f"{program}: too few file descriptors (ulimit -n {files}; "),
                  f"status {status}, stderr {err[-400:]!r}")
        # Every limit it takes leaves room for the descriptors a launcher may leave open, with the
        # help page opened: each start works or is refused with its line.
        for files in range(16, 41):
            status, out, err = run(program, env={**env, "ZORBEL_TYPE_AFTER_FIRST_PAINT": "h2\n3+"}, unset=unset,
                                   files=(files, files), inherited=10)
            lines = noise_free(err)
            worked = status == 0 and "typed 5" in err
            refused = status == 1 and len(lines) == 1 and \
                lines[0].startswith(f"{program}: too few file descriptors (ulimit -n {files}; ")
            check(f"{program} on {name} under ulimit -n {files} with 10 descriptors inherited", worked or refused,
                  f"status {status}, stderr {err[-400:]!r}")
        status, out, err = run(program, env={**env, "ZORBEL_TYPE_AFTER_FIRST_PAINT": "2\n3+"}, unset=unset,
                               files=(5, 1024))
        check(f"{program} on {name} under ulimit -Sn 5 -Hn 1024", status == 0 and "typed 4" in err,
              f"status {status}, stderr {err[-400:]!r}")

    if not MEMORY_LIMITS:
        continue
    for name, env, unset in platforms:
        outcomes = []
        # What a start without a limit says (the platform's own warnings): a start that runs out
        # of memory says no more than that and its one line (no fontconfig error, no glyph that
        # failed to load).
        status, out, err = run(program, env={**env, "ZORBEL_TYPE_AFTER_FIRST_PAINT": "2\n3+"}, unset=unset)
        usual = set(err.splitlines())
        # Finely where fontconfig runs short while it loads (about 78 to 84 MB here), then coarsely.
        for kib in [*range(70000, 90000, 500), *range(90000, 130001, 2500)]:
            status, out, err = run(program, env={**env, "ZORBEL_TYPE_AFTER_FIRST_PAINT": "2\n3+"}, unset=unset,
                                   memory_kib=kib)
            lines = noise_free(err)
            worked = status == 0 and "typed 4" in err
            refused = status == 1 and lines and lines[-1].startswith(f"{program}: out of memory")
            # Before main: the loader, or the initializer of a library (libgomp, under Qt's
            # hashing library) that reports and exits by itself.
            unloadable = (status == 127 and "error while loading shared libraries" in err) or \
                (status == 1 and lines and lines[-1].startswith("libgomp: Out of memory"))
            outcomes.append(f"{kib}:{status}")
            check(f"{program} on {name} under ulimit -v {kib}", worked or refused or unloadable,
                  f"status {status}, stderr {err[-400:]!r}")
            if refused:
                said = [line for line in err.splitlines()[:-1] if line and line not in usual]
                check(f"{program} on {name} under ulimit -v {kib}", not said,
                      f"more than its one line: {said[:3]!r} before {lines[-1]!r}")
            # Qt makes its runtime folder there when XDG_RUNTIME_DIR is not set; it may stay.
            left = [entry for entry in os.listdir(RUN_TMP) if not entry.startswith("runtime-")]
            check(f"{program} on {name} under ulimit -v {kib}", not left, f"left in its temporary folder: {left}")
            for entry in left:
                shutil.rmtree(os.path.join(RUN_TMP, entry), True)
            damaged = damaged_font_caches()
            check(f"{program} on {name} under ulimit -v {kib}", not damaged,
                  f"left damaged font caches: {', '.join(damaged)}")
            if damaged:  # the next runs read a whole cache again
                shutil.rmtree(os.path.join(FONT_CACHE, "cache"), True)
        check(f"{program} on {name} under ulimit -v", any(o.endswith(":0") for o in outcomes),
              f"never worked: {' '.join(outcomes)}")

for f in failures:
    print("FAIL", f)
print(f"{'FAILED' if failures else 'passed'}: {len(failures)} failure(s)")
sys.exit(1 if failures else 0)

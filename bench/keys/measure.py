#!/usr/bin/env python3
"""Time and peak resident memory of zorbel-keys and zuk-keys on a long key script.

Writes a script of --mb megabytes for each runner (a repeated block of ordinary keys), runs the
runner on it with its output thrown away and prints the wall time, the peak RSS and the exit
status. With --limit-mb the runner runs under that address-space limit (RLIMIT_AS), to show what
happens when memory runs out.

    bench/keys/measure.py [--bin build/bin] [--mb 100] [--limit-mb N] [--keep DIR]
"""
import argparse
import os
import resource
import subprocess
import sys
import tempfile
import time

BLOCKS = {
    # 2 PUSH 3 + 4 * . 5 - sqrt swap dupe pop clear, a scroll and an undo now and then
    "zorbel-keys": "50 39 51 43 52 42 46 53 45 16 9 12 37 10 49 39 scroll 0 undo redo copy\n",
    # 2 + 3 = C 7 * 8 Enter, a copy
    "zuk-keys": "char 50 char 43 char 51 char 61 char 67 char 55 char 42 char 56 char 13 copy\n",
}


def write_script(path, block, size):
    with open(path, "w") as f:
        chunk = block * ((1 << 20) // len(block) + 1)
        written = 0
        while written < size:
            f.write(chunk)
            written += len(chunk)


def run(runner, script, limit_mb):
    def limit():
        if limit_mb:
            n = limit_mb << 20
            resource.setrlimit(resource.RLIMIT_AS, (n, n))

    start = time.monotonic()
    with open(script, "rb") as stdin:
        proc = subprocess.Popen([runner], stdin=stdin, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, preexec_fn=limit)
        err = proc.stderr.read()
        _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.monotonic() - start
    code = os.waitstatus_to_exitcode(status)
    return elapsed, usage.ru_maxrss / 1024, code, err.decode(errors="replace").strip()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", default="build/bin")
    ap.add_argument("--mb", type=int, default=100)
    ap.add_argument("--limit-mb", type=int, default=0)
    ap.add_argument("--keep", help="folder for the scripts (kept and reused)")
    args = ap.parse_args()
    folder = args.keep or tempfile.mkdtemp(prefix="keys-bench-")
    os.makedirs(folder, exist_ok=True)
    for name, block in BLOCKS.items():
        script = os.path.join(folder, "%s-%dmb.keys" % (name, args.mb))
        if not os.path.exists(script) or os.path.getsize(script) < args.mb << 20:
            write_script(script, block, args.mb << 20)
        elapsed, rss, code, err = run(os.path.join(args.bin, name), script, args.limit_mb)
        print("%-12s %d MB script: %6.1f s, peak RSS %7.1f MB, status %d%s" %
              (name, args.mb, elapsed, rss, code, (": " + err.splitlines()[-1][:120]) if err else ""))
        if not args.keep:
            os.remove(script)
    if not args.keep:
        os.rmdir(folder)


if __name__ == "__main__":
    sys.exit(main())

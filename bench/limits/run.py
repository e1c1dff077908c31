#!/usr/bin/env python3
"""Starts each program on Qt's offscreen platform under a range of address-space limits
(ulimit -v) and prints, per limit, how the run ended: status, seconds, peak resident memory and
the last line on standard error. Each run types "2<Enter>3+" after the first paint and ends
(ZORBEL_TYPE_AFTER_FIRST_PAINT), so status 0 means the keys were handled.

    bench/limits/run.py [--build build] [--from 70000] [--to 130000] [--step 2500] [--timeout 10]
"""
import argparse
import os
import resource
import subprocess
import tempfile
import time

parser = argparse.ArgumentParser()
parser.add_argument("--build", default="build")
parser.add_argument("--from", dest="low", type=int, default=70000)
parser.add_argument("--to", dest="high", type=int, default=130000)
parser.add_argument("--step", type=int, default=2500)
parser.add_argument("--timeout", type=float, default=10)
args = parser.parse_args()

env = dict(os.environ, QT_QPA_PLATFORM="offscreen", ZORBEL_TYPE_AFTER_FIRST_PAINT="2\n3+")
print(f"{'program':8} {'ulimit -v':>9} {'status':>7} {'seconds':>7} {'max RSS':>8}  last line")
for program in ("zorbel", "zuk"):
    for kib in range(args.low, args.high + 1, args.step):
        def limit(kib=kib):
            resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
            resource.setrlimit(resource.RLIMIT_AS, (kib * 1024, kib * 1024))
        start = time.monotonic()
        with tempfile.TemporaryFile(mode="w+", errors="replace") as err_file:
            p = subprocess.Popen([os.path.join(args.build, "bin", program)], env=env, preexec_fn=limit,
                                 stdout=subprocess.DEVNULL, stderr=err_file)
            hung = False
            while True:
                pid, wait_status, usage = os.wait4(p.pid, os.WNOHANG)
                if pid:
                    break
                if time.monotonic() - start > args.timeout:
                    p.kill()
                    _, wait_status, usage = os.wait4(p.pid, 0)
                    hung = True
                    break
                time.sleep(0.005)
            seconds = time.monotonic() - start
            p.returncode = os.waitstatus_to_exitcode(wait_status)
            status = "hung" if hung else str(p.returncode)  # negative: the signal that ended it
            err_file.seek(0)
            err = err_file.read()
        lines = [l for l in err.splitlines() if l and "XDG_RUNTIME_DIR" not in l]
        last = lines[-1][:90] if lines else ""
        print(f"{program:8} {kib:9} {status:>7} {seconds:7.2f} {usage.ru_maxrss / 1024:7.1f}M  {last}")

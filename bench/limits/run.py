#!/usr/bin/env python3
"""Starts each program under a range of address-space limits (ulimit -v) and of file-descriptor
limits (ulimit -n), on Qt's offscreen platform and on a real X server (an Xvfb of its own), and
prints, per limit, how the run ended: status, seconds, peak resident memory and the last line on
standard error. Each run types "2<Enter>3+" after the first paint and ends
(ZORBEL_TYPE_AFTER_FIRST_PAINT), so status 0 means the keys were handled.

    bench/limits/run.py [--build build] [--from 70000] [--to 130000] [--step 2500]
                        [--files 4,5,6,7,8] [--platform offscreen,x] [--timeout 10]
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
parser.add_argument("--files", default="4,5,6,7,8", help="ulimit -n values; empty for none")
parser.add_argument("--platform", default="offscreen,x", help="offscreen, x (an Xvfb of its own), or both")
parser.add_argument("--timeout", type=float, default=10)
args = parser.parse_args()


def start_x_server():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


def run(program, env, limit_name, value):
    def limit():
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        if limit_name == "-v":
            resource.setrlimit(resource.RLIMIT_AS, (value * 1024, value * 1024))
        else:
            resource.setrlimit(resource.RLIMIT_NOFILE, (value, value))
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
        code = os.waitstatus_to_exitcode(wait_status)
        status = "hung" if hung else str(code)  # negative: the signal that ended it
        err_file.seek(0)
        err = err_file.read()
    lines = [l for l in err.splitlines() if l and "XDG_RUNTIME_DIR" not in l]
    last = lines[-1][:90] if lines else ""
    return status, seconds, usage.ru_maxrss / 1024, last


platforms = []
server = None
for name in args.platform.split(","):
    env = dict(os.environ, ZORBEL_TYPE_AFTER_FIRST_PAINT="2\n3+")
    if name == "offscreen":
        env["QT_QPA_PLATFORM"] = "offscreen"
    elif name == "x":
        server, display = start_x_server()
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("WAYLAND_DISPLAY", None)
        env["DISPLAY"] = display
    else:
        parser.error(f"unknown platform {name}")
    platforms.append((name, env))

limits = [("-v", kib) for kib in range(args.low, args.high + 1, args.step)]
limits += [("-n", int(n)) for n in args.files.split(",") if n]
try:
    print(f"{'program':8} {'platform':9} {'ulimit':>12} {'status':>7} {'seconds':>7} {'max RSS':>8}  last line")
    for name, env in platforms:
        for program in ("zorbel", "zuk"):
            for limit_name, value in limits:
                status, seconds, rss, last = run(program, env, limit_name, value)
                print(f"{program:8} {name:9} {limit_name + ' ' + str(value):>12} {status:>7} {seconds:7.2f} "
                      f"{rss:7.1f}M  {last}", flush=True)
finally:
    if server is not None:
        server.kill()
        server.wait()

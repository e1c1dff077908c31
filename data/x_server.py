"""An X server of a check's own, for the checks in this folder that start real windows."""
import atexit
import os
import shutil
import subprocess


def start_x_server(failures):
    """An Xvfb on a display it picks itself (-displayfd), ended when the check ends: its name, e.g.
    ":5", or None with the reason appended to failures."""
    xvfb = shutil.which("Xvfb")
    if xvfb is None:
        failures.append("Xvfb not found (package xvfb): the programs were not tried on a real X server")
        return None
    read_end, write_end = os.pipe()
    server = subprocess.Popen([xvfb, "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    atexit.register(lambda: (server.kill(), server.wait()))
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip().isdigit():
        failures.append(f"Xvfb did not start (status {server.poll()})")
        return None
    return ":" + number.decode().strip()

#!/usr/bin/env python3
"""The installed game without its data shows its own message and ends with status 1.

   game_without_data.py GAME HOME WAYS [COMMAND PREFIX...]

Runs GAME (through the prefix, e.g. setpriv as another user) on a private Xvfb display (no
window manager) with HOME and nothing else of the caller's environment, once for each way of
ending its message box that WAYS names ("all", or a comma-separated list of the names
below). Each run waits for the log line that says the box stands and holds the keyboard,
moves the pointer away from the box, closes it once (a key through the X test extension,
or a signal), and expects:
  - status 1 and the game's own text in the log;
  - the game gone within a few seconds of that one action;
  - nothing left holding the instance lock under HOME.
Skips (status 77) without Xvfb or libXtst.
"""
import ctypes
import ctypes.util
import fcntl
import glob
import os
import signal
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from private_display import move_pointer, press, start_display  # noqa: E402

SKIP = 77
MESSAGE = "VORTELAN: s/qx.lua NotFound."
WAITING = "message box: waiting for the player"
# Each way to end the box: a keysym to press, or a signal to send.
WAYS = {
    "return": ("key", 0xFF0D),
    "keypad-enter": ("key", 0xFF8D),
    "escape": ("key", 0xFF1B),
    "space": ("key", 0x0020),
    "sigterm": ("signal", signal.SIGTERM),
    "sigint": ("signal", signal.SIGINT),
}


def lock_is_free(home):
    """False when some process still holds a VORTELAN.lock under HOME."""
    for path in glob.glob(os.path.join(home, "**", "VORTELAN.lock"), recursive=True):
        with open(path, "rb") as f:
            try:
                fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
            except OSError:
                return False
            fcntl.flock(f, fcntl.LOCK_UN)
    return True


def run_once(game, home, prefix, display, way):
    kind, what = WAYS[way]
    env = {"PATH": "/usr/bin:/bin", "HOME": home, "DISPLAY": display, "SDL_AUDIODRIVER": "dummy"}
    proc = subprocess.Popen(prefix + [game], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    lines = []
    waiting = threading.Event()

    def read_log():
        for raw in proc.stderr:
            line = raw.decode(errors="replace").rstrip("\n")
            lines.append(line)
            if line == WAITING:
                waiting.set()

    reader = threading.Thread(target=read_log, daemon=True)
    reader.start()

    def failed(why):
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        reader.join(timeout=5)
        print("\n".join(lines))
        print(f"[{way}] {why}")
        return False

    if not waiting.wait(timeout=60):
        return failed("the box never said that it waits for the player")
    # Far from the box, which stands in the middle of the screen.
    move_pointer(display, 2, 2)
    if kind == "key":
        press(display, what)
    else:
        proc.send_signal(what)
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        return failed("the game did not end after one " + way)
    reader.join(timeout=5)
    if MESSAGE not in lines:
        return failed(f"the game ended without the message {MESSAGE!r}")
    if proc.returncode != 1:
        return failed(f"the game ended with status {proc.returncode}, not 1")
    if not lock_is_free(home):
        return failed("something still holds the instance lock after the game ended")
    print(f"[{way}] the box closed, status 1, the lock is free")
    return True


def main():
    game, home, ways, prefix = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    names = list(WAYS) if ways == "all" else ways.split(",")
    try:
        ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    except OSError:
        print("no libXtst: skipped")
        return SKIP
    server, display = start_display()
    if not server:
        print("no Xvfb: skipped")
        return SKIP
    try:
        results = [run_once(game, home, prefix, display, way) for way in names]
        return 0 if all(results) else 1
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The installed game without its data shows its own message and ends with status 1.

   game_without_data.py GAME HOME [COMMAND PREFIX...]

Runs GAME (through the prefix, e.g. setpriv as another user) on a private Xvfb display with
HOME and nothing else of the caller's environment, waits for the log line of the message box
(it is logged before the box is shown, and the box waits for the player), answers the box
with Return through the X test extension, and expects status 1 and the game's own text.
Skips (status 77) without Xvfb or libXtst.
"""
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from private_display import press, start_display  # noqa: E402

SKIP = 77
RETURN_KEYSYM = 0xFF0D
MESSAGE = "VORTELAN: s/qx.lua NotFound."


def main():
    game, home, prefix = sys.argv[1], sys.argv[2], sys.argv[3:]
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
        env = {"PATH": "/usr/bin:/bin", "HOME": home, "DISPLAY": display, "SDL_AUDIODRIVER": "dummy"}
        proc = subprocess.Popen(prefix + [game], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        lines = []
        seen = threading.Event()

        def read_log():
            for raw in proc.stderr:
                line = raw.decode(errors="replace").rstrip("\n")
                lines.append(line)
                if line == MESSAGE:
                    seen.set()

        reader = threading.Thread(target=read_log, daemon=True)
        reader.start()
        deadline = time.time() + 60
        while not seen.is_set() and proc.poll() is None and time.time() < deadline:
            time.sleep(0.1)
        # The box takes the keyboard once it is mapped; press until the game has ended.
        for _ in range(20):
            if proc.poll() is not None:
                break
            press(display, RETURN_KEYSYM)
            try:
                proc.wait(timeout=1)
            except subprocess.TimeoutExpired:
                pass
        if proc.poll() is None:
            proc.kill()
            proc.wait()
            print("\n".join(lines))
            print("the game did not end after its message box")
            return 1
        reader.join(timeout=5)
        print("\n".join(line for line in lines if not line.startswith(("sound:", "texture:", "font:"))))
        if MESSAGE not in lines:
            print("the game ended without the message", repr(MESSAGE))
            return 1
        if proc.returncode != 1:
            print("the game ended with status", proc.returncode, "not 1")
            return 1
        return 0
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())

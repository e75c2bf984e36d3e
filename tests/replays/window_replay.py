#!/usr/bin/env python3
"""A game played in the window by key presses is kept as a replay, and `vortelan --replay`
plays it in the window to the same score, stage and hit count.

Runs a copy of the game and its pack in a temporary directory on a private Xvfb display,
with XDG_DATA_HOME in that directory: presses Z until the title's START has begun a game,
flies and fires for a few seconds, ends the program with Escape, then plays the replay the
game kept. Skips (status 77) without Xvfb or libXtst.
"""
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from private_display import press, start_display  # noqa: E402

SKIP = 77
ESCAPE, Z, X, RIGHT, LEFT = 0xFF1B, 0x7A, 0x78, 0xFF53, 0xFF51


def main():
    game = sys.argv[1]
    try:
        ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    except OSError:
        print("no libXtst: skipped")
        return SKIP
    server, display = start_display()
    if not server:
        print("no Xvfb: skipped")
        return SKIP
    root = tempfile.mkdtemp(prefix="vt_window_replay_")
    try:
        shutil.copy2(game, root)
        shutil.copy2(os.path.join(os.path.dirname(game), "qx.p"), root)
        program = os.path.join(root, os.path.basename(game))
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", DISPLAY=display, XDG_DATA_HOME=os.path.join(root, "data"))
        folder = os.path.join(root, "data", "vortelan", "replays")
        proc = subprocess.Popen([program], cwd=root, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        deadline = time.time() + 20
        while not os.path.exists(os.path.join(root, "qx.cfg")) and proc.poll() is None and time.time() < deadline:
            time.sleep(0.1)
        time.sleep(3)  # the boot screen's check and the title's fade-in
        for key in [Z, Z, Z, Z] + [Z, RIGHT, Z, X, LEFT, Z, Z, X, RIGHT, Z] * 2:
            press(display, key)
            time.sleep(0.3)
        for _ in range(10):
            press(display, ESCAPE)
            try:
                proc.wait(timeout=1)
                break
            except subprocess.TimeoutExpired:
                pass
        if proc.poll() is None:
            proc.kill()
            proc.wait()
            print("Escape did not end the game")
            return 1
        kept = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
        if len(kept) != 1:
            print(proc.stdout.read().decode(errors="replace"))
            print("expected one replay kept, found", kept)
            return 1
        replay = os.path.join(folder, kept[0])
        played = subprocess.run([program, "--replay", replay], cwd=root, env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, timeout=120)
        output = played.stdout.decode(errors="replace")
        lines = [line for line in output.splitlines() if line.startswith(("recorded:", "reached:", "match", "desync"))]
        print("\n".join(lines))
        if played.returncode != 0 or "match" not in lines or len(lines) < 3:
            print(output)
            print("the replay did not play to its recorded outcome, status", played.returncode)
            return 1
        if lines[0].split(":", 1)[1].strip() != lines[1].split(":", 1)[1].strip():
            print("recorded and reached differ")
            return 1
        if " score 0 " in lines[0] + " ":
            print("the game scored nothing: the key presses did not reach it")
            return 1
        return 0
    finally:
        shutil.rmtree(root, ignore_errors=True)
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The game opens its window, runs its frame loop and ends when Escape is pressed.

Runs a copy of the game and its pack in a temporary directory (its data root) on a private Xvfb
display (so that no other test's window can take the key), waits until it has written qx.cfg
(start-up done) and is still running, presses Escape through the X test extension, and
expects a clean exit. Skips (status 77) without Xvfb or libXtst.

With a second argument, that board plug-in lies beside the game as its qxusb.so: a fixture
whose start never returns. Escape is pressed once the boot screen has called that start, and
the game must still end cleanly, with the stuck plug-in abandoned in its log.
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
ESCAPE_KEYSYM = 0xFF1B


def board_started(calls):
    try:
        with open(calls) as f:
            return "start 0" in f.read().split("\n")
    except OSError:
        return False


def main():
    game = sys.argv[1]
    board = sys.argv[2] if len(sys.argv) > 2 else None
    try:
        ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    except OSError:
        print("no libXtst: skipped")
        return SKIP

    server, display = start_display()
    if not server:
        print("no Xvfb: skipped")
        return SKIP
    root = tempfile.mkdtemp(prefix="vt_window_")
    try:
        shutil.copy2(game, root)
        # Without its main script the game ends at once: the pack beside it comes along.
        pack = os.path.join(os.path.dirname(game), "qx.p")
        if os.path.exists(pack):
            shutil.copy2(pack, root)
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", DISPLAY=display)
        calls = os.path.join(root, "board-calls.txt")
        if board:
            shutil.copy2(board, os.path.join(root, "qxusb.so"))
            env["QXU_FIXTURE_LOG"] = calls
        proc = subprocess.Popen([os.path.join(root, os.path.basename(game))], cwd=root, env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        deadline = time.time() + 20
        while not os.path.exists(os.path.join(root, "qx.cfg")) and proc.poll() is None and time.time() < deadline:
            time.sleep(0.1)
        # The boot screen reaches the board after its data check.
        while board and proc.poll() is None and time.time() < deadline and not board_started(calls):
            time.sleep(0.1)
        if board and not board_started(calls):
            print("the boot screen never called the board's start")
            proc.kill()
            proc.wait()
            return 1
        time.sleep(0.5)  # a few dozen frames
        if proc.poll() is not None:
            print(proc.stdout.read().decode(errors="replace"))
            print("the game ended before Escape, status", proc.returncode)
            return 1
        # The window takes the keyboard once it is mapped; press until the game has seen it.
        for _ in range(10):
            press(display, ESCAPE_KEYSYM)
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
        output = proc.stdout.read().decode(errors="replace")
        if proc.returncode != 0:
            print(output)
            print("the game ended with status", proc.returncode)
            return 1
        with open(os.path.join(root, "vortelan.log"), errors="replace") as log:
            text = log.read()
        if board and "the plug-in is abandoned" not in text:
            print(text)
            print("the log does not say that the stuck plug-in was abandoned")
            return 1
        # Without a plug-in the log says so once, as information, and names no load failure.
        if not board and (text.count("running stand-alone") != 1 or "cannot be loaded" in text):
            print(text)
            print("the stand-alone start is not logged once, as information")
            return 1
        return 0
    finally:
        shutil.rmtree(root, ignore_errors=True)
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""CPU time per frame of the game in its window at the busiest moment of act one, side by side
with two references, under one Xvfb with Mesa's software renderer (llvmpipe, LP_NUM_THREADS=4):

  vortelan              the game, started from its title at the busiest stage with nothing
                        pressed, measured around the busiest frame of that stage;
  frame_cost_reference  clear-and-present (bench/clear_present.cpp): the least an SDL +
                        OpenGL program costs at 60 Hz;
  torus-trooper         a Debian game of the same kind, on its title flythrough.

All three run at the same time on one display of 640x480. Each is preloaded with the frame
meter (bench/support/frame_meter.cpp), which counts the frames it presents and its CPU time
(user + system, every thread: the rasteriser's threads are most of it); the figures are taken
over the same stretch of wall time for the three, a stretch that covers the game's frames
from SECONDS/2 before the busiest frame to SECONDS/2 after it.

The busiest moment comes from `bench_play_stages --busiest 2`: the stage and frame of act one
with the most actors alive when nobody flies and the craft can be hit, with five lives, before
the game is over (the moment the game below reaches), unless --stage and --frame name one
(`bench_play_stages --busiest 0` gives the busiest with the craft invincible). The game
takes no command line to start a stage: the script gives it a qx.cfg whose highest stage is
that stage (and five lives), waits for the title, picks STAGE N with the arrow keys and
confirms with Z, through the X test extension as tests/app/ do. Nobody flies from then on,
and the craft can be hit, as in that first pass (the key that starts the stage may still be
held in the stage's first frame or two). --shots DIR saves what the screen shows at the start
and the end of the measured stretch (the last program shown is on top: the game).

torus-trooper is not a dependency of the project; install it for this measurement only:
    sudo apt-get install torus-trooper

Usage: bench/play_frame_cost.py [--build DIR] [--stage N --frame F] [--seconds S] [--shots DIR]
                                [--perf FILE] [--harness [--loose DIR]]
"""
import argparse
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "common"))
from private_display import press  # noqa: E402

KEY_DOWN, KEY_RIGHT, KEY_Z = 0xFF54, 0xFF53, 0x7A
# The title takes the menu's keys once the boot screen has checked the data and the logo has
# come in: by frame 700 of the game with room to spare.
TITLE_READY_FRAME = 700
SCREEN = (640, 480)


def fail(message):
    print("play_frame_cost: " + message, file=sys.stderr)
    sys.exit(2)


def read_meter(path):
    """(frames, cpu_us, wall_us) or None before the first frame."""
    for _ in range(5):
        try:
            with open(path) as f:
                fields = f.read().split()
        except OSError:
            return None
        if len(fields) == 3:
            return tuple(int(v) for v in fields)
        time.sleep(0.001)  # a line being rewritten: read again
    return None


def wait_for_frame(meter, frame, process, timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        m = read_meter(meter)
        if m and m[0] >= frame:
            return m
        if process.poll() is not None:
            fail("the game ended early (status %s)" % process.returncode)
        time.sleep(0.002)
    fail("the game did not reach frame %d in %d s" % (frame, timeout))


def busiest_moment(build, flight):
    bench = os.path.join(build, "bench", "bench_play_stages")
    if not os.access(bench, os.X_OK):
        fail(bench + " is not built (or name the moment with --stage and --frame)")
    out = subprocess.run([bench, "--busiest", flight], check=True, capture_output=True, text=True).stdout
    best = None
    for line in out.splitlines():
        f = line.split()
        # stage N frame F actors A ...
        stage, frame, actors = int(f[1]), int(f[3]), int(f[5])
        if best is None or actors > best[2]:
            best = (stage, frame, actors)
    if best is None:
        fail("bench_play_stages --busiest found no stage")
    return best


def settings_bytes(highest_stage):
    # qx.cfg (docs/formats/settings.md): the defaults, five lives, the stage offered.
    return bytes([1, 1, 1, 2, 80, 100, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0, highest_stage])


def start_xvfb(fbdir):
    read_end, write_end = os.pipe()
    cmd = ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp"]
    if fbdir:
        cmd += ["-fbdir", fbdir]
    server = subprocess.Popen(cmd, pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        server.kill()
        fail("Xvfb did not start")
    return server, ":" + number.decode().strip()


def save_screen(fbdir, png):
    """Xvfb's frame buffer (an XWD file under -fbdir) as an RGB PNG."""
    with open(os.path.join(fbdir, "Xvfb_screen0"), "rb") as f:
        data = f.read()
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    bits_per_pixel, bytes_per_line, ncolors = header[11], header[12], header[19]
    if bits_per_pixel != 32:
        return
    pixels = data[header_size + 12 * ncolors:]
    rows = []
    for y in range(height):
        row = pixels[y * bytes_per_line:y * bytes_per_line + width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]
        rows.append(b"\0" + bytes(rgb))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(png, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--stage", type=int)
    parser.add_argument("--frame", type=int)
    parser.add_argument("--seconds", type=float, default=4.0, help="the measured stretch (default 4)")
    parser.add_argument("--shots", help="save the screen at both ends of the stretch here")
    parser.add_argument("--harness", action="store_true",
                        help="measure vortelan-headless --render gl --invincible --start 4,N,0 instead of the game: "
                        "unpaced, in a hidden window, the craft never hit, the same game as the benchmark's "
                        "(its moment by default: bench_play_stages --busiest 0)")
    parser.add_argument("--loose", help="with --harness: a directory of data files laid over the pack (a stage "
                        "without its ground, a sky moved out of sight), to see what a part of the picture costs")
    parser.add_argument("--perf", help="record where the game's time goes in the stretch into this perf.data "
                        "(perf record -e cpu-clock; read it with perf report -i FILE --sort dso,sym)")
    args = parser.parse_args()

    build = os.path.abspath(args.build)
    game = os.path.join(build, "game", "vortelan-headless" if args.harness else "vortelan")
    if args.loose and not args.harness:
        fail("--loose needs --harness (the game's data check refuses changed files)")
    reference = os.path.join(build, "bench", "frame_cost_reference")
    meter_lib = os.path.join(build, "bench", "libframe_meter.so")
    for f in (game, reference, meter_lib):
        if not os.path.exists(f):
            fail(f + " is not built")
    if not shutil.which("Xvfb"):
        fail("Xvfb is needed")
    trooper = shutil.which("torus-trooper") or ("/usr/games/torus-trooper" if os.path.exists("/usr/games/torus-trooper") else None)
    if not trooper:
        fail("torus-trooper is missing; install it for this measurement only (it is no dependency of the "
             "project): sudo apt-get install torus-trooper")

    if args.stage and args.frame:
        stage, frame, actors = args.stage, args.frame, None
    else:
        # The harness's craft is invincible: its busiest moment is the benchmark's own.
        stage, frame, actors = busiest_moment(build, "0" if args.harness else "2")
    half = int(args.seconds * 60 / 2)

    work = tempfile.mkdtemp(prefix="vt_play_frame_cost_")
    fbdir = None
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
        fbdir = os.path.join(work, "fb")
        os.mkdir(fbdir)
    server, display = start_xvfb(fbdir)
    processes = []
    try:
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", LP_NUM_THREADS="4",
                   LIBGL_ALWAYS_SOFTWARE="1", GALLIUM_DRIVER="llvmpipe")
        env.pop("WAYLAND_DISPLAY", None)

        def launch(name, cmd, cwd, extra=None):
            e = dict(env, LD_PRELOAD=meter_lib, FRAME_METER=os.path.join(work, name + ".meter"))
            e.update(extra or {})
            p = subprocess.Popen(cmd, cwd=cwd, env=e, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            processes.append(p)
            return p, e["FRAME_METER"]

        # The references first: the game, shown last, keeps the keyboard (a window of the
        # engine without the focus holds its loop).
        ref, ref_meter = launch("reference", [reference, "100000"], work)
        home = os.path.join(work, "home")
        os.mkdir(home)
        tt, tt_meter = launch("torus-trooper", [trooper, "-nosound", "-res", str(SCREEN[0]), str(SCREEN[1])], home,
                              {"HOME": home})
        time.sleep(2)

        root = os.path.join(work, "game")
        os.mkdir(root)
        shutil.copy2(game, root)
        for name in ("qx.p", "mus"):
            src = os.path.join(build, "game", name)
            if os.path.exists(src):
                os.symlink(src, os.path.join(root, name))
        if args.loose:
            shutil.copytree(args.loose, root, dirs_exist_ok=True)
        if args.harness:
            # Frame N presents frame N - 1: the meter's count is the harness's frame.
            vt, vt_meter = launch("vortelan", [os.path.join(root, os.path.basename(game)), "--root", root,
                                               "--render", "gl", "--invincible", "--start", "4,%d,0" % stage,
                                               "--frames", str(frame + 2 * half + 600)], root)
            started = 1
        else:
            with open(os.path.join(root, "qx.cfg"), "wb") as f:
                f.write(settings_bytes(stage))
            vt, vt_meter = launch("vortelan", [os.path.join(root, "vortelan")], root)
            wait_for_frame(vt_meter, TITLE_READY_FRAME, vt, 120)
            press(display, KEY_DOWN)  # START -> STAGE
            time.sleep(0.3)
            for _ in range(stage - 1):
                press(display, KEY_RIGHT)
                time.sleep(0.3)
            press(display, KEY_Z)
            started = read_meter(vt_meter)[0] + 1  # the stage's first frame, within a frame or two

        first = started + max(0, frame - half)
        wait_for_frame(vt_meter, first, vt, 3600)
        before = {n: read_meter(m) for n, m in (("vortelan", vt_meter), ("reference", ref_meter),
                                                ("torus-trooper", tt_meter))}
        if args.shots:
            save_screen(fbdir, os.path.join(args.shots, "start.png"))
        recorder = None
        if args.perf:
            recorder = subprocess.Popen(["perf", "record", "-q", "-e", "cpu-clock", "-F", "1000", "-p", str(vt.pid),
                                         "-o", os.path.abspath(args.perf)], stdout=subprocess.DEVNULL)
        wait_for_frame(vt_meter, first + 2 * half, vt, 3600)
        after = {n: read_meter(m) for n, m in (("vortelan", vt_meter), ("reference", ref_meter),
                                               ("torus-trooper", tt_meter))}
        if recorder:
            recorder.send_signal(signal.SIGINT)
            recorder.wait()
        if args.shots:
            save_screen(fbdir, os.path.join(args.shots, "end.png"))

        print("Xvfb %s %dx%dx24, llvmpipe with LP_NUM_THREADS=4, %d cores, load average %.1f" %
              (display, SCREEN[0], SCREEN[1], os.cpu_count(), os.getloadavg()[0]))
        print("busiest moment: stage %d, frame %d%s; measured over the game's frames %d to %d of that stage" %
              (stage, frame, "" if actors is None else " (%d actors, nobody flying, the craft %s)" % (actors, "invincible" if args.harness else "hittable"),
               first - started, first - started + 2 * half))
        if args.harness:
            print("vortelan is the harness in --render gl (unpaced, hidden window, invincible)%s" %
                  (", with the loose files of " + args.loose if args.loose else ""))
        cost = {}
        for name in ("vortelan", "reference", "torus-trooper"):
            b, a = before[name], after[name]
            if not b or not a or a[0] == b[0]:
                print("%-14s no frames presented in the stretch" % name)
                continue
            frames = a[0] - b[0]
            cost[name] = (a[1] - b[1]) / 1000.0 / frames
            print("%-14s cpu_ms_per_frame %7.3f  fps %6.2f  frames %d" %
                  (name, cost[name], frames * 1e6 / (a[2] - b[2]), frames))
        if "vortelan" in cost and "torus-trooper" in cost:
            print("ratio vortelan / torus-trooper: %.2f (the goal: at most 0.50)" %
                  (cost["vortelan"] / cost["torus-trooper"]))
        return 0
    finally:
        for p in processes:
            if p.poll() is None:
                p.kill()
            p.wait()
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

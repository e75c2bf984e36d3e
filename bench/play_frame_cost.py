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

--figures measures every scene instead, one program at a time beside clear-and-present, in
--rounds interleaved rounds (3 by default) and prints the medians: torus-trooper's title and its
play (started with its shot key; skipped with a line when it is not installed), then for the
build (and with --before DIR a second build, the two alternating at every scene) the game's title
and the busiest moment of each stage of act one (`bench_play_stages --busiest 2`, --stages to
choose), each game started afresh. For each: CPU ms per frame and per second, frames per second,
the standard deviation of the frame intervals, heap allocations per frame (every thread, the
driver's included), and exec to the first swap; then the ratios of CPU per second to
torus-trooper's (the title to its title, a stage to its play).

Usage: bench/play_frame_cost.py [--build DIR] [--stage N --frame F] [--seconds S] [--shots DIR]
                                [--perf FILE] [--harness [--loose DIR]]
       bench/play_frame_cost.py --figures [--build DIR] [--before DIR] [--rounds R] [--stages N ...]
                                [--seconds S]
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
    """(frames, cpu_us, wall_us[, first_us, squares_us2, allocations]) or None before the first frame."""
    for _ in range(5):
        try:
            with open(path) as f:
                fields = f.read().split()
        except OSError:
            return None
        if len(fields) in (3, 6):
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


# --- The figures: every scene, several interleaved rounds, medians -------------------------

FIGURE_KEYS = ("cpu_ms_per_frame", "cpu_ms_per_s", "fps", "sd_ms", "allocs_per_frame")


def stretch_figures(before, after):
    """What one meter says of the stretch between two of its lines."""
    if not before or not after or after[0] <= before[0]:
        return None
    frames = after[0] - before[0]
    wall_s = (after[2] - before[2]) / 1e6
    cpu_ms = (after[1] - before[1]) / 1000.0
    figures = {"cpu_ms_per_frame": cpu_ms / frames, "cpu_ms_per_s": cpu_ms / wall_s, "fps": frames / wall_s}
    if len(before) == 6 and len(after) == 6:
        mean_us = (after[2] - before[2]) / frames
        figures["sd_ms"] = max(0.0, (after[4] - before[4]) / frames - mean_us * mean_us) ** 0.5 / 1000.0
        figures["allocs_per_frame"] = (after[5] - before[5]) / frames
    return figures


def scene_order(scene):
    """The title first, then the stages in order, then the rest."""
    order = {"title": "0", "play": "1"}
    return order.get(scene, "2" if scene.startswith("stage") else "3") + scene


def median(values):
    values = sorted(values)
    n = len(values)
    return None if n == 0 else (values[n // 2] if n % 2 else 0.5 * (values[n // 2 - 1] + values[n // 2]))


class Figures:
    """The side-by-side run: one Xvfb, clear-and-present all along, then in each round
    torus-trooper's title and play, and for every build the game's title and the busiest
    moment of each stage of act one, one program at a time beside clear-and-present."""

    def __init__(self, args, builds, meter_lib, reference, trooper, moments):
        self.args, self.builds, self.meter_lib, self.trooper, self.moments = args, builds, meter_lib, trooper, moments
        self.work = tempfile.mkdtemp(prefix="vt_figures_")
        self.server, self.display = start_xvfb(None)
        self.env = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy", LP_NUM_THREADS="4",
                        LIBGL_ALWAYS_SOFTWARE="1", GALLIUM_DRIVER="llvmpipe")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.results = {}  # (program, scene) -> list of figure dicts
        self.reference_meter = os.path.join(self.work, "reference.meter")
        self.reference = self.launch([reference, "1000000"], self.work, self.reference_meter)[0]
        self.launches = 0

    def launch(self, cmd, cwd, meter, extra=None):
        e = dict(self.env, LD_PRELOAD=self.meter_lib, FRAME_METER=meter)
        e.update(extra or {})
        if os.path.exists(meter):
            os.unlink(meter)
        started = time.monotonic()
        process = subprocess.Popen(cmd, cwd=cwd, env=e, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return process, started

    def record(self, program, scene, figures):
        if figures:
            self.results.setdefault((program, scene), []).append(figures)
            if not program == "clear-and-present":
                print("  %-14s %-8s %s" % (program, scene, "  ".join("%s %.2f" % kv for kv in figures.items())),
                      flush=True)

    def measure(self, program, scene, meter, process, first, frames):
        """From frame `first` of the program, `frames` frames, beside clear-and-present."""
        wait_for_frame(meter, first, process, 3600)
        own0, ref0 = read_meter(meter), read_meter(self.reference_meter)
        wait_for_frame(meter, first + frames, process, 3600)
        own1, ref1 = read_meter(meter), read_meter(self.reference_meter)
        self.record(program, scene, stretch_figures(own0, own1))
        self.record("clear-and-present", "beside " + program + " " + scene, stretch_figures(ref0, ref1))

    def start_up(self, program, meter, started):
        m = read_meter(meter)
        if m and len(m) == 6:
            self.record(program, "start-up", {"ms": (m[3] / 1e6 - started) * 1000.0})

    @staticmethod
    def stop(process):
        if process.poll() is None:
            process.kill()
        process.wait()

    def trooper_round(self, frames):
        home = os.path.join(self.work, "home")
        os.makedirs(home, exist_ok=True)
        meter = os.path.join(self.work, "trooper.meter")
        tt, started = self.launch([self.trooper, "-nosound", "-res", str(SCREEN[0]), str(SCREEN[1])], home, meter,
                                  {"HOME": home})
        try:
            wait_for_frame(meter, 1, tt, 60)
            self.start_up("torus-trooper", meter, started)
            self.measure("torus-trooper", "title", meter, tt, 120, frames)
            press(self.display, KEY_Z)  # the title's shot key starts a game
            now = read_meter(meter)[0]
            self.measure("torus-trooper", "play", meter, tt, now + 120, frames)
        finally:
            self.stop(tt)

    def game_root(self, build, stage):
        root = os.path.join(self.work, "game")
        shutil.rmtree(root, ignore_errors=True)
        os.mkdir(root)
        shutil.copy2(os.path.join(build, "game", "vortelan"), root)
        for name in ("qx.p", "mus"):
            src = os.path.join(build, "game", name)
            if os.path.exists(src):
                os.symlink(src, os.path.join(root, name))
        with open(os.path.join(root, "qx.cfg"), "wb") as f:
            f.write(settings_bytes(stage))
        return root

    def game_run(self, label, build, stage, frame, frames):
        """The title (stage None) or stage `stage` around its frame `frame`."""
        root = self.game_root(build, stage or 1)
        meter = os.path.join(self.work, "game.meter")
        vt, started = self.launch([os.path.join(root, "vortelan")], root, meter)
        try:
            wait_for_frame(meter, 1, vt, 60)
            self.start_up(label, meter, started)
            if stage is None:
                self.measure(label, "title", meter, vt, TITLE_READY_FRAME, frames)
                return
            wait_for_frame(meter, TITLE_READY_FRAME, vt, 120)
            press(self.display, KEY_DOWN)  # START -> STAGE
            time.sleep(0.3)
            for _ in range(stage - 1):
                press(self.display, KEY_RIGHT)
                time.sleep(0.3)
            press(self.display, KEY_Z)
            begun = read_meter(meter)[0] + 1
            self.measure(label, "stage %d" % stage, meter, vt, begun + max(0, frame - frames // 2), frames)
        finally:
            self.stop(vt)

    def run(self):
        frames = int(self.args.seconds * 60)
        wait_for_frame(self.reference_meter, 60, self.reference, 60)
        for round_number in range(1, self.args.rounds + 1):
            print("round %d of %d (load average %.1f)" % (round_number, self.args.rounds, os.getloadavg()[0]),
                  flush=True)
            if self.trooper:
                self.trooper_round(frames)
            for label, build in self.builds:
                self.game_run(label, build, None, None, frames)
            for stage, frame in self.moments:
                for label, build in self.builds:  # before and after side by side at each moment
                    self.game_run(label, build, stage, frame, frames)

    def close(self):
        self.stop(self.reference)
        self.server.terminate()
        self.server.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    def report(self):
        def cell(program, scene, key, fmt="%.2f"):
            runs = self.results.get((program, scene), [])
            value = median([r[key] for r in runs if key in r])
            return "-" if value is None else fmt % value

        rounds = self.args.rounds
        print()
        print("Medians of %d interleaved rounds, %d s stretches; Xvfb %dx%dx24, llvmpipe LP_NUM_THREADS=4, %d cores, "
              "load average %.1f at the end (the machine is shared: compare the lines of one run)" %
              (rounds, int(self.args.seconds), SCREEN[0], SCREEN[1], os.cpu_count(), os.getloadavg()[0]))
        print()
        print("| program | scene | CPU ms/frame | CPU ms/s | fps | frame interval sd ms | allocations/frame |")
        print("|---|---|---|---|---|---|---|")
        programs = [label for label, _ in self.builds] + (["torus-trooper"] if self.trooper else [])
        scenes = {}
        for (program, scene) in self.results:
            scenes.setdefault(program, []).append(scene)
        for program in programs + ["clear-and-present"]:
            for scene in sorted(set(scenes.get(program, [])), key=scene_order):
                if scene == "start-up" or (program == "clear-and-present" and not scene.startswith("beside")):
                    continue
                print("| %s | %s | %s | %s | %s | %s | %s |" % (
                    program, scene, cell(program, scene, "cpu_ms_per_frame"), cell(program, scene, "cpu_ms_per_s", "%.0f"),
                    cell(program, scene, "fps"), cell(program, scene, "sd_ms"),
                    cell(program, scene, "allocs_per_frame", "%.1f")))
        print()
        print("| program | start-up: exec to the first swap, ms |")
        print("|---|---|")
        for program in programs:
            print("| %s | %s |" % (program, cell(program, "start-up", "ms", "%.0f")))
        if self.trooper:
            print()
            print("| program | scene | CPU per second / torus-trooper's (title: its title; play: its play) |")
            print("|---|---|---|")
            for label, _ in self.builds:
                for scene in sorted(set(scenes.get(label, [])), key=scene_order):
                    if scene == "start-up":
                        continue
                    peer = "title" if scene == "title" else "play"
                    ours = median([r["cpu_ms_per_s"] for r in self.results.get((label, scene), [])])
                    theirs = median([r["cpu_ms_per_s"] for r in self.results.get(("torus-trooper", peer), [])])
                    if ours is not None and theirs:
                        print("| %s | %s | %.2f |" % (label, scene, ours / theirs))
        else:
            print()
            print("torus-trooper is not installed: no ratios (sudo apt-get install torus-trooper, for this "
                  "measurement only)")


def run_figures(args):
    builds = [("vortelan", os.path.abspath(args.build))]
    if args.before:
        builds = [("before", os.path.abspath(args.before)), ("after", os.path.abspath(args.build))]
    reference = os.path.join(builds[-1][1], "bench", "frame_cost_reference")
    meter_lib = os.path.join(builds[-1][1], "bench", "libframe_meter.so")
    for f in [reference, meter_lib] + [os.path.join(b, "game", "vortelan") for _, b in builds]:
        if not os.path.exists(f):
            fail(f + " is not built")
    if not shutil.which("Xvfb"):
        fail("Xvfb is needed")
    trooper = shutil.which("torus-trooper") or ("/usr/games/torus-trooper" if os.path.exists("/usr/games/torus-trooper") else None)
    if not trooper:
        print("torus-trooper is not installed: its title and play are skipped (install it for this measurement "
              "only: sudo apt-get install torus-trooper)")
    if args.stage and args.frame:
        moments = [(args.stage, args.frame)]
    else:
        bench = os.path.join(builds[-1][1], "bench", "bench_play_stages")
        if not os.access(bench, os.X_OK):
            fail(bench + " is not built (or name one moment with --stage and --frame)")
        out = subprocess.run([bench, "--busiest", "2"], check=True, capture_output=True, text=True).stdout
        moments = []
        for line in out.splitlines():
            f = line.split()
            if len(f) >= 4 and f[0] == "stage" and (not args.stages or int(f[1]) in args.stages):
                moments.append((int(f[1]), int(f[3])))
        print("busiest moments (nobody flying, the craft can be hit): " +
              ", ".join("stage %d frame %d" % m for m in moments), flush=True)
    run = Figures(args, builds, meter_lib, reference, trooper, moments)
    try:
        run.run()
        run.report()
    finally:
        run.close()
    return 0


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
    parser.add_argument("--figures", action="store_true",
                        help="every scene in interleaved rounds: torus-trooper's title and play, the game's title "
                        "and the busiest moment of each stage of act one (or --stage/--frame), clear-and-present "
                        "beside each; medians of CPU per frame and per second, fps, frame interval sd, "
                        "allocations per frame, start-up, the ratios")
    parser.add_argument("--rounds", type=int, default=3, help="with --figures: rounds (default 3)")
    parser.add_argument("--before", help="with --figures: a second build measured beside --build in every round")
    parser.add_argument("--stages", type=int, nargs="*", help="with --figures: only these stages")
    args = parser.parse_args()
    if args.figures:
        return run_figures(args)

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

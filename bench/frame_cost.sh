#!/bin/sh
# The fixed cost of a frame, side by side under one Xvfb with Mesa's software renderer:
#   frame_cost_engine     the engine's empty frame (the game's loop with nothing drawn)
#   frame_cost_reference  an SDL + OpenGL program that only clears and presents at 60 Hz
#   vortelan              the game itself on the build's data, at its title
#                         (CPU only: it counts no frames, so its figure assumes the 60 fps
#                         that its clock holds)
# The first two run at the same time on the same display and print their CPU time per frame
# (every thread of the process, from getrusage), their frame rate and the standard
# deviation of their frame intervals; the game runs after them, alone, and its CPU time
# comes from /proc.
#
# Usage: bench/frame_cost.sh [BUILD_DIR] [SECONDS] [SCREEN]
#   BUILD_DIR defaults to ./build, SECONDS to 10, SCREEN to 640x480 (the picture's own size:
#   drawn straight into the window); 1024x768 shows the scaled picture with bars.
set -eu
build=${1:-build}
seconds=${2:-10}
screen=${3:-640x480}
engine_bin="$build/bench/frame_cost_engine"
reference_bin="$build/bench/frame_cost_reference"
game_bin="$build/game/vortelan"
for f in "$engine_bin" "$reference_bin" "$game_bin"; do
  [ -x "$f" ] || { echo "frame_cost.sh: $f is not built" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "frame_cost.sh: Xvfb is needed" >&2; exit 1; }

work=$(mktemp -d)
fifo="$work/display"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r number <"$fifo"
game=
cleanup() {
  [ -n "$game" ] && kill -KILL "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
export DISPLAY=":$number" SDL_AUDIODRIVER=dummy
echo "Xvfb :$number ${screen}x24, $(nproc) cores, ${seconds} s each, side by side"

# Ticks of /proc/PID/stat (user + system, every thread).
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# The reference first: the engine's window, shown last, keeps the focus (a window of the
# engine without the focus holds its loop, as the game does in the background).
"$reference_bin" "$seconds" >"$work/reference.txt" 2>&1 &
reference=$!
sleep 0.5
"$engine_bin" "$seconds" >"$work/engine.txt" 2>&1 &
engine=$!
wait "$engine" || true
wait "$reference" || true

# Then the game alone on the same display (two windows of the engine would take the focus
# from each other, and a window without the focus holds its loop). It has started once it
# has written its settings; then one second of warm-up.
# Its data are the build's (the pack and the music beside the program, linked): on an empty
# root it would stop at the boot screen's error box, where SIGTERM only queues a quit event
# that the box never reads.
mkdir "$work/game"
cp "$game_bin" "$work/game/"
for data in qx.p mus; do
  [ -e "$build/game/$data" ] && ln -s "$(cd "$build/game" && pwd)/$data" "$work/game/$data"
done
(cd "$work/game" && exec ./vortelan >/dev/null 2>&1) &
game=$!
i=0
while [ ! -e "$work/game/qx.cfg" ] && [ $i -lt 200 ]; do sleep 0.1; i=$((i + 1)); done
if [ ! -e "$work/game/qx.cfg" ]; then
  kill -KILL "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=
  cat "$work/engine.txt" "$work/reference.txt"
  echo "frame_cost.sh: the game did not start in 20 s (is $build/game/qx.p built?)" >&2
  exit 1
fi
# The boot screen checks the data and the logo comes in: the title holds by frame 700.
sleep 12
hz=$(getconf CLK_TCK)
before=$(ticks "$game")
sleep "$seconds"
after=$(ticks "$game")
# SIGTERM asks it to quit; a game that does not go within 5 s (a box on screen) is killed.
kill "$game" 2>/dev/null || true
i=0
while kill -0 "$game" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
kill -KILL "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
game=
cat "$work/engine.txt" "$work/reference.txt"
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "game (vortelan): cpu_ms_per_frame %.3f (at 60 fps)\n", t * 1000.0 / hz / (s * 60) }'

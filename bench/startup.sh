#!/bin/bash
# Start-up time of the game: exec to the first swap, the median of several starts under an
# Xvfb of its own (Mesa's software renderer), with the steps in between.
#
# The game writes the steps of its start to the file VORTELAN_START_TRACE names, one line
# "<step> <wall clock in us>" each: main (entry of main), engine, files (data root and pack
# mounted), video (window and GL), audio, input, depth (the depth buffer made and set),
# pictures (the decoding thread has done the bank's pictures), bank (the fonts, pictures, sounds
# and qx.cfg), first-task (the boot screen made), swap1 (the first present: the window's
# first frame) and swap2 (the present of the first frame drawn, the boot screen). This
# script writes the line "exec" itself, from bash's EPOCHREALTIME, just before it execs the
# game, so every figure is time since exec, dynamic linking included.
#
# Each start runs in one data root (a copy of the game's directory, so qx.cfg exists after
# the warm-up start) and is ended with SIGTERM once swap2 is written. The audio device is
# the game's own choice unless SDL_AUDIODRIVER is set by the caller.
#
# Usage: bench/startup.sh [BUILD_DIR] [ROUNDS] [SCREEN]
#   BUILD_DIR defaults to ./build, ROUNDS to 9, SCREEN to 640x480.
#   With BASELINE=DIR (a directory holding another build's vortelan and qx.p, such as an
#   older build/game), the two programs start in turn, round after round, and both get a
#   table: figures of one run taken on a shared machine.
set -eu
build=${1:-build}
rounds=${2:-9}
screen=${3:-640x480}
game_dir="$build/game"
[ -x "$game_dir/vortelan" ] || { echo "startup.sh: $game_dir/vortelan is not built" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "startup.sh: Xvfb is needed" >&2; exit 1; }

work=$(mktemp -d)
fifo="$work/display"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r number <"$fifo"
game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
export DISPLAY=":$number"

# A data root of its own for each program: $1 the game's directory, $2 the root.
make_root() {
  mkdir "$2"
  cp -r "$1/vortelan" "$1/qx.p" "$2/"
  if [ -d "$1/mus" ]; then cp -r "$1/mus" "$2/"; fi
}
labels="this"
make_root "$game_dir" "$work/this"
if [ -n "${BASELINE:-}" ]; then
  [ -x "$BASELINE/vortelan" ] || { echo "startup.sh: $BASELINE/vortelan is not there" >&2; exit 1; }
  labels="baseline this"
  make_root "$BASELINE" "$work/baseline"
fi

# One start of the program in root $2; its trace (steps in ms since exec) goes to $1.
start_once() {
  local root="$2"
  local trace="$work/trace.txt"
  rm -f "$trace"
  (
    export VORTELAN_START_TRACE="$trace"
    printf 'exec %s\n' "${EPOCHREALTIME/./}" >"$trace"
    exec "$root/vortelan" >/dev/null 2>&1
  ) &
  game=$!
  local waited=0
  until grep -q '^swap2 ' "$trace" 2>/dev/null; do
    sleep 0.02
    waited=$((waited + 1))
    if [ "$waited" -gt 1000 ] || ! kill -0 "$game" 2>/dev/null; then
      echo "startup.sh: the game did not draw its first frame (see $root/vortelan.log)" >&2
      exit 1
    fi
  done
  kill -TERM "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=
  awk 'NR == 1 { t0 = $2 } { printf "%s %.1f\n", $1, ($2 - t0) / 1000 }' "$trace" >"$1"
}

echo "Xvfb :$number ${screen}x24, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $rounds starts after one warm-up"
for label in $labels; do start_once "$work/warmup.txt" "$work/$label"; done
for i in $(seq 1 "$rounds"); do
  for label in $labels; do start_once "$work/$label.round$i.txt" "$work/$label"; done
done

# The median of each step over the rounds, in the order the game writes them.
for label in $labels; do
echo "== $label"
awk '
  { if (!($1 in n)) order[++steps] = $1; v[$1, ++n[$1]] = $2 }
  END {
    printf "%-12s %10s %10s %10s\n", "step", "median ms", "min ms", "max ms"
    for (s = 1; s <= steps; ++s) {
      k = order[s]; m = n[k]
      for (i = 1; i <= m; ++i) a[i] = v[k, i]
      for (i = 2; i <= m; ++i) { x = a[i]; for (j = i - 1; j >= 1 && a[j] > x; --j) a[j + 1] = a[j]; a[j + 1] = x }
      med = (m % 2) ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
      printf "%-12s %10.1f %10.1f %10.1f\n", k, med, a[1], a[m]
    }
  }' "$work/$label".round*.txt
done

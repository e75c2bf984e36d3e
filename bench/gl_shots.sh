#!/bin/sh
# A fixed set of frames drawn by the OpenGL backend, for proving that a change to the draw
# paths leaves the picture as it was. Every run is deterministic, so two builds that draw
# the same give the same PNG files byte for byte.
#
#   title       the title screen as it stands (logo in, menu shown), and mid fade-in
#   stN-F       stage N at frame F with the autopilot flying, the craft invincible: the
#               busiest moment of each stage of act one (most actors alive besides the
#               ground objects), and stage 1 early with the ground full
#   gallery     the extra menu's gallery carousel (everything unlocked)
#   viewer      a wallpaper in the viewer, and dialog: its yes/no question over it
#
# Usage: bench/gl_shots.sh [BUILD_DIR] OUT_DIR          take the set into OUT_DIR
#        bench/gl_shots.sh --compare BEFORE AFTER       byte comparison of two sets
# Needs an X display (run under xvfb-run); runs at most four copies at a time.
set -eu

if [ "${1:-}" = "--compare" ]; then
  before=$2 after=$3 status=0
  for f in "$before"/*.png; do
    name=${f##*/}
    if [ ! -f "$after/$name" ]; then
      echo "missing  $name"; status=1
    elif cmp -s "$f" "$after/$name"; then
      echo "same     $name"
    else
      echo "DIFFERS  $name"; status=1
    fi
  done
  exit $status
fi

if [ $# -ge 2 ]; then build=$1 out=$2; else build=build out=$1; fi
game="$build/game"
headless="$game/vortelan-headless"
[ -x "$headless" ] || { echo "gl_shots.sh: $headless is not built" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# A root of its own for each run, reaching the data through links, with a qx.cfg of the
# defaults and every unlock bit set (the gallery and its pictures are open).
make_root() {
  root="$work/$1"
  mkdir -p "$root"
  for f in "$game"/*; do
    case ${f##*/} in qx.cfg|VORTELAN.lock|vortelan.log*|Wallpaper) ;; *) ln -s "$(cd "$(dirname "$f")" && pwd)/${f##*/}" "$root/" ;; esac
  done
  printf '\001\001\001\000\120\144\000\001\002\003\000\000\377\377\000\000\006' >"$root/qx.cfg"
  echo "$root"
}

run() {  # name, then the harness's arguments
  name=$1; shift
  root=$(make_root "$name")
  if ! "$headless" --root "$root" --render gl "$@" >"$work/$name.log" 2>&1; then
    echo "gl_shots.sh: run $name failed:" >&2; cat "$work/$name.log" >&2; return 1
  fi
}

# The gallery: down to GALLERY, in; then the first picture in the viewer and its question.
cat >"$work/gallery.txt" <<'EOF'
1 -
60 DOWN
61 -
100 VULCAN
101 -
260 VULCAN
261 -
400 START
401 -
EOF

pids=
spawn() { run "$@" & pids="$pids $!"; }
wait_all() { for p in $pids; do wait "$p" || exit 1; done; pids=; }

spawn title --start 3 --frames 400 --screenshot "40:$out/title-fade.png" --screenshot "400:$out/title.png"
spawn gallery --start 10 --frames 440 --input "$work/gallery.txt" --screenshot "240:$out/gallery.png" \
  --screenshot "380:$out/viewer.png" --screenshot "440:$out/dialog.png"
spawn st1 --start 4,1,0 --autopilot --invincible --frames 1440 --screenshot "600:$out/st1-0600.png" \
  --screenshot "1440:$out/st1-1440.png"
spawn st4 --start 4,4,0 --autopilot --invincible --frames 1380 --screenshot "1380:$out/st4-1380.png"
wait_all
spawn st3 --start 4,3,0 --autopilot --invincible --frames 2700 --screenshot "2700:$out/st3-2700.png"
spawn st5 --start 4,5,0 --autopilot --invincible --frames 4560 --screenshot "4560:$out/st5-4560.png"
spawn st2 --start 4,2,0 --autopilot --invincible --frames 5700 --screenshot "5700:$out/st2-5700.png"
spawn st6 --start 4,6,0 --autopilot --invincible --frames 5340 --screenshot "5340:$out/st6-5340.png"
wait_all
ls "$out"

#!/bin/sh
# Installs the build into a temporary DESTDIR under a prefix of its own, makes the tree
# read-only and runs the installed programs from there as a user whom permission bits stop
# (setpriv as nobody/nogroup when the test runs as root, as tests/settings does):
#   - the harness with an empty HOME runs, and its settings and log land in the XDG
#     fallbacks, with nothing new in the installed tree;
#   - without HOME or any XDG variable it still runs and says where it keeps its settings;
#   - a writable copy of the install (as the tree is to root) still writes nothing beside
#     its programs: its marker says it is installed;
#   - the game with its pack missing, or not a pack, shows the game's own message box, which
#     Return, keypad Enter, Escape, Space, SIGTERM and SIGINT each end with status 1 and
#     nothing left holding the lock.
#   read_only_install.sh BUILD_DIR APP_ID
set -u
build=$1
app_id=$2
here=$(cd "$(dirname "$0")" && pwd)
user=65534
group=65534

fail() {
  echo "FAIL: $*"
  exit 1
}

if [ "$(id -u)" -ne 0 ]; then
  as_user() { "$@"; }
else
  if ! command -v setpriv >/dev/null 2>&1; then
    echo "running as root without setpriv (util-linux): a read-only install cannot be tested"
    exit 77
  fi
  as_user() { setpriv --reuid="$user" --regid="$group" --clear-groups "$@"; }
  if ! as_user true; then
    echo "running as root, but setpriv cannot become uid $user here"
    exit 77
  fi
fi

work=$(mktemp -d /tmp/vt-install-XXXXXX) || exit 1
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 0755 "$work"
dest=$work/dest
prefix=$dest/opt/vortelan

DESTDIR=$dest cmake --install "$build" --prefix /opt/vortelan >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
(cd "$dest" && find . | sort)

for f in games/vortelan games/vortelan-headless lib/vortelan/vortelan lib/vortelan/vortelan-headless \
         lib/vortelan/qx.p share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/man/man6/vortelan.6.gz share/icons/hicolor/scalable/apps/vortelan.svg \
         share/icons/hicolor/16x16/apps/vortelan.png share/icons/hicolor/256x256/apps/vortelan.png \
         share/doc/vortelan/copyright lib/vortelan/vortelan.installed; do
  [ -e "$prefix/$f" ] || fail "the install has no $f"
done
[ "$(readlink "$prefix/games/vortelan")" = "../lib/vortelan/vortelan" ] || fail "games/vortelan is not a relative link"
for f in qx.cfg vortelan.log VORTELAN.lock; do
  [ ! -e "$prefix/lib/vortelan/$f" ] || fail "the install ships $f, which a run leaves behind"
done

# Each hicolor PNG is as large as its folder says (width and height from its IHDR chunk).
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/vortelan.png
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  set -- $(od -An -tu1 -j16 -N8 "$png")
  [ $(( $3 * 256 + $4 )) -eq "$size" ] && [ $(( $7 * 256 + $8 )) -eq "$size" ] ||
    fail "the ${size}x${size} icon is $(( $3 * 256 + $4 ))x$(( $7 * 256 + $8 ))"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/vortelan.svg" || fail "the scalable icon is no SVG"

# Two more copies: one without its pack, one whose pack is not a pack.
cp -a "$prefix" "$work/missing"
rm "$work/missing/lib/vortelan/qx.p"
cp -a "$prefix" "$work/damaged"
printf 'this is not a pack\n' >"$work/damaged/lib/vortelan/qx.p"

chmod -R a-w "$dest" "$work/missing" "$work/damaged"
listing_before=$(cd "$dest" && find . | sort)
home=$work/home
out=$work/out
mkdir "$home" "$out"
chmod 0777 "$home" "$out"

echo "-- the installed harness, an empty HOME, no XDG variables"
as_user env -i PATH=/usr/bin:/bin HOME="$home" "$prefix/games/vortelan-headless" --start 4,1,0 --frames 120 \
  --events "$out/events.txt" >"$out/stdout.txt" 2>"$out/stderr.txt"
status=$?
grep -v '^sound: cannot load' "$out/stderr.txt"
[ "$status" -eq 0 ] || fail "the installed harness ended with status $status"
grep -q '^0 settings write OK$' "$out/events.txt" || fail "the settings were not written"
grep -q "belongs to an installed copy; using $home/.config/vortelan/qx.cfg" "$out/stderr.txt" ||
  fail "the log does not name the fallback"
[ "$(wc -c <"$home/.config/vortelan/qx.cfg")" -eq 17 ] || fail "no 17-byte qx.cfg in $home/.config/vortelan"
[ -s "$home/.local/state/vortelan/vortelan.log" ] || fail "no log in $home/.local/state/vortelan"
grep -q '^120 quit$' "$out/events.txt" || fail "the run did not reach frame 120"
[ "$(cd "$dest" && find . | sort)" = "$listing_before" ] || fail "the run changed the installed tree"
echo "settings: $(cd "$home" && find . -type f | sort | tr '\n' ' ')"

echo "-- the same with XDG_CONFIG_HOME and XDG_STATE_HOME"
as_user env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$out/config" XDG_STATE_HOME="$out/state" \
  "$prefix/games/vortelan-headless" --frames 10 >/dev/null 2>&1 || fail "the run with XDG variables failed"
[ -f "$out/config/vortelan/qx.cfg" ] || fail "qx.cfg is not in XDG_CONFIG_HOME"
[ -f "$out/state/vortelan/vortelan.log" ] || fail "vortelan.log is not in XDG_STATE_HOME"

echo "-- no HOME and no XDG variables"
as_user env -i PATH=/usr/bin:/bin "$prefix/games/vortelan-headless" --frames 30 >/dev/null 2>"$out/nohome.txt"
status=$?
grep '^settings:' "$out/nohome.txt"
[ "$status" -eq 0 ] || fail "without HOME the harness ended with status $status"
grep -q "^settings: $prefix/lib/vortelan belongs to an installed copy and there is no home directory" "$out/nohome.txt" ||
  fail "without HOME the log does not say where the settings are kept"
[ "$(cd "$dest" && find . | sort)" = "$listing_before" ] || fail "the run without HOME changed the installed tree"

# A copy whose program directory could take files (as it can for root) still keeps its
# settings, log and lock in the XDG directories: its install marker says it is installed.
echo "-- a writable installed copy, run by its owner"
cp -a "$prefix" "$work/writable"
chmod -R u+w "$work/writable"
owner_home=$work/owner
mkdir "$owner_home"
env -i PATH=/usr/bin:/bin HOME="$owner_home" "$work/writable/games/vortelan-headless" --frames 10 \
  >/dev/null 2>"$out/writable.txt" || { cat "$out/writable.txt"; fail "the writable installed copy failed"; }
for f in qx.cfg vortelan.log VORTELAN.lock; do
  [ ! -e "$work/writable/lib/vortelan/$f" ] || fail "the writable installed copy wrote $f beside its programs"
done
[ -f "$owner_home/.config/vortelan/qx.cfg" ] || fail "the writable installed copy has no qx.cfg in ~/.config/vortelan"
[ -f "$owner_home/.config/vortelan/VORTELAN.lock" ] || fail "the writable installed copy has no lock in ~/.config/vortelan"
[ -s "$owner_home/.local/state/vortelan/vortelan.log" ] || fail "the writable installed copy has no log in ~/.local/state"

# The game itself, on a display of its own (tests/install/game_without_data.py).
# Every way of closing the box is tried on the copy without a pack; one on the other.
for copy in missing damaged; do
  echo "-- the game, pack $copy"
  ways=all
  [ "$copy" = missing ] || ways=return
  if [ "$(id -u)" -eq 0 ]; then
    python3 "$here/game_without_data.py" "$work/$copy/games/vortelan" "$home" "$ways" \
      setpriv --reuid="$user" --regid="$group" --clear-groups
  else
    python3 "$here/game_without_data.py" "$work/$copy/games/vortelan" "$home" "$ways"
  fi
  status=$?
  [ "$status" -ne 77 ] || exit 77
  [ "$status" -eq 0 ] || fail "the game with its pack $copy"
done
echo "the read-only install runs"

#!/bin/sh
# Runs the settings tests whose point is a permission bit (a write-protected qx.cfg, a
# read-only root) as a user whom permission bits stop: directly when the tests do not run
# as root, through setpriv as nobody/nogroup when they do (CI runs as root, where those
# tests skip). Fails when one of them skips or fails; exits 77 (a skip, with the reason)
# only when root cannot give up its rights here.
#   run_unprivileged.sh TEST_PROGRAM GTEST_FILTER
set -u
program=$1
filter=$2
# nobody and nogroup on Debian; numbers, so that no user database is needed.
user=65534
group=65534

if [ "$(id -u)" -ne 0 ]; then
  run() { "$program" "$@"; }
  where=$(pwd)
else
  if ! command -v setpriv >/dev/null 2>&1; then
    echo "running as root without setpriv (util-linux): the tests of permission bits cannot run unprivileged"
    exit 77
  fi
  drop() { setpriv --reuid="$user" --regid="$group" --clear-groups "$@"; }
  if ! drop true; then
    echo "running as root, but setpriv cannot become uid $user here: the tests of permission bits cannot run unprivileged"
    exit 77
  fi
  # A fresh directory that user may write, for the tests' temporary files and HOME.
  where=$(mktemp -d /tmp/vt-unprivileged-XXXXXX) || exit 1
  trap 'rm -rf "$where"' EXIT
  chmod 0777 "$where"
  # The build tree may not be open to that user: run a copy from the fresh directory then.
  if ! drop test -x "$program"; then
    cp "$program" "$where/" || exit 1
    program="$where/$(basename "$program")"
    chmod 0755 "$program"
  fi
  run() { HOME="$where" TMPDIR="$where" drop "$program" "$@"; }
fi

cd "$where" || exit 1
expected=$(run --gtest_filter="$filter" --gtest_list_tests | grep -c '^  ')
if [ "$expected" -eq 0 ]; then
  echo "no test matches $filter"
  exit 1
fi
output=$(run --gtest_filter="$filter" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne 0 ]; then
  exit 1
fi
if printf '%s\n' "$output" | grep -q '^\[  SKIPPED \]'; then
  echo "a test skipped although it ran unprivileged"
  exit 1
fi
if ! printf '%s\n' "$output" | grep -q "^\[  PASSED  \] $expected test"; then
  echo "expected $expected tests to pass"
  exit 1
fi

#!/bin/sh
# The validators of the desktop integration and the package, each a Debian package of its
# own (scripts/setup installs them); a missing one skips (77) with its name.
#   validate.sh desktop_file|appstream|manual_pages|lintian BUILD_DIR APP_ID
set -u
check=$1
build=$2
app_id=$3
desktop=$build/desktop

need() {
  command -v "$1" >/dev/null 2>&1 || { echo "$1 is not installed (package $2): not checked"; exit 77; }
}

case $check in
  desktop_file)
    need desktop-file-validate desktop-file-utils
    output=$(desktop-file-validate "$desktop/$app_id.desktop" 2>&1)
    status=$?
    echo "desktop-file-validate $app_id.desktop: status $status"
    printf '%s\n' "$output"
    # Its hints count too: a clean entry prints nothing.
    [ "$status" -eq 0 ] && [ -z "$output" ]
    ;;
  appstream)
    need appstreamcli appstream
    appstreamcli validate --no-net --pedantic "$desktop/$app_id.metainfo.xml"
    ;;
  manual_pages)
    need man man-db
    status=0
    for page in vortelan.6 vortelan-headless.6; do
      # man's groff warnings (-ww) go to stderr: a clean page gives none.
      warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$desktop/$page" 2>&1 >/dev/null)
      lines=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$desktop/$page" 2>/dev/null | wc -l)
      echo "man -l $page: $lines lines, warnings: ${warnings:-none}"
      if [ -n "$warnings" ] || [ "$lines" -lt 20 ]; then status=1; fi
    done
    exit $status
    ;;
  lintian)
    need lintian lintian
    need dpkg-shlibdeps dpkg-dev
    work=$(mktemp -d /tmp/vt-lintian-XXXXXX) || exit 1
    trap 'rm -rf "$work"' EXIT
    if ! cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
      cat "$work/cpack.log"
      exit 1
    fi
    deb=$(ls "$work"/*.deb)
    echo "package: $(basename "$deb")"
    dpkg-deb --field "$deb" Package Version Depends
    # Errors fail; warnings and notes are shown.
    lintian --fail-on error --display-info "$deb"
    ;;
  *)
    echo "unknown check $check"
    exit 2
    ;;
esac

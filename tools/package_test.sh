#!/usr/bin/env bash
# The Debian package on this machine: made by CPack, checked by lintian (no
# error), desktop-file-validate and appstreamcli; installed with dpkg -i;
# the installed program started under Xvfb as an unprivileged user until its
# menu shows (the main window, closed there, ends it with code 1) on the
# user's own copy of the sample; a school textbook installed and left; the
# package removed (the textbook stays) and purged, leaving /usr as it was.
#
#   tools/package_test.sh [BUILD_DIR]      (default build/, configured and built)
#
# Skipped, with the reason, when a tool is missing, when not root, or when an
# oqulyq package is installed already (it is not touched). Whatever fails on
# the way, the package this test installed is purged again at exit.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

skip() {
  echo "package test: skipped ($*)"
  exit 0
}
for tool in dpkg dpkg-deb lintian appstreamcli desktop-file-validate Xvfb setpriv python3; do
  command -v "$tool" >/dev/null 2>&1 || skip "no $tool"
done
[ "$(id -u)" -eq 0 ] || skip "installing needs root"
getent passwd nobody >/dev/null || skip "no user nobody to run the program as"
if dpkg-query -W -f='${Status}' oqulyq 2>/dev/null | grep -q "ok installed\|half\|unpacked"; then
  skip "an oqulyq package is installed on this machine already"
fi

work=$(mktemp -d /tmp/oqulyq-package.XXXXXX)
installed=0
xvfb_pid=""
program_pid=""
cleanup() {
  local code=$?
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  if [ "$installed" -eq 1 ]; then
    dpkg --purge oqulyq >/dev/null 2>&1 || echo "package test: could not purge oqulyq; run dpkg --purge oqulyq" >&2
  fi
  rm -rf "$work"
  [ "$code" -eq 0 ] || echo "package test: FAILED" >&2
  exit "$code"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "package test: $*" >&2
  exit 1
}

echo "package test: making the package"
rm -f "$build"/oqulyq_*.deb
cmake --build "$build" --target package >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$build"/oqulyq_*_"$(dpkg --print-architecture)".deb)

echo "package test: lintian, desktop-file-validate, appstreamcli"
lintian_code=0
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || lintian_code=$?
grep -v "running with root privileges" "$work/lintian.log" || true
[ "$lintian_code" -eq 0 ] || fail "lintian reports an error"
dpkg-deb -x "$deb" "$work/tree"
desktop-file-validate "$work"/tree/usr/share/applications/*.desktop
appstreamcli validate --no-net "$work"/tree/usr/share/metainfo/*.metainfo.xml >/dev/null ||
  { appstreamcli validate --no-net "$work"/tree/usr/share/metainfo/*.metainfo.xml; fail "appstream"; }

# /usr as it is before, to compare after the purge.
find /usr -xdev | sort >"$work/usr-before"

echo "package test: dpkg -i"
installed=1
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i failed"; }
dpkg -L oqulyq | sort >"$work/owned"
[ "$(/usr/bin/oqulyq --version)" = "oqulyq $(dpkg-query -W -f='${Version}' oqulyq)" ] || fail "oqulyq --version"
touch "$work/installed-stamp"

# The user, with a home of its own in the work folder.
home="$work/home"
mkdir -p "$home"
chown nobody: "$home"
chmod 0755 "$work"
as_user() {
  setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
    env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"
}

display=""
for n in $(seq 150 199); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    display=":$n"
    break
  fi
done
[ -n "$display" ] || fail "no free X display"
Xvfb "$display" -nolisten tcp -screen 0 1024x768x24 >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done

echo "package test: the installed program, as an unprivileged user, to its menu"
as_user DISPLAY="$display" QT_QPA_PLATFORM=xcb /usr/bin/oqulyq >"$work/program.log" 2>&1 &
program_pid=$!
# The main window shows on its menu page after the splash; closed there, the
# program ends at once with code 1.
as_user DISPLAY="$display" python3 tests/data/shell/x11_windows.py close "Зулпыта. Электронды окулык" 60 decorated ||
  { cat "$work/program.log"; fail "the main window did not show"; }
code=0
wait "$program_pid" || code=$?
program_pid=""
[ "$code" -eq 1 ] || { cat "$work/program.log"; fail "the program ended with $code, not 1 (closed on the menu page)"; }

own="$home/.local/share/oqulyq/textbook"
for part in font main teor test; do
  [ -d "$own/$part" ] || fail "the user's copy lacks $part"
done
cmp -s "$own/test/data.dat" /usr/share/oqulyq/textbook/test/data.dat || fail "the user's bank is not the sample's"
[ "$(stat -c '%U %a' "$own" "$own/test/data.dat" | tr '\n' ' ')" = "nobody 700 nobody 600 " ] ||
  fail "the user's copy is not private: $(stat -c '%n %U %a' "$own" "$own/test/data.dat")"
written=$(find /usr/lib/oqulyq /usr/share/oqulyq -newer "$work/installed-stamp")
[ -z "$written" ] || fail "written under /usr: $written"

echo "package test: oqulyq-textbook"
oqulyq-textbook install data school "Мектеп оқулығы" >/dev/null
[ -f /usr/share/oqulyq/textbooks/school/test/data.dat ] || fail "oqulyq-textbook install"
desktop-file-validate /usr/share/applications/org.oqulyq.Oqulyq.textbook-school.desktop
[ "$(oqulyq-textbook list)" = "school" ] || fail "oqulyq-textbook list"
oqulyq-textbook install "$work" other >/dev/null 2>&1 && fail "a folder without a textbook was installed"
oqulyq-textbook install data second >/dev/null
oqulyq-textbook remove second >/dev/null
[ ! -e /usr/share/oqulyq/textbooks/second ] && [ ! -e /usr/share/applications/org.oqulyq.Oqulyq.textbook-second.desktop ] ||
  fail "oqulyq-textbook remove"

echo "package test: dpkg -r, then dpkg --purge"
# Removed, the package's files go; the school textbook stays for a
# reinstall, its entry hidden by its TryExec until the purge takes it too.
dpkg -r oqulyq >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -r failed"; }
while read -r path; do
  [ -d "$path" ] || [ ! -e "$path" ] || fail "left after dpkg -r: $path"
done <"$work/owned"
[ ! -e /usr/lib/oqulyq ] && [ ! -e /usr/share/oqulyq/textbook ] || fail "the package's folders are left after dpkg -r"
[ -f /usr/share/oqulyq/textbooks/school/test/data.dat ] || fail "dpkg -r took the school textbook"
dpkg --purge oqulyq >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg --purge failed"; }
installed=0
[ -z "$(dpkg-query -L oqulyq 2>/dev/null)" ] || fail "dpkg -L oqulyq still lists files"
find /usr -xdev | sort >"$work/usr-after"
if ! diff "$work/usr-before" "$work/usr-after" >"$work/usr-diff"; then
  cat "$work/usr-diff" >&2
  fail "/usr differs after the purge"
fi
echo "package test: passed"

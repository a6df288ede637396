#!/usr/bin/env bash
# scripts/run without a display: it says so on the standard error stream and
# exits with 1 before it installs or builds anything. Stand-ins for the
# package and build tools, first on PATH, record any call.
set -u
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"; [ -z "${lock:-}" ] || rm -f "$lock"' EXIT
mkdir "$work/bin"
for tool in apt-get dpkg-query cmake sudo; do
  printf '#!/bin/sh\necho %s >>"%s/called"\nexit 0\n' "$tool" "$work" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done

# A display number that no server started on a number can take while the
# checks run: its lock file /tmp/.X<n>-lock, written whole and then linked
# into place as the servers write theirs, names this script, and such a
# server refuses a number whose lock names a live process. A server that
# picks its own number (-displayfd) takes no lock: it takes the lowest number
# whose sockets are free, so it reaches this one only when every number below
# is in use. Holding the socket too, as the end-to-end test does, is no way
# here: scripts/run would take the bound socket for a server that answers.
free="" lock=""
if whole="$(mktemp /tmp/.voltara-lock.XXXXXX)"; then
  printf '%10d\n' "$$" >"$whole"
  for n in $(seq 90 190); do
    ln "$whole" "/tmp/.X$n-lock" 2>/dev/null || continue
    if [ ! -e "/tmp/.X11-unix/X$n" ] && ! grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null; then
      free=":$n" lock="/tmp/.X$n-lock"; break
    fi
    rm -f "/tmp/.X$n-lock"
  done
  rm -f "$whole"
fi

failed=0
check() {  # check WHAT PATTERN [VARIABLE=VALUE...]
  local what="$1" pattern="$2" code bad=0
  shift 2
  rm -f "$work/called"
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/bin:$PATH" "$@" \
     "$root/scripts/run" >"$work/out" 2>"$work/err")
  code=$?
  if [ "$code" -ne 1 ]; then echo "FAIL $what: exit code $code, not 1"; bad=1; fi
  if ! grep -Eq "$pattern" "$work/err"; then
    echo "FAIL $what: [$(cat "$work/err")] does not match [$pattern]"; bad=1
  fi
  if [ -e "$work/called" ]; then
    echo "FAIL $what: it ran $(tr '\n' ' ' <"$work/called")before it stopped"; bad=1
  fi
  if [ "$bad" -eq 0 ]; then echo "ok $what"; else failed=1; fi
}

check "with DISPLAY unset" "^No display: DISPLAY is not set"
check "with only WAYLAND_DISPLAY set" "^No display: DISPLAY is not set" WAYLAND_DISPLAY=wayland-0
if [ -n "$free" ]; then
  check "with nothing at DISPLAY=$free" "^No display: no X server answers at DISPLAY=$free," DISPLAY="$free"
else
  echo "FAIL no free display number"; failed=1
fi
exit "$failed"

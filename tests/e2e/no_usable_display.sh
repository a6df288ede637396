#!/usr/bin/env bash
# With no display, nothing at DISPLAY or an 8-bit screen the program refuses
# to start in one line with exit code 1.
#
#   no_usable_display.sh PROGRAM

# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# Holds a display number that no X server can take while the script uses it,
# and sets HELD_DISPLAY to it (":n"); finding a free number and using it later
# would leave it to any server started in between. It is held the ways the
# servers hold theirs:
# - its lock file /tmp/.X<n>-lock, written whole and then linked into place as
#   the servers write theirs, names this script: a server started on that
#   number refuses it while the process named lives;
# - a child binds its abstract socket @/tmp/.X11-unix/X<n>, without listening
#   (a client is refused at once), until the script ends: a server that picks
#   its own number (-displayfd) takes no lock, and passes over a number whose
#   socket is bound.
# A number already locked, bound or with a socket file is passed over. A lock
# left by a killed run names a dead process, and the servers remove it.
HELD_DISPLAY=""
HELD_LOCK=""
HOLDER_PID=""
hold_display() {
  local n tmp
  command -v perl >/dev/null 2>&1 || return 1
  tmp="$(mktemp /tmp/.voltara-lock.XXXXXX)" || return 1
  printf '%10d\n' "$$" >"$tmp"
  for n in $(seq 90 190); do
    ln "$tmp" "/tmp/.X$n-lock" 2>/dev/null || continue
    HELD_LOCK="/tmp/.X$n-lock"
    : >"$WORK/held"
    perl -MSocket -e '
      socket(my $s, AF_UNIX, SOCK_STREAM, 0) or exit 1;
      bind($s, pack_sockaddr_un("\0/tmp/.X11-unix/X$ARGV[0]")) or exit 1;
      $| = 1; print "held\n";
      my $parent = getppid();
      sleep 1 while getppid() == $parent;' "$n" >"$WORK/held" 2>/dev/null &
    HOLDER_PID=$!
    poll 10 holder_settled
    if grep -qx held "$WORK/held" && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      HELD_DISPLAY=":$n"
      rm -f "$tmp"
      return 0
    fi
    release_display
  done
  rm -f "$tmp"
  return 1
}
holder_settled() { [ -s "$WORK/held" ] || ! kill -0 "$HOLDER_PID" 2>/dev/null; }

release_display() {
  stop "$HOLDER_PID"
  [ -z "$HELD_LOCK" ] || rm -f "$HELD_LOCK"
  HOLDER_PID="" HELD_LOCK="" HELD_DISPLAY=""
}

no_usable_display() {
  local how="start voltara from a desktop session, or set DISPLAY to a running X server"
  refuses_to_start "with DISPLAY unset" "^voltara: no display: DISPLAY is not set; $how\$"
  refuses_to_start "with DISPLAY unset on the xcb platform" \
    "^voltara: no display: DISPLAY is not set; $how\$" QT_QPA_PLATFORM=xcb
  if hold_display; then
    refuses_to_start "with nothing at DISPLAY=$HELD_DISPLAY" \
      "^voltara: no display: the X display \"$HELD_DISPLAY\" does not answer; $how\$" \
      DISPLAY="$HELD_DISPLAY"
    release_display
  else
    fail "no display number could be held for the run with nothing at DISPLAY"
  fi

  start_display 800 600 8
  refuses_to_start "on an 8-bit screen" \
    "^voltara: the screen shows 8-bit colour and voltara needs at least 16-bit" DISPLAY="$DISPLAY"
  stop_display
}

echo "--- no usable display"
no_usable_display
finish

#!/usr/bin/env bash
# On X whatever Qt platform the environment names; without a display it
# refuses to start in one line with exit code 1.
#
#   other_qt_platforms.sh PROGRAM

# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# The TCP ports that the process listens on (IPv4 and IPv6), one a line.
listening_ports() {  # listening_ports PID
  local inodes inode address
  inodes="$(find "/proc/$1/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null |
    sed 's/^socket:\[\(.*\)\]$/\1/')"
  for inode in $inodes; do
    # Fields: number, local address:port, remote, state (0A listens), ... inode.
    address="$(awk -v inode="$inode" '$4 == "0A" && $10 == inode { print $2 }' \
      /proc/net/tcp /proc/net/tcp6 2>/dev/null)"
    [ -n "$address" ] && echo "$((16#${address##*:}))"
  done
  return 0
}

# Whatever Qt platform the environment names, the program runs on X: its main
# window on the X display, Qt never asked for another platform, no network
# port open; Qt's own choice on a Wayland desktop too. Without a display it
# refuses to start in its one line.
other_qt_platforms() {
  local d="$WORK/platforms" platform what
  start_display "$SCREEN_W" "$WORK_H"
  for platform in wayland eglfs vnc "wayland;xcb"; do
    what="with QT_QPA_PLATFORM=$platform"
    start_program_with "$d" "" QT_QPA_PLATFORM="$platform" || fail "no main window on X $what"
    if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then
      check_eq "the TCP ports that the program listens on $what" "" "$(listening_ports "$APP_PID")"
    fi
    end_run "$what"
    if grep -q "platform plugin" "$WORK/run.log"; then
      fail "Qt tried another platform than xcb $what: [$(cat "$WORK/run.log")]"
    fi
  done
  what="with QT_QPA_PLATFORM unset on a Wayland desktop"
  start_program_with "$d" "" -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-0 ||
    fail "no main window on X $what"
  end_run "$what"
  grep -q "platform plugin" "$WORK/run.log" && fail "Qt tried another platform than xcb $what"
  stop_display

  local how="start voltara from a desktop session, or set DISPLAY to a running X server"
  refuses_to_start "with DISPLAY unset on the wayland platform" \
    "^voltara: no display: DISPLAY is not set; $how\$" QT_QPA_PLATFORM=wayland
  refuses_to_start "with only WAYLAND_DISPLAY set" \
    "^voltara: no display: DISPLAY is not set; $how\$" WAYLAND_DISPLAY=wayland-0
}

SCREEN_W=1021
WORK_H=765

echo "--- a Qt platform other than X in the environment"
other_qt_platforms
finish

#!/usr/bin/env bash
# What the tests of Engineer's Voltara as a user meets it share: the built
# program on a real X display (Xvfb, the xcb platform), driven only through the
# mouse and the keyboard with xdotool. Each test is a small script that sources
# this file with the program's path as its first argument:
#
#   source "$(dirname "$0")/lib.sh"
#   ...the test's runs...
#   finish
#
# It gives the test its own work folder (removed at the end, with every
# process the test started) and its own displays: each Xvfb picks a free
# display number itself, so that tests may run at the same time. The checks
# count what passes and what fails; finish prints the program's output when a
# check failed and ends the test with its verdict.
# Exit code 77 when Xvfb or xdotool is missing (the test is skipped), and from
# left_out when a tool that the whole test needs is missing.
# shellcheck disable=SC2034 # the tests that source it use its settings
set -u

PROGRAM="${1:?usage: $(basename "$0") PROGRAM}"
SKIP=77

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit "$SKIP"
  fi
done
[ -x "$PROGRAM" ] || { echo "error: no program at $PROGRAM" >&2; exit 2; }

WORK="$(mktemp -d)"
XVFB_PID=""
WM_PID=""
APP_PID=""
PASSED=0
FAILED=0

stop() {  # stop PID: ends one process that this script started
  local pid="$1"
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  local i
  for i in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}

cleanup() {
  stop "$APP_PID"
  stop "$WM_PID"
  stop "$XVFB_PID"
  APP_PID="" WM_PID="" XVFB_PID=""
  [ -z "${HELD_LOCK:-}" ] || { stop "$HOLDER_PID"; rm -f "$HELD_LOCK"; }
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# ---------------------------------------------------------------- checks

pass() { PASSED=$((PASSED + 1)); echo "ok:   $*"; }
fail() { FAILED=$((FAILED + 1)); echo "FAIL: $*"; }

check_eq() {  # check_eq WHAT EXPECTED ACTUAL
  if [ "$2" == "$3" ]; then pass "$1"; else fail "$1: expected [$2], got [$3]"; fi
}

# Runs a command until it succeeds, for at most SECONDS.
poll() {  # poll SECONDS COMMAND...
  local deadline=$((SECONDS + $1))
  shift
  while true; do
    "$@" && return 0
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}

# ---------------------------------------------------------------- the display

# Starts Xvfb on a free display of the given screen size and colour depth (24
# unless given; it picks the number itself), and waits until it answers.
start_display() {  # start_display WIDTH HEIGHT [DEPTH]
  local fdfile="$WORK/display.$1x$2"
  : >"$fdfile"
  Xvfb -displayfd 3 -screen 0 "$1x$2x${3:-24}" -nolisten tcp -noreset 3>"$fdfile" \
    >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  if ! poll 15 test -s "$fdfile"; then
    echo "error: Xvfb did not start"; cat "$WORK/xvfb.log"; exit 1
  fi
  DISPLAY=":$(head -n1 "$fdfile")"
  export DISPLAY
  poll 10 xdotool getdisplaygeometry >/dev/null 2>&1 || { echo "error: no display"; exit 1; }
  echo "display $DISPLAY, screen $1x$2"
}

stop_display() {
  stop "$APP_PID"; APP_PID=""
  stop "$WM_PID"; WM_PID=""
  stop "$XVFB_PID"; XVFB_PID=""
}

# ---------------------------------------------------------------- windows

WITH_WM=0
SCREEN_W=0
WORK_H=0

# The visible top-level window whose title starts with the text (xdotool
# regular expression); prints its id.
visible_window() {  # visible_window TITLE_PREFIX
  local id
  id="$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -n1)"
  [ -n "$id" ] && echo "$id"
}

wait_window() {  # wait_window TITLE_PREFIX: prints the id, or fails
  local id=""
  local deadline=$((SECONDS + 10))
  while [ -z "$id" ]; do
    id="$(visible_window "$1")"
    [ -n "$id" ] && break
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "no window [$1] appeared" >&2
      return 1
    fi
    sleep 0.05
  done
  echo "$id"
}

# A pop-up menu is an untitled window of the program besides the main window.
menu_is_open() {
  xdotool search --onlyvisible --classname '^voltara$' 2>/dev/null | grep -vqx "$MAIN"
}

is_visible() { xdotool search --onlyvisible --name "." 2>/dev/null | grep -qx "$1"; }
is_gone() { ! is_visible "$1"; }
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]; }

# The window's outer rectangle "x y width height": without a window manager
# its own; under one, with the frame that the manager puts round it.
outer_rect() {  # outer_rect ID
  local x y w h
  if [ "$WITH_WM" -eq 0 ]; then
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
    return
  fi
  x="$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')"
  y="$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')"
  w="$(xwininfo -id "$1" | sed -n 's/^ *Width: *//p')"
  h="$(xwininfo -id "$1" | sed -n 's/^ *Height: *//p')"
  local left right top bottom
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,/ /g')
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# Checks the title exactly, the outer size and the centred place (a window
# that does not fit keeps its top left corner on the screen).
check_window() {  # check_window ID TITLE WIDTH HEIGHT
  check_eq "title of [$2]" "$2" "$(xdotool getwindowname "$1")"
  local x=$(((SCREEN_W - $3) / 2)) y=$(((WORK_H - $4) / 2))
  [ "$x" -lt 0 ] && x=0
  [ "$y" -lt 0 ] && y=0
  check_eq "[$2] outer rectangle, centred" "$x $y $3 $4" "$(outer_rect "$1")"
}

# ---------------------------------------------------------------- input

click_at() {  # click_at ID COLUMN ROW: a left click in the client area
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

key() { xdotool key "$@"; }
type_text() { xdotool type --delay 15 "$1"; }

# Replaces what the decimals spinner's edit field shows: a click into it,
# Ctrl+A and the digits.
type_decimals() {  # type_decimals ID SPINNER_COLUMN DIGITS
  click_at "$1" $(($2 + 25)) 57
  key ctrl+a
  type_text "$3"
}

# ---------------------------------------------------------------- the program

MAIN=""
MAIN_TITLE="Engineer's Voltara"

# Under AddressSanitizer's strict string checks the X keyboard library
# (libxkbcommon-x11) is reported for a strndup within its own buffer when the
# xcb platform starts: the checks stay, without the strict ones.
ASAN_FOR_PROGRAM="${ASAN_OPTIONS:-}"
[ -n "$ASAN_FOR_PROGRAM" ] && ASAN_FOR_PROGRAM="$ASAN_FOR_PROGRAM:strict_string_checks=0"

# A private runtime folder, as a desktop session gives, so that Qt has nothing
# to say about a missing one.
RUNTIME="$WORK/runtime"
mkdir -m 0700 "$RUNTIME"

# A background job of a script starts with SIGINT ignored; the program gets
# it as from a terminal.
start_program() {  # start_program DIR
  mkdir -p "$1"
  stop "$APP_PID"
  (cd "$1" && exec env --default-signal=INT -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb \
     XDG_RUNTIME_DIR="$RUNTIME" ASAN_OPTIONS="$ASAN_FOR_PROGRAM" \
     "$PROGRAM" >>"$WORK/program.log" 2>&1) &
  APP_PID=$!
  MAIN="$(wait_window "$MAIN_TITLE")" || { fail "the main window did not appear"; return 1; }
  poll 10 has_focus "$MAIN" || fail "the main window did not get the focus"
  check_window "$MAIN" "$MAIN_TITLE" 600 300
}

# Opens a pop-up of the menu bar with a click on its first title and the Right
# arrow, then picks an item with the Down arrow and Enter.
#   POPUP: 0 Passives, 1 LC Applications, 2 Actives, 3 Help, 4 eXit
#   ITEM:  1 for the first item of the pop-up, and so on (separators skipped)
choose_menu_item() {  # choose_menu_item POPUP ITEM
  local popup="$1" item="$2" i
  poll 10 has_focus "$MAIN" || { fail "the main window is not active"; return 1; }
  local tries=0
  while true; do
    click_at "$MAIN" 20 10
    poll 3 menu_is_open && break
    tries=$((tries + 1))
    [ "$tries" -lt 3 ] || { fail "the menu did not open"; return 1; }
  done
  for ((i = 0; i < popup; i++)); do key Right; done
  # A pop-up opened by the click has no item chosen; one reached with Right
  # starts on its first item.
  local downs=$item
  [ "$popup" -gt 0 ] && downs=$((item - 1))
  for ((i = 0; i < downs; i++)); do key Down; done
  key Return
}

FORM=""

# Opens a form from the menu and checks its window: the main window hides,
# the form is shown centred with its title and size, and it is active.
open_form() {  # open_form POPUP ITEM TITLE WIDTH HEIGHT
  FORM=""
  choose_menu_item "$1" "$2" || return 1
  FORM="$(wait_window "${3% }")" || { fail "form [$3] did not open"; return 1; }
  poll 10 is_gone "$MAIN" && pass "the main window hides while [$3] is open" \
    || fail "the main window stays visible while [$3] is open"
  poll 10 has_focus "$FORM" || fail "[$3] did not get the focus"
  check_window "$FORM" "$3" "$4" "$5"
}

# Leaves the form with Alt+X (or another key) and checks that the main window
# comes back, in its old place and active.
leave_form() {  # leave_form TITLE [KEY]
  [ -n "$FORM" ] || return 1
  key "${2:-alt+x}"
  poll 10 is_gone "$FORM" || { fail "[$1] did not close"; return 1; }
  if poll 10 is_visible "$MAIN"; then pass "the main window comes back after [$1]"; else
    fail "the main window did not come back after [$1]"; return 1
  fi
  poll 10 has_focus "$MAIN" || fail "the main window is not active after [$1]"
  check_window "$MAIN" "$MAIN_TITLE" 600 300
  FORM=""
}

file_is() { [ -f "$1" ] && [ "$(od -An -c "$1")" == "$(printf '%s' "$2" | od -An -c)" ]; }

# Saves with Alt+S and waits for the file to hold exactly the bytes.
save_and_expect() {  # save_and_expect FILE BYTES
  key alt+s
  if poll 10 file_is "$1" "$2"; then
    pass "$(basename "$1") holds the ${#2}-byte record"
  else
    fail "$(basename "$1"): expected [$2] (${#2} bytes), got [$(cat "$1" 2>/dev/null)]"
  fi
}

# Waits at most 10 s for the program to end by itself and checks its exit
# code; one that goes on is stopped.
check_end() {  # check_end WHAT EXPECTED_CODE
  local i code=""
  for i in $(seq 200); do
    if ! kill -0 "$APP_PID" 2>/dev/null; then
      wait "$APP_PID"; code=$?
      break
    fi
    sleep 0.05
  done
  if [ -z "$code" ]; then
    fail "$1 did not end the program"
    stop "$APP_PID"; APP_PID=""
    return 1
  fi
  APP_PID=""
  check_eq "the program's exit code after $1" "$2" "$code"
}

# Ends the program from the eXit pop-up's "Close Voltara"; it must stop by
# itself with exit code 0.
close_program() {
  choose_menu_item 4 1 || return 1
  check_end "Close Voltara" 0
}

repeat() {  # repeat N TEXT: the text N times
  local i out=""
  for ((i = 0; i < $1; i++)); do out+="$2"; done
  printf '%s' "$out"
}

DEC2="         2,"
DEC3="         3,"
DEC4="         4,"

# ---------------------------------------------------------------- under a window manager

# openbox and the X11 utilities that the checks of frames read them with.
have_window_manager() {
  command -v openbox >/dev/null 2>&1 && command -v xprop >/dev/null 2>&1 &&
    command -v xwininfo >/dev/null 2>&1
}

start_window_manager() {
  openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
  WM_PID=$!
  # openbox is ready once it has put up its supporting window.
  poll 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' \
    || { fail "openbox did not start"; return 1; }
}

# ---------------------------------------------------------------- without a window manager

# Closes a window as a window manager's close box does, with a WM_DELETE_WINDOW
# message; without a window manager nothing else can. It returns once the
# server has handled the message. Built here from a few lines of C against
# libxcb; CLOSER stays empty when that cannot be done.
CLOSER=""
build_closer() {
  command -v cc >/dev/null 2>&1 || return 1
  cc -x c -o "$WORK/close_window" - -lxcb >"$WORK/closer.log" 2>&1 <<'EOF_C' || return 1
#include <stdlib.h>
#include <string.h>
#include <xcb/xcb.h>

static xcb_atom_t atom(xcb_connection_t *c, const char *name) {
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), NULL);
    xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return a;
}

int main(int argc, char **argv) {
    if (argc != 2) return 2;
    xcb_connection_t *c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) return 1;
    xcb_client_message_event_t e;
    memset(&e, 0, sizeof e);
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = (xcb_window_t)strtoul(argv[1], NULL, 0);
    e.type = atom(c, "WM_PROTOCOLS");
    e.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    e.data.data32[1] = XCB_CURRENT_TIME;
    /* The server may drop what a client sent just before it disconnected:
       the checked request waits until the server has handled the message. */
    xcb_generic_error_t *error = xcb_request_check(
        c, xcb_send_event_checked(c, 0, e.window, XCB_EVENT_MASK_NO_EVENT, (const char *)&e));
    const int code = error ? 1 : 0;
    free(error);
    xcb_disconnect(c);
    return code;
}
EOF_C
  CLOSER="$WORK/close_window"
}

# The window that has the focus once it is another one than the given one.
focus_moved_from() {  # focus_moved_from ID: prints the new focus, or fails
  local deadline=$((SECONDS + 10)) now
  while true; do
    now="$(xdotool getwindowfocus 2>/dev/null)"
    if [ -n "$now" ] && [ "$now" != "$1" ]; then echo "$now"; return 0; fi
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}

# Presses Return on the message box BOX (its OK button): the box goes and
# the form is active again.
dismiss_box() {  # dismiss_box BOX WHAT
  key Return
  poll 10 is_gone "$1" || fail "$2 did not close with Return"
  poll 10 has_focus "$FORM" || fail "the form is not active after $2"
}

# ---------------------------------------------------------------- runs in another environment

# Starts the program as start_program does, with the standard descriptors in
# the list closed and the environment then changed by env's arguments
# (VARIABLE=VALUE, -u VARIABLE), and waits for its main window. Its output
# goes to run.log, kept for the checks of the run.
start_program_with() {  # start_program_with DIR "CLOSED DESCRIPTORS" [ENV_ARGUMENT...]
  local d="$1" closed="$2"
  shift 2
  mkdir -p "$d"
  stop "$APP_PID"
  (
    cd "$d" || exit 2
    exec >"$WORK/run.log" 2>&1
    for fd in $closed; do eval "exec $fd>&-"; done
    exec env --default-signal=INT -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb \
      XDG_RUNTIME_DIR="$RUNTIME" ASAN_OPTIONS="$ASAN_FOR_PROGRAM" env "$@" "$PROGRAM"
  ) &
  APP_PID=$!
  MAIN="$(wait_window "$MAIN_TITLE")" || return 1
  check_window "$MAIN" "$MAIN_TITLE" 600 300
}

# Ends the program of a run with SIGTERM, which must end it with exit code 0,
# and keeps the run's output with the program's.
end_run() {  # end_run WHAT
  if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then
    kill -s TERM "$APP_PID"
    check_end "SIGTERM $1" 0
  else
    fail "the program $1 ended by itself"
    wait "$APP_PID" 2>/dev/null
    APP_PID=""
  fi
  cat "$WORK/run.log" >>"$WORK/program.log"
}

# The program started where it cannot show its windows: one line on the
# standard error stream that matches the pattern, and exit code 1 (not an
# abort by a signal, so no core either). One that starts after all is ended
# after 20 s.
refuses_to_start() {  # refuses_to_start WHAT PATTERN [VARIABLE=VALUE...]
  local what="$1" pattern="$2" code
  shift 2
  (cd "$WORK" && exec timeout -k 5 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
     XDG_RUNTIME_DIR="$RUNTIME" ASAN_OPTIONS="$ASAN_FOR_PROGRAM" "$@" \
     "$PROGRAM" >"$WORK/refusal.out" 2>"$WORK/refusal.err")
  code=$?
  check_eq "exit code $what" 1 "$code"
  check_eq "lines on the standard error stream $what" 1 "$(wc -l <"$WORK/refusal.err")"
  if grep -Eq "$pattern" "$WORK/refusal.err"; then pass "the line $what says why"; else
    fail "$what: [$(cat "$WORK/refusal.err")] does not match [$pattern]"
  fi
  cat "$WORK/refusal.err" >>"$WORK/program.log"
}

# ---------------------------------------------------------------- the verdict

# Ends a test whose every run needs a tool that is missing: it is skipped.
left_out() {  # left_out WHY
  echo "--- $1"
  exit "$SKIP"
}

# Ends the test: the program's output when a check failed, the counts, and
# exit code 0 only when no check failed.
finish() {
  if [ "$FAILED" -gt 0 ] && [ -s "$WORK/program.log" ]; then
    echo "--- the program's output"; cat "$WORK/program.log"
  fi
  echo "e2e: $PASSED passed, $FAILED failed"
  [ "$FAILED" -eq 0 ] && exit 0
  exit 1
}

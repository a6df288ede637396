#!/usr/bin/env bash
# Engineer's Voltara as a user meets it: the built program on a real X display
# (Xvfb, the xcb platform), driven only through the mouse and the keyboard with
# xdotool. Every form is opened from the menu bar, filled in through the arrow
# keys, typing, the decimals spinner, check boxes and buttons at their places,
# saved with Alt+S and left with Alt+X; the saved files are compared byte for
# byte, and the titles, sizes and places of the windows are checked. A long X
# selection pasted with a middle click and with Ctrl+Shift+Insert leaves its
# first 255 characters in a box. Its life outside the windows too: a termination signal ends it with exit code 0
# whatever is open, and with no display, nothing at DISPLAY or an 8-bit screen
# it refuses to start in one line with exit code 1. It starts with standard
# descriptors closed, and on X whatever Qt platform the environment names.
#
#   real_display.sh PROGRAM
#
# First without a window manager (a window's outer size is then its client
# size), then, when openbox and the X11 utilities are installed, under openbox
# for the frames, the help windows and the close boxes. Then on a screen lower
# than a form, without and with openbox: the places of windows that do not
# fit, the plain message box's empty title, Return and Enter on push buttons,
# and the focus after a help window. Last, when setxkbmap is installed, the
# Alt hot keys on other keyboard layouts (us,ru; ru and gr, without Latin
# letters; us,us(dvorak)).
# Exit code 77 when Xvfb or xdotool is missing (the test is skipped).
set -u

PROGRAM="${1:?usage: real_display.sh PROGRAM}"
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

# ---------------------------------------------------------------- without a window manager

# Every form from the menu: typed values, the spinner, check boxes and buttons,
# the record saved byte for byte, and the main window back after each.
every_form() {
  local d="$1"

  open_form 0 1 "Resistor Form " 630 450 && {
    key Down; type_text 4K7
    click_at "$FORM" 170 59                       # Calculate
    click_at "$FORM" 170 104                      # the series column's Clear
    save_and_expect "$d/Resistors.txt" "$(repeat 13 ,)0R00,$DEC2"
    key Up; type_text 4K7                         # the stepper is still on field 1
    click_at "$FORM" 170 59
    save_and_expect "$d/Resistors.txt" "4K70$(repeat 12 ,)4K70,0R00,$DEC2"
    leave_form "Resistor Form "
  }

  open_form 0 2 "Capacitor Form " 630 450 && {
    type_decimals "$FORM" 440 3                   # typed into Spn_2
    key Down; type_text 10n
    click_at "$FORM" 170 59
    save_and_expect "$d/Capacitors.txt" "10n000$(repeat 12 ,)10n000,0p000,$DEC3"
    leave_form "Capacitor Form "
  }

  open_form 0 3 "Inductor Form " 630 450 && {
    click_at "$FORM" 497 50                       # the spinner's up arrow, twice
    click_at "$FORM" 497 50
    key Down; type_text 10m
    click_at "$FORM" 170 59
    save_and_expect "$d/Inductors.txt" "10m0000$(repeat 12 ,)10m0000,0H0000,$DEC4"
    leave_form "Inductor Form "
  }

  open_form 0 4 "Ohms Law Form" 660 450 && {
    key Down; type_text 12                        # field 1: V1
    key Down; type_text 2m                        # field 2: I1
    click_at "$FORM" 150 59
    save_and_expect "$d/OhmsLaw.txt" \
      "12V00,$(repeat 5 0V00,)2m00,$(repeat 5 0A00,)6K00,$(repeat 5 0R00,)$DEC2"
    leave_form "Ohms Law Form"
  }

  open_form 1 1 "Tuned Circuit Form " 640 450 && {
    key Down; type_text 1u                        # L1
    key Down; type_text 1n                        # C1
    click_at "$FORM" 330 59
    save_and_expect "$d/TunedCircuits.txt" \
      "1u00,$(repeat 5 0H00,)1n00,$(repeat 5 0p00,)5M03,$(repeat 5 0m00,)$DEC2"
    leave_form "Tuned Circuit Form "
  }

  open_form 1 2 "Reactance Circuit Form " 650 450 && {
    click_at "$FORM" 278 99                       # untick Reactances
    click_at "$FORM" 478 99                       # tick Frequencies
    key Down; type_text 1m                        # L1
    key Down; key Down; type_text 1K              # F1
    click_at "$FORM" 155 59
    save_and_expect "$d/Reactances.txt" \
      "1m00,0H00,0H00,0p00,0p00,0p00,6R28,$(repeat 5 0R00,)1K00,$(repeat 5 0m00,)$DEC2"
    leave_form "Reactance Circuit Form "
  }

  open_form 2 1 "Bias Form " 640 500 && {
    key Down; type_text 12                        # Vcc
    key Down; type_text 1m                        # Ic
    key Down; type_text 100                       # Hfe
    click_at "$FORM" 70 154                       # Calculate
    save_and_expect "$d/BipolarBias.txt" "95K0,27K8,1K8,5K1,6V9,1m01,10u0,12V0,12V0,1m0,100.0,10.0,1V8,"
    leave_form "Bias Form "
  }
}

# A second run of the program loads what the first saved: new decimals or a
# new gain, Calculate and Alt+S give records that only the loaded texts make.
load_what_was_saved() {
  local d="$1"

  open_form 0 1 "Resistor Form " 630 450 && {
    key alt+l
    type_decimals "$FORM" 440 3
    click_at "$FORM" 170 59
    save_and_expect "$d/Resistors.txt" "4K700$(repeat 12 ,)4K700,0R000,$DEC3"
    leave_form "Resistor Form "
  }

  open_form 0 4 "Ohms Law Form" 660 450 && {
    key alt+l
    type_decimals "$FORM" 445 3
    click_at "$FORM" 150 59
    save_and_expect "$d/OhmsLaw.txt" \
      "12V000,$(repeat 5 0V000,)2m000,$(repeat 5 0A000,)6K000,$(repeat 5 0R000,)$DEC3"
    leave_form "Ohms Law Form"
  }

  open_form 2 1 "Bias Form " 640 500 && {
    key alt+l
    key Down; key Down; key Down; type_text 50    # the gain, its loaded text selected
    click_at "$FORM" 70 154
    save_and_expect "$d/BipolarBias.txt" "47K5,13K9,1K8,5K1,6V9,1m02,20u0,12V0,12V0,1m0,50.0,10.0,1V8,"
    leave_form "Bias Form "
  }
}

# ---------------------------------------------------------------- pasting the X selection

# Holds the X selection (PRIMARY) with the text on its standard input and
# hands it out as UTF8_STRING or STRING until another client takes it or it is
# stopped; prints "owned" once it holds it. Built here from a few lines of C
# against Xlib; SELECTION_OWNER stays empty when that cannot be done.
SELECTION_OWNER=""
build_selection_owner() {
  command -v cc >/dev/null 2>&1 || return 1
  cc -x c -o "$WORK/own_selection" - -lX11 >"$WORK/selection_owner.log" 2>&1 <<'EOF_C' || return 1
#include <stdio.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

int main(void) {
    static char text[1 << 20];
    const size_t length = fread(text, 1, sizeof text, stdin);
    Display *d = XOpenDisplay(NULL);
    if (d == NULL) return 1;
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom targets = XInternAtom(d, "TARGETS", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    XSetSelectionOwner(d, XA_PRIMARY, w, CurrentTime);
    if (XGetSelectionOwner(d, XA_PRIMARY) != w) return 1;
    printf("owned\n");
    fflush(stdout);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == SelectionClear) return 0;
        if (e.type != SelectionRequest) continue;
        const XSelectionRequestEvent *r = &e.xselectionrequest;
        XSelectionEvent reply = {.type = SelectionNotify, .display = d, .requestor = r->requestor,
                                 .selection = r->selection, .target = r->target,
                                 .property = None, .time = r->time};
        const Atom property = r->property != None ? r->property : r->target;
        if (r->target == targets) {
            Atom offered[] = {targets, utf8, XA_STRING};
            XChangeProperty(d, r->requestor, property, XA_ATOM, 32, PropModeReplace,
                            (unsigned char *)offered, 3);
            reply.property = property;
        } else if (r->target == utf8 || r->target == XA_STRING) {
            XChangeProperty(d, r->requestor, property, r->target, 8, PropModeReplace,
                            (unsigned char *)text, (int)length);
            reply.property = property;
        }
        XSendEvent(d, r->requestor, False, NoEventMask, (XEvent *)&reply);
        XFlush(d);
    }
}
EOF_C
  SELECTION_OWNER="$WORK/own_selection"
}

# Another program holds an X selection of 100000 characters; a middle click
# released over the resistor form's field 1 pastes it there, Ctrl+Shift+Insert
# into field 2. Each box keeps the first 255.
x_selection_pastes() {  # x_selection_pastes DIR
  local d="$1" owner_pid
  open_form 0 1 "Resistor Form " 630 450 || return 1
  # Field 1 gets the focus before the selection is taken: a key that a box
  # handles makes its own selection the X selection.
  key Down
  head -c 100000 /dev/zero | tr '\0' 7 >"$WORK/selection.txt"
  "$SELECTION_OWNER" <"$WORK/selection.txt" >"$WORK/selection_owner.out" 2>&1 &
  owner_pid=$!
  if poll 10 grep -q owned "$WORK/selection_owner.out"; then
    xdotool mousemove --window "$FORM" 180 147 click 2  # over field 1
    key Down; key ctrl+shift+Insert                     # into field 2
    save_and_expect "$d/Resistors.txt" "$(repeat 255 7),$(repeat 255 7),$(repeat 12 ,)$DEC2"
  else
    fail "the X selection could not be taken"
  fi
  stop "$owner_pid"
  leave_form "Resistor Form "
}

# ---------------------------------------------------------------- under a window manager

start_window_manager() {
  openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
  WM_PID=$!
  # openbox is ready once it has put up its supporting window.
  poll 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' \
    || { fail "openbox did not start"; return 1; }
}

# Each form and its help window: the outer size includes the frame, the help
# window is centred on the form's screen (its height limited to the work area),
# Alt+F4 closes it through its close box and gives the form back, and the form's
# own close box ends it as e&Xit does.
frames_and_help_windows() {
  local popup item title width height help hw hh
  while IFS='|' read -r popup item title width height help hw hh; do
    open_form "$popup" "$item" "$title" "$width" "$height" || continue
    key alt+h
    local h
    if h="$(wait_window "$help\$")"; then
      poll 10 has_focus "$h" || fail "[$help] did not get the focus"
      [ "$hh" -gt "$WORK_H" ] && hh=$WORK_H
      check_window "$h" "$help" "$hw" "$hh"
      key alt+F4
      poll 10 is_gone "$h" && pass "[$help] closes with its close box" || fail "[$help] did not close"
      poll 10 has_focus "$FORM" && pass "[$title] is active again after its help" \
        || fail "[$title] did not get the focus back after its help"
    else
      fail "Alt+H on [$title] did not open [$help]"
    fi
    leave_form "$title" alt+F4
  done <<'EOF'
0|1|Resistor Form |630|450|Help - Resistors|620|450
0|2|Capacitor Form |630|450|Help - Capacitors|600|380
0|3|Inductor Form |630|450|Help - Inductors|600|390
0|4|Ohms Law Form|660|450|Help - Ohms Law|610|410
1|1|Tuned Circuit Form |640|450|Help - Tuned Circuits|650|480
1|2|Reactance Circuit Form |650|450|Help - Reactance|670|550
2|1|Bias Form |640|500|Help - Bipolar Bias|670|630
EOF

  # The program help window, from the Help pop-up.
  choose_menu_item 3 1 && {
    local h
    if h="$(wait_window "Help - Voltara\$")"; then
      check_window "$h" "Help - Voltara" 600 450
      key alt+F4
      poll 10 is_gone "$h" && pass "[Help - Voltara] closes with its close box" \
        || fail "[Help - Voltara] did not close"
      poll 10 has_focus "$MAIN" || fail "the main window is not active after its help"
    else
      fail "Voltara Help did not open its window"
    fi
  }
}

# ---------------------------------------------------------------- titles, keys and focus on a small screen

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

# A text property of a window as "[value]" ("[]" when it is empty), or
# nothing when the window does not have it.
name_property() {  # name_property ID PROPERTY
  xprop -id "$1" -notype "$2" 2>/dev/null | sed -n 's/^[^=]*= *\(.*\)$/[\1]/p'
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

# The report's plain message box has an empty title bar: both names a window
# manager may show are empty (and, under one, the name it shows as well).
plain_box_has_no_title() {
  key alt+r
  local box
  if ! box="$(focus_moved_from "$FORM")"; then fail "Alt+R showed no message box"; return 1; fi
  local names="WM_NAME _NET_WM_NAME" name
  [ "$WITH_WM" -eq 1 ] && names="$names _NET_WM_VISIBLE_NAME"
  for name in $names; do
    check_eq "the plain message box's $name" "[]" "$(name_property "$box" "$name")"
  done
  dismiss_box "$box" "the plain message box"
}

# On an 800 by 400 screen: the resistor form (630 by 450) and its help window
# keep their top left corner on the screen; Return and the keypad's Enter press
# the focused push button; the plain box's title bar is empty; and after its
# help window is closed the form is active, with its hot keys, typing and
# clicks live, also when the input focus was put on the form meanwhile.
small_screen_keys_and_focus() {
  local d="$1"
  open_form 0 1 "Resistor Form " 630 450 || return 1

  plain_box_has_no_title

  key Down; type_text 4K7                         # field 1
  key shift+Tab shift+Tab shift+Tab               # back to Calculate
  key Return
  save_and_expect "$d/Resistors.txt" "4K70$(repeat 12 ,)4K70,0R00,$DEC2"
  key Tab                                         # the series column's Clear
  key KP_Enter
  save_and_expect "$d/Resistors.txt" "$(repeat 13 ,)0R00,$DEC2"

  # The help window closes with its close box (Alt+F4) under a window
  # manager; without one only a close message can close it.
  local h
  if [ "$WITH_WM" -eq 1 ] || [ -n "$CLOSER" ]; then
    key alt+h
    if h="$(wait_window "Help - Resistors\$")"; then
      poll 10 has_focus "$h" || fail "[Help - Resistors] did not get the focus"
      local hh=450
      [ "$hh" -gt "$WORK_H" ] && hh=$WORK_H
      check_window "$h" "Help - Resistors" 620 "$hh"
      # Without a window manager the input focus can be put on the form while
      # its help window is up (a window manager keeps it on the help window).
      if [ "$WITH_WM" -eq 0 ]; then
        xdotool windowfocus "$FORM"
        poll 10 has_focus "$FORM" || fail "the focus could not be put on the form under its help window"
      fi
      if [ "$WITH_WM" -eq 1 ]; then key alt+F4; else
        "$CLOSER" "$h" || fail "the close message to [Help - Resistors] was refused"
      fi
      poll 10 is_gone "$h" || fail "[Help - Resistors] did not close"
      poll 10 has_focus "$FORM" && pass "the form has the focus after its help window" \
        || fail "the form did not get the focus back after its help window"
      key Down; type_text 1K                      # the stepper goes on to field 2
      click_at "$FORM" 170 59                     # Calculate
      save_and_expect "$d/Resistors.txt" ",1K00$(repeat 11 ,)1K00,0R00,$DEC2"
    else
      fail "Alt+H did not open [Help - Resistors]"
    fi
  fi
  leave_form "Resistor Form "                     # Alt+X
}

# ---------------------------------------------------------------- the program's life

# A termination signal ends the program as closing the main window does, with
# exit code 0 and nothing saved, whatever window is open at the time.
signals_end_the_program() {
  local d="$WORK/signals"
  start_program "$d" && { kill -s TERM "$APP_PID"; check_end "SIGTERM with the main window" 0; }

  start_program "$d" && open_form 0 1 "Resistor Form " 630 450 && {
    key Down; type_text 4K7
    kill -s HUP "$APP_PID"; check_end "SIGHUP with a form open" 0
  }

  start_program "$d" && choose_menu_item 3 2 && {    # About: an information box
    if wait_window "Information\$" >/dev/null; then
      kill -s INT "$APP_PID"; check_end "SIGINT with a message box up" 0
    else
      fail "About did not show its box"
    fi
  }

  start_program "$d" && open_form 0 4 "Ohms Law Form" 660 450 && {
    key alt+h
    if wait_window "Help - Ohms Law\$" >/dev/null; then
      kill -s TERM "$APP_PID"; check_end "SIGTERM with a help window open" 0
    else
      fail "Alt+H did not open the Ohm's law help"
    fi
  }
  stop "$APP_PID"; APP_PID=""
  check_eq "files written in the working folder before the signals" "" "$(ls -A "$d")"
}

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

# Started with standard descriptors closed (as some launchers and scripts
# start programs), with a runtime folder and without one (Qt then writes a
# warning on the standard error stream at start-up): the main window appears,
# each closed descriptor is open on /dev/null, and SIGTERM ends the program.
closed_standard_descriptors() {
  local d="$WORK/descriptors" closed runtime fd
  start_display "$SCREEN_W" "$WORK_H"
  for runtime in "" "-u XDG_RUNTIME_DIR TMPDIR=$WORK"; do
    for closed in "0" "1" "2" "0 1" "1 2" "0 2" "0 1 2"; do
      local what="with descriptors [$closed] closed${runtime:+ and no XDG_RUNTIME_DIR}"
      # shellcheck disable=SC2086 # the runtime settings are separate words
      if start_program_with "$d" "$closed" $runtime; then
        for fd in $closed; do
          check_eq "descriptor $fd $what" /dev/null "$(readlink "/proc/$APP_PID/fd/$fd")"
        done
      else
        fail "no main window $what"
      fi
      end_run "$what"
    done
  done
  stop_display
}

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

# ---------------------------------------------------------------- keyboard layouts

# Locks the keyboard in a group (0 the first) and prints the group then
# locked, as a layout switch of the desktop does; with no group given it only
# prints. Built here from a few lines of C against Xlib's XKB; GROUP_LOCKER
# stays empty when that cannot be done.
GROUP_LOCKER=""
build_group_locker() {
  command -v cc >/dev/null 2>&1 || return 1
  cc -x c -o "$WORK/lock_group" - -lX11 >"$WORK/group_locker.log" 2>&1 <<'EOF_C' || return 1
#include <stdio.h>
#include <stdlib.h>
#include <X11/XKBlib.h>

int main(int argc, char **argv) {
    Display *d = XOpenDisplay(NULL);
    if (d == NULL) return 1;
    if (argc > 1) XkbLockGroup(d, XkbUseCoreKbd, (unsigned)atoi(argv[1]));
    XSync(d, False);
    XkbStateRec state;
    if (XkbGetState(d, XkbUseCoreKbd, &state) != Success) return 1;
    printf("%d\n", state.locked_group);
    XCloseDisplay(d);
    return 0;
}
EOF_C
  GROUP_LOCKER="$WORK/lock_group"
}

# Removes the file, presses the key and waits for the file to hold exactly
# the bytes.
key_saves() {  # key_saves WHAT KEY FILE BYTES
  rm -f "$3"
  key "$2"
  if poll 10 file_is "$3" "$4"; then pass "$1"; else
    fail "$1: $(basename "$3") expected [$4] (${#4} bytes), got [$(cat "$3" 2>/dev/null)]"
  fi
}

# With the layout us,ru the Alt hot keys name the physical keys: in the
# Russian group the keys of S, L, R, H and X, which give Cyrillic letters
# there, save, load, report, help and leave as in the Latin group, and Alt with
# a key that is no hot key types nothing in either group.
#
# Keys are given to xdotool by the keysym that the active group puts on them
# (Cyrillic_yeru for the key of S): for a keysym of another group xdotool
# would switch to that group for the press, and for a bare keycode to the
# first one.
keys_on_a_two_group_layout() {
  local d="$1" f="$1/Resistors.txt"
  local record="4K7$(repeat 14 ,)$DEC2"
  setxkbmap -layout us,ru || { fail "setxkbmap could not set the layout us,ru"; return 1; }
  start_program "$d" || return 1
  open_form 0 1 "Resistor Form " 630 450 || return 1

  # The Latin group.
  key Down; type_text 4K7
  key alt+c alt+k alt+1 alt+period alt+shift+k
  key_saves "Alt+C, Alt+K, Alt+1, Alt+. and Alt+Shift+K type nothing; Alt+S saves" \
    alt+s "$f" "$record"

  # The Russian group, on the keyboard's own state as a layout switch leaves it.
  if [ -n "$GROUP_LOCKER" ]; then
    check_eq "the keyboard's locked group after the switch to Russian" 1 "$("$GROUP_LOCKER" 1)"
  fi
  # A letter typed now is Cyrillic: in the next field it makes the save
  # refuse the record (a character outside Latin-1) in a message box.
  key Down; key Cyrillic_yeru
  rm -f "$f"
  key alt+Cyrillic_yeru
  local box
  if box="$(focus_moved_from "$FORM")"; then
    pass "a letter typed in the Russian group is Cyrillic: the save refuses it"
    dismiss_box "$box" "the refusal's message box"
  else
    fail "Alt+S in the Russian group showed no refusal for a Cyrillic letter in the box"
  fi
  [ -e "$f" ] && fail "the refused save wrote $(basename "$f")"
  key BackSpace                                   # the Cyrillic letter goes

  key alt+Cyrillic_el alt+Cyrillic_es             # Alt+K, Alt+C: no hot keys
  key_saves "in the Russian group Alt+K and Alt+C type nothing; Alt+S saves" \
    alt+Cyrillic_yeru "$f" "$record"
  key Up; key 2 2                                 # field 1 now "22"
  key alt+Cyrillic_de                             # Alt+L
  key_saves "in the Russian group Alt+L loads the record back" alt+Cyrillic_yeru "$f" "$record"

  key alt+Cyrillic_ka                             # Alt+R: the report's box
  if box="$(focus_moved_from "$FORM")"; then
    pass "Alt+R in the Russian group shows the report"
    dismiss_box "$box" "the report's box"
  else
    fail "Alt+R in the Russian group showed no report"
  fi
  # Alt+H: the help window, closed with a close message (CLOSER, from the
  # run on the small screen) as no window manager runs here.
  if [ -n "$CLOSER" ]; then
    key alt+Cyrillic_er
    local h
    if h="$(wait_window "Help - Resistors\$")"; then
      pass "Alt+H in the Russian group opens the help window"
      "$CLOSER" "$h" || fail "the close message to [Help - Resistors] was refused"
      poll 10 is_gone "$h" || fail "[Help - Resistors] did not close"
      poll 10 has_focus "$FORM" || fail "the form did not get the focus back after its help window"
    else
      fail "Alt+H in the Russian group did not open the help window"
    fi
  fi
  if [ -n "$GROUP_LOCKER" ]; then
    check_eq "the keyboard's locked group before Alt+X" 1 "$("$GROUP_LOCKER")"
  fi
  leave_form "Resistor Form " alt+Cyrillic_che    # Alt+X
  check_eq "Resistors.txt after the keys of the Russian group" \
    "$record" "$(cat "$f" 2>/dev/null)"
}

# With a layout of one group that has no Latin letters (ru, gr) the Alt hot
# keys go by the places of the keys: the keys of S, L and X save, load and
# leave the resistor form, and Alt with a key that is no hot key types
# nothing, on a letter's place or not.
keys_on_a_layout_without_latin_letters() {  # DIR LAYOUT S L X OTHER_KEYSYMS
  local d="$1" layout="$2" s="$3" l="$4" x="$5" others="$6" f="$1/Resistors.txt"
  local record="4700$(repeat 14 ,)$DEC2" other alt_others=""
  setxkbmap -layout "$layout" || { fail "setxkbmap could not set the layout $layout"; return 1; }
  start_program "$d" || return 1
  open_form 0 1 "Resistor Form " 630 450 || return 1

  key Down; type_text 4700                        # digits: the layout has them
  for other in $others; do alt_others+="alt+$other "; done
  # shellcheck disable=SC2086 # one key a word
  key $alt_others
  key_saves "on $layout Alt with $others types nothing; Alt with $s (the key of S) saves" \
    "alt+$s" "$f" "$record"
  key Up; key 2 2                                 # field 1 now "22"
  key "alt+$l"
  key_saves "on $layout Alt with $l (the key of L) loads the record back" "alt+$s" "$f" "$record"
  leave_form "Resistor Form " "alt+$x"
  check_eq "Resistors.txt after the keys of $layout" "$record" "$(cat "$f" 2>/dev/null)"
}

# With the layout us,us(dvorak) and the first group active, the active group
# decides: Alt with the key of ; (keycode 47), which is s in the Dvorak group,
# neither saves nor types, and Alt+S on the key of S saves. The keys go to
# xdotool by keycode, which it presses in the first group.
keys_on_a_second_latin_group() {
  local d="$1" f="$1/Resistors.txt"
  local record="4K7$(repeat 14 ,)$DEC2"
  setxkbmap -layout us,us -variant ,dvorak ||
    { fail "setxkbmap could not set the layout us,us(dvorak)"; return 1; }
  start_program "$d" || return 1
  open_form 0 1 "Resistor Form " 630 450 || return 1
  if [ -n "$GROUP_LOCKER" ]; then
    check_eq "the keyboard's locked group on us,us(dvorak)" 0 "$("$GROUP_LOCKER")"
  fi

  key Down; type_text 4K7
  rm -f "$f"
  key alt+47
  # The report's box shows once the key before it has been handled.
  key alt+27                                      # Alt+R
  local box
  if box="$(focus_moved_from "$FORM")"; then
    dismiss_box "$box" "the report's box"
    if [ -e "$f" ]; then fail "Alt with the key of ; saved the record"; else
      pass "Alt with the key of ; (s in the Dvorak group) saves nothing in the us group"
    fi
  else
    fail "Alt+R on us,us(dvorak) showed no report"
  fi
  key_saves "Alt with the key of S saves in the us group, nothing typed before it" \
    alt+39 "$f" "$record"
  if [ -n "$GROUP_LOCKER" ]; then
    check_eq "the keyboard's locked group after the keys" 0 "$("$GROUP_LOCKER")"
  fi
  leave_form "Resistor Form " alt+53              # Alt+X
}

# ---------------------------------------------------------------- the runs

# An odd screen size, so that the centring's truncation shows.
SCREEN_W=1021
WORK_H=765
start_display "$SCREEN_W" "$WORK_H"

echo "--- every form, without a window manager"
start_program "$WORK/a" && { every_form "$WORK/a"; close_program; }
stop "$APP_PID"; APP_PID=""
echo "--- a second run loads what the first saved"
start_program "$WORK/a" && { load_what_was_saved "$WORK/a"; close_program; }
echo "--- pasting the X selection"
if build_selection_owner; then
  start_program "$WORK/p" && { x_selection_pastes "$WORK/p"; close_program; }
else
  echo "--- no C compiler with Xlib: pasting the X selection is left out"
fi
echo "--- termination signals"
signals_end_the_program
stop_display

echo "--- no usable display"
no_usable_display
echo "--- standard descriptors closed at start"
closed_standard_descriptors
echo "--- a Qt platform other than X in the environment"
other_qt_platforms

if command -v openbox >/dev/null 2>&1 && command -v xprop >/dev/null 2>&1 &&
   command -v xwininfo >/dev/null 2>&1; then
  echo "--- under openbox: frames, help windows and close boxes"
  # Lower than the bias help window, which is then limited to the work area.
  SCREEN_W=1024
  WORK_H=600
  start_display "$SCREEN_W" "$WORK_H"
  if start_window_manager; then
    WITH_WM=1
    start_program "$WORK/b" && { frames_and_help_windows; close_program; }
  fi
  stop_display
else
  echo "--- openbox, xprop or xwininfo not installed: the run under a window manager is left out"
fi

echo "--- an 800 by 400 screen: titles, keys and focus, without a window manager"
build_closer || echo "--- no C compiler with libxcb: closing a help window without a window manager is left out"
SCREEN_W=800
WORK_H=400
WITH_WM=0
start_display "$SCREEN_W" "$WORK_H"
start_program "$WORK/c" && { small_screen_keys_and_focus "$WORK/c"; close_program; }
stop_display

if command -v openbox >/dev/null 2>&1 && command -v xprop >/dev/null 2>&1 &&
   command -v xwininfo >/dev/null 2>&1; then
  echo "--- an 800 by 400 screen under openbox: titles, keys and focus"
  start_display "$SCREEN_W" "$WORK_H"
  if start_window_manager; then
    WITH_WM=1
    start_program "$WORK/d" && { small_screen_keys_and_focus "$WORK/d"; close_program; }
  fi
  stop_display
fi

if command -v setxkbmap >/dev/null 2>&1; then
  echo "--- a two-group layout (us,ru): the Alt keys in the Russian group"
  build_group_locker || echo "--- no C compiler with Xlib: the group is the one xdotool gives each key"
  SCREEN_W=1021
  WORK_H=765
  WITH_WM=0
  start_display "$SCREEN_W" "$WORK_H"
  keys_on_a_two_group_layout "$WORK/e" && close_program
  stop_display
  echo "--- layouts without Latin letters (ru, gr): the Alt keys by the keys' places"
  start_display "$SCREEN_W" "$WORK_H"
  keys_on_a_layout_without_latin_letters "$WORK/f" ru Cyrillic_yeru Cyrillic_de Cyrillic_che \
    "Cyrillic_el Cyrillic_es Cyrillic_zhe Cyrillic_ha 1 period" && close_program
  stop_display
  start_display "$SCREEN_W" "$WORK_H"
  keys_on_a_layout_without_latin_letters "$WORK/g" gr Greek_sigma Greek_lamda Greek_chi \
    "Greek_kappa Greek_psi semicolon 1" && close_program
  stop_display
  echo "--- a second Latin group (us,us(dvorak)): the first group decides"
  start_display "$SCREEN_W" "$WORK_H"
  keys_on_a_second_latin_group "$WORK/h" && close_program
  stop_display
else
  echo "--- setxkbmap not installed: the runs on other layouts are left out"
fi

if [ "$FAILED" -gt 0 ] && [ -s "$WORK/program.log" ]; then
  echo "--- the program's output"; cat "$WORK/program.log"
fi
echo "e2e: $PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]

#!/usr/bin/env bash
# A long X selection pasted with a middle click and with Ctrl+Shift+Insert
# leaves its first 255 characters in a box. Skipped without a C compiler with
# Xlib, which builds the selection's owner.
#
#   x_selection_paste.sh PROGRAM

# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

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

build_selection_owner || left_out "no C compiler with Xlib: pasting the X selection is left out"
SCREEN_W=1021
WORK_H=765
start_display "$SCREEN_W" "$WORK_H"

echo "--- pasting the X selection"
start_program "$WORK/p" && { x_selection_pastes "$WORK/p"; close_program; }
stop_display
finish

#!/usr/bin/env bash
# On a screen lower than a form, without a window manager or under openbox: the
# places of windows that do not fit, the plain message box's empty title,
# Return and Enter on push buttons, and the focus after a help window. The run
# under openbox is skipped when openbox, xprop or xwininfo is not installed.
#
#   small_screen.sh PROGRAM [openbox]

# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# A text property of a window as "[value]" ("[]" when it is empty), or
# nothing when the window does not have it.
name_property() {  # name_property ID PROPERTY
  xprop -id "$1" -notype "$2" 2>/dev/null | sed -n 's/^[^=]*= *\(.*\)$/[\1]/p'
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

SCREEN_W=800
WORK_H=400
if [ "${2:-}" == openbox ]; then
  have_window_manager ||
    left_out "openbox, xprop or xwininfo not installed: the run under a window manager is left out"
  echo "--- an 800 by 400 screen under openbox: titles, keys and focus"
  start_display "$SCREEN_W" "$WORK_H"
  if start_window_manager; then
    WITH_WM=1
    start_program "$WORK/d" && { small_screen_keys_and_focus "$WORK/d"; close_program; }
  fi
  stop_display
else
  echo "--- an 800 by 400 screen: titles, keys and focus, without a window manager"
  build_closer || echo "--- no C compiler with libxcb: closing a help window without a window manager is left out"
  WITH_WM=0
  start_display "$SCREEN_W" "$WORK_H"
  start_program "$WORK/c" && { small_screen_keys_and_focus "$WORK/c"; close_program; }
  stop_display
fi
finish

#!/usr/bin/env bash
# Under openbox: the frames of the forms, their help windows and the close
# boxes. Skipped when openbox, xprop or xwininfo is not installed.
#
#   frames_and_help_windows.sh PROGRAM

# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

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

have_window_manager ||
  left_out "openbox, xprop or xwininfo not installed: the run under a window manager is left out"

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
finish

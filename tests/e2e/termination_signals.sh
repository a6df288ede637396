#!/usr/bin/env bash
# A termination signal ends the program with exit code 0 whatever is open.
#
#   termination_signals.sh PROGRAM

# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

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

SCREEN_W=1021
WORK_H=765
start_display "$SCREEN_W" "$WORK_H"

echo "--- termination signals"
signals_end_the_program
stop_display
finish

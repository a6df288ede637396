#!/usr/bin/env bash
# Every form opened from the menu bar of the main window, without a window
# manager (a window's outer size is then its client size): filled in through
# the arrow keys, typing, the decimals spinner, check boxes and buttons at their
# places, saved with Alt+S and left with Alt+X; the saved files are compared
# byte for byte, and the titles, sizes and places of the windows are checked.
# Then a second run loads what the first saved.
#
#   every_form.sh PROGRAM

# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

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

# An odd screen size, so that the centring's truncation shows.
SCREEN_W=1021
WORK_H=765
start_display "$SCREEN_W" "$WORK_H"

echo "--- every form, without a window manager"
start_program "$WORK/a" && { every_form "$WORK/a"; close_program; }
stop "$APP_PID"; APP_PID=""
echo "--- a second run loads what the first saved"
start_program "$WORK/a" && { load_what_was_saved "$WORK/a"; close_program; }
stop_display
finish

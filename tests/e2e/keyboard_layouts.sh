#!/usr/bin/env bash
# The Alt hot keys on other keyboard layouts: us,ru (two-groups); ru and gr,
# without Latin letters (without-latin-letters); us,us(dvorak)
# (second-latin-group). Skipped when setxkbmap is not installed.
#
#   keyboard_layouts.sh PROGRAM two-groups|without-latin-letters|second-latin-group

# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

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
  # Alt+H: the help window, closed with a close message (CLOSER) as no window
  # manager runs here.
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

command -v setxkbmap >/dev/null 2>&1 ||
  left_out "setxkbmap not installed: the runs on other layouts are left out"
SCREEN_W=1021
WORK_H=765
WITH_WM=0

case "${2:-}" in
  two-groups)
    echo "--- a two-group layout (us,ru): the Alt keys in the Russian group"
    build_group_locker || echo "--- no C compiler with Xlib: the group is the one xdotool gives each key"
    build_closer ||
      echo "--- no C compiler with libxcb: closing a help window without a window manager is left out"
    start_display "$SCREEN_W" "$WORK_H"
    keys_on_a_two_group_layout "$WORK/e" && close_program
    stop_display
    ;;
  without-latin-letters)
    echo "--- layouts without Latin letters (ru, gr): the Alt keys by the keys' places"
    start_display "$SCREEN_W" "$WORK_H"
    keys_on_a_layout_without_latin_letters "$WORK/f" ru Cyrillic_yeru Cyrillic_de Cyrillic_che \
      "Cyrillic_el Cyrillic_es Cyrillic_zhe Cyrillic_ha 1 period" && close_program
    stop_display
    start_display "$SCREEN_W" "$WORK_H"
    keys_on_a_layout_without_latin_letters "$WORK/g" gr Greek_sigma Greek_lamda Greek_chi \
      "Greek_kappa Greek_psi semicolon 1" && close_program
    stop_display
    ;;
  second-latin-group)
    echo "--- a second Latin group (us,us(dvorak)): the first group decides"
    build_group_locker || echo "--- no C compiler with Xlib: the group is the one xdotool gives each key"
    start_display "$SCREEN_W" "$WORK_H"
    keys_on_a_second_latin_group "$WORK/h" && close_program
    stop_display
    ;;
  *)
    echo "usage: keyboard_layouts.sh PROGRAM two-groups|without-latin-letters|second-latin-group" >&2
    exit 2
    ;;
esac
finish

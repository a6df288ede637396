#!/usr/bin/env bash
# The program starts with standard descriptors closed.
#
#   closed_standard_descriptors.sh PROGRAM

# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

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

SCREEN_W=1021
WORK_H=765

echo "--- standard descriptors closed at start"
closed_standard_descriptors
finish

#!/usr/bin/env bash
# Start-up benchmark: under a virtual X server of its own, the time from
# starting the program to its main window being mapped, and its peak resident
# memory, side by side with a blank Qt 6 Widgets window built with it, and,
# to show what of the difference is Qt's own, a Qt main window with a menu bar
# of the same captions. Runs are interleaved (program, blank, menu bar,
# program, ...) after one unmeasured warm-up of each; every started process is
# ended after its measurement.
#   bench/startup/run.sh [RUNS]            (default 15, at least 10)
# Environment: BUILD_DIR (default build/), SETTLE_MS (time left to the window
# after its mapping before it is ended, default 300).
# Not a test: nothing runs it but you.
set -euo pipefail
export LC_ALL=C

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
runs="${1:-15}"
if [ "$runs" -lt 10 ]; then
  echo "at least 10 runs" >&2
  exit 2
fi
build="$(cd "${BUILD_DIR:-$root/build}" && pwd)"
settle="${SETTLE_MS:-300}"
program="$build/shell/voltara"
blank="$build/bench/startup/bench_blank_window"
probe="$build/bench/startup/bench_startup_probe"
for f in "$program" "$blank" "$probe"; do
  if [ ! -x "$f" ]; then
    echo "missing $f: build the targets voltara, bench_blank_window and bench_startup_probe in $build" >&2
    exit 2
  fi
done
command -v Xvfb >/dev/null || { echo "Xvfb is missing (Debian package xvfb)" >&2; exit 2; }

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# A display number that is free: Xvfb picks it and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/cwd"
cd "$work/cwd"

measure() { # name title binary [args] -> appends "map_ms rss_kib" to $work/<name>
  local name="$1" title="$2" out
  shift 2
  out="$("$probe" "$title" "$settle" "$@")"
  echo "$out" | sed -E 's/map_ms=([0-9.]+) rss_kib=([0-9]+)/\1 \2/' >>"$work/$name"
}

measure warmup "Engineer's Voltara" "$program"
measure warmup "Blank Qt Window" "$blank"
measure warmup "Blank Qt Window" "$blank" --menu-bar
for _ in $(seq "$runs"); do
  measure program "Engineer's Voltara" "$program"
  measure blank "Blank Qt Window" "$blank"
  measure menubar "Blank Qt Window" "$blank" --menu-bar
done

# median min max of column $2 of file $1
stats() {
  awk -v c="$2" '{print $c}' "$1" | sort -g | awk '
    { v[NR] = $1 }
    END {
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%s %s %s", m, v[1], v[NR]
    }'
}

read -r pm pmin pmax <<<"$(stats "$work/program" 1)"
read -r bm bmin bmax <<<"$(stats "$work/blank" 1)"
read -r pr prmin prmax <<<"$(stats "$work/program" 2)"
read -r br brmin brmax <<<"$(stats "$work/blank" 2)"
read -r mm mmin mmax <<<"$(stats "$work/menubar" 1)"
read -r mr mrmin mrmax <<<"$(stats "$work/menubar" 2)"

echo "start-up to main window mapped, $runs runs each, under Xvfb $DISPLAY (settle ${settle} ms)"
printf '%-26s %12s %12s %12s   %14s %14s %14s\n' "" "median ms" "min ms" "max ms" \
  "median RSS MiB" "min RSS MiB" "max RSS MiB"
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
row() {
  printf '%-26s %12.1f %12.1f %12.1f   %14s %14s %14s\n' "$1" "$2" "$3" "$4" \
    "$(mib "$5")" "$(mib "$6")" "$(mib "$7")"
}
row "Engineer's Voltara" "$pm" "$pmin" "$pmax" "$pr" "$prmin" "$prmax"
row "blank Qt 6 window" "$bm" "$bmin" "$bmax" "$br" "$brmin" "$brmax"
row "Qt window with menu bar" "$mm" "$mmin" "$mmax" "$mr" "$mrmin" "$mrmax"
awk -v pm="$pm" -v bm="$bm" -v pr="$pr" -v br="$br" -v mm="$mm" -v mr="$mr" 'BEGIN {
  printf "program against blank window (medians):   time %.2fx, memory %+.1f MiB\n", pm / bm, (pr - br) / 1024
  printf "program against menu-bar window (medians): time %.2fx, memory %+.1f MiB\n", pm / mm, (pr - mr) / 1024
}'

#!/usr/bin/env bash
# Times an editor opening a file in a window, from its start until it has
# gone quiet with the file on the screen, and reports what it then holds:
#   bench/peers/window-ready.sh DISPLAY COMMAND [ARG ...]
# "Quiet" is the process using no processor time for 300 ms after its window
# is mapped: by then it has read, laid out and painted what it shows (an
# editor that loads behind its first screen is timed to the end of that).
# Prints: milliseconds to the mapped window, milliseconds to quiet, and
# VmRSS in MiB at quiet. Needs an X server on DISPLAY (Xvfb and a window
# manager) and xdotool.
set -euo pipefail
display=$1
shift
export DISPLAY=$display
ticks=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
now() { date +%s%N; }
start=$(now)
"$@" >/dev/null 2>&1 &
pid=$!
xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
mapped=$(now)
last=$(cpu "$pid")
quietSince=$(now)
lastBusy=$mapped
while :; do
    sleep 0.02
    c=$(cpu "$pid")
    t=$(now)
    if [ "$c" != "$last" ]; then
        last=$c
        lastBusy=$t
    elif [ $(((t - lastBusy) / 1000000)) -ge 300 ]; then
        break
    fi
done
rss=$(awk '/VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "mapped_ms=$(((mapped - start) / 1000000)) quiet_ms=$(((lastBusy - start) / 1000000)) rss_MiB=$rss (cpu ticks ${ticks}/s)"

#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the program's own Play of a whole run, from start to exit:
#   bench/run/play_run.sh build/app/plenmark [normal|slow]
# Needs /usr/bin/time (Debian package time). Prints the wall and CPU time of a run at Fast (start-up and drawing without pauses)
# and of one at the chosen speed, the pauses that speed asks for, and
# (wall - fast wall) / nominal. Offscreen unless a platform is chosen.
set -eu
plenmark=$1
speed=${2:-normal}
point="24:25:0 73:25:0"
# The pauses of the point's whole run at Normal, in milliseconds, as the step controller
# asks for them (bench_wholerun prints them step by step); Slow asks four times as much.
nominal_ms=49551
[ "$speed" = slow ] && nominal_ms=$((nominal_ms * 4))
: "${QT_QPA_PLATFORM:=offscreen}"
export QT_QPA_PLATFORM

run() {
    /usr/bin/time -f "%e %U %S" -o /tmp/play_run.$$ "$plenmark" --play --speed "$1" --hold 0 --exit $point
    cat /tmp/play_run.$$
    rm -f /tmp/play_run.$$
}
fast=$(run fast)
timed=$(run "$speed")
echo "$fast" "$timed" "$nominal_ms" "$speed" | awk '{
    fast = $1; wall = $4; cpu = $5 + $6; nominal = $7 / 1000
    printf "fast run: %.2f s wall\n", fast
    printf "%s run: %.2f s wall, %.2f s nominal, (wall - fast) / nominal %.4f, CPU %.2f %% of one core\n",
           $8, wall, nominal, (wall - fast) / nominal, 100 * cpu / wall
}'

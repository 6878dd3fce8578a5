#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times `plenmark-sheet -` on generated points and prints points per second.
# usage: bench/engine/sheet_million.sh [PLENMARK_SHEET] [POINTS] [SERIES]
#   PLENMARK_SHEET  the built command (default: build/tools/plenmark-sheet/plenmark-sheet)
#   POINTS          how many points to generate (default: 1000000)
#   SERIES          open, old or both, given as --series (default: open, today's six columns)
# Half the points are D:M:S separated by a blank, half decimal degrees separated by a
# comma, spread over 4..38 N and 68..98 E with a fixed seed (some fall outside the
# numbered area and print #). Wall time is the best of three runs, so that one slow run
# on a busy machine does not decide; CPU time (user + system) is given for that run.
set -eu

sheet=${1:-build/tools/plenmark-sheet/plenmark-sheet}
points=${2:-1000000}
series=${3:-open}
[ -x "$sheet" ] || { echo "sheet_million.sh: no executable at $sheet" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

awk -v n="$points" 'BEGIN {
    srand(7)
    for (i = 0; i < n; i++) {
        if (i % 2)
            printf "%d:%d:%d %d:%d:%d\n", 4 + int(rand() * 34), int(rand() * 60), int(rand() * 60),
                   68 + int(rand() * 30), int(rand() * 60), int(rand() * 60)
        else
            printf "%.6f,%.6f\n", 4 + rand() * 34, 68 + rand() * 30
    }
}' > "$work/points.txt"

TIMEFORMAT='%R %U %S'
best=
cpu=
for run in 1 2 3; do
    { time "$sheet" --series "$series" - < "$work/points.txt" > "$work/numbers.txt" 2> "$work/errors.txt"; } 2> "$work/time.txt"
    read -r real user sys < "$work/time.txt"
    if [ -z "$best" ] || awk -v a="$real" -v b="$best" 'BEGIN { exit !(a < b) }'; then
        best=$real
        cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.3f", u + s }')
    fi
done
[ ! -s "$work/errors.txt" ] || { echo "sheet_million.sh: plenmark-sheet reported errors:" >&2; head -3 "$work/errors.txt" >&2; exit 1; }

lines=$(wc -l < "$work/numbers.txt")
[ "$lines" -eq "$points" ] || { echo "sheet_million.sh: $lines output lines for $points points" >&2; exit 1; }
awk -v n="$points" -v s="$series" -v t="$best" -v c="$cpu" 'BEGIN {
    printf "%d points (--series %s) in %.3f s wall (best of 3), %.3f s CPU: %.0f points per second (wall), %.0f per CPU second\n",
           n, s, t, c, (t > 0 ? n / t : 0), (c > 0 ? n / c : 0)
}'

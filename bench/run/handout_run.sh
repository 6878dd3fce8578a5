#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the printed handout against a fast run of the whole tutorial, in turn, in one run:
#   bench/run/handout_run.sh build/app/plenmark [runs]
# Needs /usr/bin/time (Debian package time). Prints each command's median wall time and
# peak memory over the runs (default 7), and the ratio of the medians. Offscreen unless a
# platform is chosen.
set -eu
plenmark=$1
runs=${2:-7}
point="24:25:0 73:25:0"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
: "${QT_QPA_PLATFORM:=offscreen}"
export QT_QPA_PLATFORM

timed() {
    /usr/bin/time -f "%e %M" -o "$out/t" "$@" >/dev/null 2>&1
    cat "$out/t"
}
i=0
while [ "$i" -lt "$runs" ]; do
    timed "$plenmark" --handout "$out/handout.pdf" $point >>"$out/handout"
    timed "$plenmark" --play --speed fast --hold 0 --exit $point >>"$out/fast"
    i=$((i + 1))
done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
hw=$(cut -d' ' -f1 "$out/handout" | median)
hm=$(cut -d' ' -f2 "$out/handout" | median)
fw=$(cut -d' ' -f1 "$out/fast" | median)
fm=$(cut -d' ' -f2 "$out/fast" | median)
echo "$hw $hm $fw $fm $runs" | awk '{
    printf "handout (7 pages): %.2f s wall, %.0f MB peak\n", $1, $2 / 1024
    printf "fast run of the whole tutorial: %.2f s wall, %.0f MB peak\n", $3, $4 / 1024
    printf "handout / fast run: %.2f (medians of %d runs each, in turn)\n", $1 / $3, $5
}'

#!/bin/bash
# Builds the libFuzzer targets with clang in a build directory of their own, then runs
# each one from its seed corpus for a fixed number of runs. Fails if any target finds a
# crash, a leak, a timeout or an out-of-memory, and names the input that did it.
#
# Settings (environment): FUZZ_BUILD, the build directory (build-fuzz); FUZZ_RUNS, the
# number of runs (inputs tried, seeds included) for every target, by default each
# target's own count below; FUZZ_MAX_TIME, seconds after which a target stops even short
# of its runs (a bound for slow machines, not a way to size the run); FUZZ_TIMEOUT,
# seconds one input may take before it counts as a hang; JOBS, build jobs.
#
# Each run starts afresh in $FUZZ_BUILD/runs/NAME/: corpus/ holds a copy of the seeds
# and whatever the run adds, findings/ the inputs that failed, log the fuzzer's output.
# The committed seeds are never written to.
set -euo pipefail
cd "$(dirname "$0")/.."

# One line per target: NAME and its number of runs. NAME is a directory in fuzz/
# building fuzz_NAME, with its seeds in fuzz/NAME/corpus/ and, if the target needs
# them, a dictionary fuzz/NAME/NAME.dict and leak suppressions fuzz/NAME/lsan.supp.
# The counts keep each run to a minute or two on two cores.
TARGETS="
keymaploader 1000000
rtf          100000
sheetdecode  500000
pointreader  500000
"

BUILD=${FUZZ_BUILD:-build-fuzz}
MAX_TIME=${FUZZ_MAX_TIME:-240}
TIMEOUT=${FUZZ_TIMEOUT:-30}
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}

names=()
counts=()
while read -r name count; do
    [ -n "$name" ] || continue
    names+=("$name")
    counts+=("${FUZZ_RUNS:-$count}")
done <<<"$TARGETS"

# Debug, so that Qt's own checks (Q_ASSERT, bounds of QList) stay in, and the standard
# library's bounds checks on; -O1 keeps the runs quick.
if [ ! -f "$BUILD/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja \
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
        -DCMAKE_CXX_FLAGS="-D_GLIBCXX_ASSERTIONS" \
        -DPLENMARK_FUZZ=ON -DPLENMARK_BENCH=OFF
fi
cmake --build "$BUILD" -j "$JOBS" --target "${names[@]/#/fuzz_}"

failed=()
for i in "${!names[@]}"; do
    name=${names[$i]}
    runs=${counts[$i]}
    dir="$BUILD/runs/$name"
    rm -rf "$dir"
    mkdir -p "$dir/corpus" "$dir/findings"
    cp fuzz/"$name"/corpus/* "$dir/corpus/"

    args=(-runs="$runs" -max_total_time="$MAX_TIME" -timeout="$TIMEOUT"
          -artifact_prefix="$dir/findings/" -print_final_stats=1)
    [ -f "fuzz/$name/$name.dict" ] && args+=(-dict="fuzz/$name/$name.dict")
    lsan=""
    [ -f "fuzz/$name/lsan.supp" ] && lsan="suppressions=fuzz/$name/lsan.supp"

    echo "fuzz_$name: $(find "$dir/corpus" -type f | wc -l) seeds, $runs runs"
    start=$SECONDS
    status=0
    ASAN_OPTIONS="detect_leaks=1" LSAN_OPTIONS="$lsan" \
        UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        "$BUILD/fuzz/$name/fuzz_$name" "${args[@]}" "$dir/corpus" >"$dir/log" 2>&1 || status=$?
    took=$((SECONDS - start))

    findings=$(find "$dir/findings" -type f | sort)
    if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
        echo "fuzz_$name: FAILED (exit $status) after ${took}s; the end of $dir/log:"
        grep -v -E '^#[0-9]+[[:space:]]' "$dir/log" | tail -n 60 | sed 's/^/    /'
        if [ -n "$findings" ]; then
            for f in $findings; do
                echo "fuzz_$name: finding $f"
                echo "    run it again with: ${lsan:+LSAN_OPTIONS=$lsan }$BUILD/fuzz/$name/fuzz_$name $f"
            done
        else
            echo "fuzz_$name: no input written; the failure is in the log above"
        fi
        failed+=("$name")
        continue
    fi

    done_line=$(grep -E '^Done [0-9]+ runs' "$dir/log" | tail -n 1)
    done_runs=$(echo "$done_line" | awk '{print $2}')
    echo "fuzz_$name: ok in ${took}s: ${done_line:-no summary}; corpus now $(find "$dir/corpus" -type f | wc -l) inputs"
    if [ -n "$done_runs" ] && [ "$done_runs" -lt "$runs" ]; then
        echo "fuzz_$name: note: stopped at FUZZ_MAX_TIME=${MAX_TIME}s short of its $runs runs"
    fi
done

if [ "${#failed[@]}" -ne 0 ]; then
    echo "fuzzing found faults in: ${failed[*]}" >&2
    exit 1
fi

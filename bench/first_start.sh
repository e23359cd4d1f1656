#!/usr/bin/env bash
# The dialog's first start in a process, as a user starts velmora, against the bare
# widgets' first start: each is timed in fresh processes, one construction and first paint
# each, taking turns, and the medians are printed. A first start loads the fonts and the
# style, which the repeated starts of velmora_startup_bench find ready.
#
#   bench/first_start.sh [RUNS]        (after cmake --build --preset bench; RUNS 15)
#
# The language is the caller's: LANGUAGE= LC_ALL=en_US.UTF-8 bench/first_start.sh
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
program=build/bench/bench/velmora_startup_bench

first_start() {
    # One iteration: the least time Google Benchmark allows is one run of the body.
    QT_QPA_PLATFORM=offscreen "$program" --benchmark_filter="^$1\$" \
        --benchmark_min_time=1e-9 --benchmark_format=csv 2>/dev/null |
        awk -F, -v name="\"$1\"" '$1 == name { print $3 }'
}

declare -A times
for ((run = 0; run < runs; ++run)); do
    for name in BM_DialogStart BM_BareWidgetsStart; do
        times[$name]+="$(first_start "$name") "
    done
done
median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
dialog=$(median "${times[BM_DialogStart]}")
bare=$(median "${times[BM_BareWidgetsStart]}")
printf 'first start, median of %d: dialog %.1f ms, bare widgets %.1f ms, %.2f times\n' \
    "$runs" "$dialog" "$bare" "$(awk -v d="$dialog" -v b="$bare" 'BEGIN { print d / b }')"

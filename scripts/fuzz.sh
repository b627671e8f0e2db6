#!/usr/bin/env bash
# Runs every fuzz target with libFuzzer for FUZZ_SECONDS each (default 60),
# FUZZ_PARALLEL of them at a time (default 1: one after another), and fails
# when any of them finds something. A finding is left in
# build-fuzz/findings/<target>/; once mended, copy it into the target's
# tests/fuzz/<target>/crashers/ so every build replays it.
#   scripts/fuzz.sh [TARGET...]        (default: all targets)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${FUZZ_BUILD:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-$(nproc)}
parallel=${FUZZ_PARALLEL:-1}

command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing; run scripts/setup.sh" >&2; exit 2; }

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DZELMORA_FUZZ=ON -DZELMORA_BUILD_BENCH=OFF >/dev/null

mapfile -t entries < <(grep -v '^$' "$build/fuzzers.txt")
wanted=("$@")
selected=()
for entry in "${entries[@]}"; do
    name=${entry%%|*}
    if [ ${#wanted[@]} -eq 0 ] || printf '%s\n' "${wanted[@]}" | grep -qx "$name"; then
        selected+=("$entry")
    fi
done
[ ${#selected[@]} -gt 0 ] || { echo "fuzz: no such target: ${wanted[*]}" >&2; exit 2; }

cmake --build "$build" -j "$jobs" --target $(for e in "${selected[@]}"; do echo "fuzz_${e%%|*}"; done)

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# One target's run; its summary or its finding goes to its own log.
fuzz_one() {
    local name=$1 folder=$2
    local work="$build/corpus/$name" findings="$build/findings/$name"
    local binary="$build/bin/fuzz_$name" log="$build/fuzz_$name.log"
    mkdir -p "$work" "$findings"
    [ -x "$binary" ] || { echo "fuzz: $binary was not built" >&2; return 2; }
    # New inputs go to the work corpus; the seeds and crashers are read only.
    # Leak hunting re-runs inputs and halves the speed; the toolkit keeps
    # allocations for the process lifetime anyway.
    if ! "$binary" -max_total_time="$seconds" -timeout=10 \
            -rss_limit_mb=2048 -detect_leaks=0 -print_final_stats=1 -artifact_prefix="$findings/" \
            "$work" "$folder/corpus" "$folder/crashers" 2>"$log"; then
        tail -n 40 "$log" >&2
        echo "fuzz: fuzz_$name found a problem; the input is in $findings/" >&2
        return 1
    fi
    {
        echo "== fuzz_$name: ${seconds} s"
        grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)|(DONE|INITED) +cov:' "$log" |
            tail -n 4
    } >"$log.summary"
}

rm -f "$build"/fuzz_*.log.summary
failed=0
running=0
for entry in "${selected[@]}"; do
    name=${entry%%|*}
    folder=${entry#*|}
    fuzz_one "$name" "$folder" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
for entry in "${selected[@]}"; do
    summary="$build/fuzz_${entry%%|*}.log.summary"
    [ -f "$summary" ] && cat "$summary"
done
[ "$failed" -eq 0 ] || exit 1
echo "fuzz: no findings"

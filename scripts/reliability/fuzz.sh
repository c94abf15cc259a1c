#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/*.cpp) with clang in build-fuzz/, runs each for
# SECONDS (default 30) from its corpus fuzz/corpus/<target>/ with its dictionary
# fuzz/dict/<target>.dict, then replays that corpus and whatever the run found.
# Up to JOBS targets run at once (default: every core). A crash input is kept in build-fuzz/findings/
# and copied into the corpus as regression-<target>-<hash>, so ctest replays it from then
# on (mend the fault, then commit the input). With MERGE=1 the inputs a run found that reach
# new code are merged into the corpus too.
# Prints: fuzz: targets N, findings F
set -uo pipefail
cd "$(dirname "$0")/../.."
seconds=${SECONDS_PER_TARGET:-${1:-30}}
jobs=${JOBS:-$(nproc)}
{ cmake -S . -B build-fuzz -DFIGHT_FUZZ=ON -DFIGHT_TESTS=OFF -DCMAKE_CXX_COMPILER=clang++ &&
  cmake --build build-fuzz -j"$jobs"; } >&2 || { echo "fuzz: build failed" >&2; exit 1; }
mkdir -p build-fuzz/findings build-fuzz/results
rm -f build-fuzz/results/*

# One target: the run, the replay, and a line in build-fuzz/results/<name> (0 or 1 finding).
fuzz_one() {
    local name=$1 exe=build-fuzz/$1 corpus=fuzz/corpus/$1 dict=fuzz/dict/$1.dict
    local work log
    work=$(mktemp -d)
    log=$work.log
    local dict_arg=()
    [[ -f $dict ]] && dict_arg=(-dict="$dict")
    rm -f build-fuzz/findings/"$name"-*  # an earlier run's, already in the corpus
    # The run: new inputs go to a scratch corpus; the kept one is only read.
    timeout $((seconds + 60)) "$exe" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
        "${dict_arg[@]}" -artifact_prefix=build-fuzz/findings/"$name"- "$work" "$corpus" >"$log" 2>&1
    local rc=$?
    # The replay: every kept and found input once more.
    timeout 600 "$exe" -runs=0 -rss_limit_mb=2048 -timeout=10 "$corpus" "$work" >>"$log" 2>&1
    local rc2=$?
    if [[ ${MERGE:-0} == 1 && $rc -eq 0 && $rc2 -eq 0 ]]; then
        "$exe" -merge=1 -rss_limit_mb=2048 -timeout=10 "$corpus" "$work" >>"$log" 2>&1
    fi
    if [[ $rc -ne 0 || $rc2 -ne 0 ]]; then
        for found in build-fuzz/findings/"$name"-*; do
            [[ -f $found ]] || continue
            cp "$found" "$corpus/regression-$(basename "$found")"
        done
        {
            echo "$name: exit $rc / $rc2; log $log"
            grep -m3 -E "ERROR|SUMMARY|runtime error|Test unit written" "$log"
        } >&2
        echo 1 >build-fuzz/results/"$name"
    else
        echo "$name: $(grep -m1 -oE 'Done [0-9]+ runs in [0-9]+ second' "$log")" >&2
        rm -rf "$work" "$log"
        echo 0 >build-fuzz/results/"$name"
    fi
}

targets=0
for src in fuzz/*.cpp; do
    name=$(basename "$src" .cpp)
    targets=$((targets + 1))
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n; done
    fuzz_one "$name" &
done
wait
findings=$(cat build-fuzz/results/* 2>/dev/null | awk '{s += $1} END {print s + 0}')
ran=$(ls build-fuzz/results | wc -l)
[[ $ran -eq $targets ]] || { echo "fuzz: $((targets - ran)) targets gave no result" >&2; findings=$((findings + targets - ran)); }
echo "fuzz: targets $targets, findings $findings"
[[ $findings -eq 0 ]]

#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/*.cpp) with clang in build-fuzz/, runs each for
# SECONDS (default 30) from its corpus in fuzz/corpus/<target>/ and then replays that
# corpus and whatever the run found. Crash inputs are kept in build-fuzz/findings/.
# Prints: fuzz: targets N, findings F
set -uo pipefail
cd "$(dirname "$0")/../.."
seconds=${SECONDS_PER_TARGET:-${1:-30}}
jobs=${JOBS:-$(nproc)}
{ cmake -S . -B build-fuzz -DFIGHT_FUZZ=ON -DFIGHT_TESTS=OFF -DCMAKE_CXX_COMPILER=clang++ &&
  cmake --build build-fuzz -j"$jobs"; } >&2 || { echo "fuzz: build failed" >&2; exit 1; }
mkdir -p build-fuzz/findings
targets=0 findings=0
for src in fuzz/*.cpp; do
    name=$(basename "$src" .cpp)
    exe=build-fuzz/$name
    work=$(mktemp -d)
    targets=$((targets + 1))
    # The run: new inputs go to a scratch corpus; the kept one is only read.
    timeout $((seconds + 60)) "$exe" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
        -artifact_prefix=build-fuzz/findings/"$name"- "$work" "fuzz/corpus/$name" >"$work.log" 2>&1
    rc=$?
    # The replay: every kept and found input once more.
    timeout 300 "$exe" -runs=0 -rss_limit_mb=2048 -timeout=10 "fuzz/corpus/$name" "$work" >>"$work.log" 2>&1
    rc2=$?
    if [[ $rc -ne 0 || $rc2 -ne 0 ]]; then
        findings=$((findings + 1))
        echo "$name: exit $rc / $rc2; log $work.log" >&2
        grep -m3 -E "ERROR|SUMMARY|Test unit written" "$work.log" >&2
    else
        echo "$name: $(grep -m1 -oE 'Done [0-9]+ runs in [0-9]+ second' "$work.log")" >&2
        rm -rf "$work" "$work.log"
    fi
done
echo "fuzz: targets $targets, findings $findings"
[[ $findings -eq 0 ]]

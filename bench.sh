#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench/) and runs every one of them.
# Extra arguments go to each benchmark (e.g. --benchmark_filter=Frame).
set -euo pipefail
cd "$(dirname "$0")"
jobs=${JOBS:-$(nproc)}  # parallel build jobs

scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DFIGHT_BENCH=ON -DFIGHT_TESTS=OFF
cmake --build build-bench -j"$jobs"

shopt -s nullglob
sources=(bench/*.cpp)
if [[ ${#sources[@]} -eq 0 ]]; then
    echo "bench.sh: no benchmarks in bench/"
    exit 0
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null MESA_SHADER_CACHE_DISABLE=true
for src in "${sources[@]}"; do
    name=$(basename "$src" .cpp)
    echo "== $name"
    "build-bench/$name" "$@"
done

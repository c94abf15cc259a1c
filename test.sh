#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan (in build-test/) and runs
# every test. Extra arguments go to ctest (e.g. -R Physics2D). JOBS=N limits
# the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
jobs=${JOBS:-$(nproc)}

scripts/install-deps.sh
cmake -S . -B build-test -DFIGHT_SANITIZE=ON
cmake --build build-test -j"$jobs"

# No display, no sound card: SDL and OpenAL use their dummy and null backends.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null MESA_SHADER_CACHE_DISABLE=true
ctest --test-dir build-test --output-on-failure -j"$jobs" "$@"

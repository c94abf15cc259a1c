#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan (in build-test/) and the
# browser build (in build-web/, scripts/web/build.sh), and runs every test,
# the browser build's checks among them (label web). Extra arguments go to
# ctest (e.g. -R Physics2D). JOBS=N limits the parallel jobs (default: every
# core); WEB=0 leaves the browser build alone (its checks are then skipped).
set -euo pipefail
cd "$(dirname "$0")"
jobs=${JOBS:-$(nproc)}

scripts/install-deps.sh
cmake -S . -B build-test -DFIGHT_SANITIZE=ON
cmake --build build-test -j"$jobs"
if [[ "${WEB:-1}" != 0 ]]; then
    JOBS=$jobs scripts/web/build.sh
fi

# No display, no sound card: SDL and OpenAL use their dummy and null backends.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null MESA_SHADER_CACHE_DISABLE=true
ctest --test-dir build-test --output-on-failure -j"$jobs" "$@"

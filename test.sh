#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan (in build-test/) and the
# browser build (in build-web/, scripts/web/build.sh), and runs every test,
# the browser build's checks among them (labels web and browser). Extra
# arguments go to ctest (e.g. -R Physics2D). JOBS=N limits the parallel jobs
# (default: every core); WEB=0 leaves the browser build alone (its checks are
# then skipped).
set -euo pipefail
cd "$(dirname "$0")"
jobs=${JOBS:-$(nproc)}

scripts/install-deps.sh
cmake -S . -B build-test -DFIGHT_SANITIZE=ON
cmake --build build-test -j"$jobs"

# No display, no sound card: SDL and OpenAL use their dummy and null backends.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null MESA_SHADER_CACHE_DISABLE=true
run_tests() { ctest --test-dir build-test --output-on-failure -j"$jobs" "$@"; }
if [[ "${WEB:-1}" == 0 ]]; then
    run_tests "$@"
    exit
fi

# The browser build compiles while the native tests run: each keeps busy the
# cores the other leaves idle (the tests wait on processes and timers, the
# build on its links). Its checks and page tests run once it is built.
mkdir -p build-web
echo "browser build: in the background, output in build-web/build.log"
JOBS=$jobs scripts/web/build.sh > build-web/build.log 2>&1 &
web=$!
status=0
run_tests -LE '^(web|browser)$' "$@" || status=$?
if ! wait "$web"; then
    tail -n 40 build-web/build.log >&2
    echo "the browser build failed (whole output in build-web/build.log)" >&2
    exit 1
fi
run_tests -L '^(web|browser)$' "$@" || status=$?
exit "$status"

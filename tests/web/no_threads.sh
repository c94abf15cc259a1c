#!/usr/bin/env bash
# The built WebAssembly modules create no thread: a page without cross-origin
# isolation has no shared memory, and there std::thread throws. Reads the
# symbol maps the link writes (--emit-symbol-map): a std::thread constructed
# anywhere leaves its start routine (std::__thread_proxy<...>) in the module.
#   no_threads.sh MODULE.symbols...
# Exit 77 (skipped) when no map is built yet.
set -euo pipefail
status=0 seen=0
for map in "$@"; do
    if [[ ! -f "$map" ]]; then
        echo "no_threads: $map is not built (./play.sh --web --build-only builds it)"
        continue
    fi
    seen=1
    names=$(wc -l < "$map")
    if [[ $names -lt 10 ]]; then
        echo "no_threads: $map names only $names functions; cannot judge"
        status=1
        continue
    fi
    found=$(grep -cE '__thread_proxy|(^|:)pthread_create$' "$map" || true)
    if [[ $found -ne 0 ]]; then
        echo "no_threads: $map holds thread creation:"
        grep -E '__thread_proxy|(^|:)pthread_create$' "$map" | head -3 | cut -c1-300
        status=1
    else
        echo "no_threads: $map: $names functions, no thread creation"
    fi
done
[[ $seen -eq 1 ]] || exit 77
exit $status

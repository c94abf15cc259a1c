#!/usr/bin/env bash
# The built WebAssembly modules create no thread: a page without cross-origin
# isolation has no shared memory, and there std::thread throws. Reads the
# symbol maps the link writes (--emit-symbol-map): a std::thread constructed
# anywhere leaves its start routine (std::__thread_proxy<...>) in the module.
#   no_threads.sh MODULE.symbols...
# Exit 77 (skipped) when no map is built yet.
set -euo pipefail
source "$(dirname "$0")/lacks.sh"
CHECK=no_threads

judge() {
    lacks "$1" "$1" "$(wc -l < "$1")" 10 functions '__thread_proxy|(^|:)pthread_create$' "thread starts"
}

each_built "$@"

#!/usr/bin/env bash
# The built WebAssembly modules hold no tail-call instruction (return_call,
# return_call_indirect): engines without the tail-call feature (older Safari)
# refuse such a module whole. Disassembles each with binaryen's wasm-dis, and
# checks the disassembly is real (it holds ordinary calls).
#   no_return_call.sh MODULE.wasm...
# Exit 77 (skipped) when no module is built yet.
set -euo pipefail
source "$(dirname "$0")/lacks.sh"
CHECK=no_return_call
text="$(mktemp)"
trap 'rm -f "$text"' EXIT

judge() {
    # Called under ||, where set -e does not hold: a failed disassembly must fail here.
    if ! wasm-dis --all-features "$1" -o "$text"; then
        echo "$CHECK: wasm-dis cannot read $1"
        return 1
    fi
    lacks "$1" "$text" "$(grep -c '(call ' "$text" || true)" 1 calls \
        '\((return_call|return_call_indirect|return_call_ref) ' "tail calls"
}

each_built "$@"

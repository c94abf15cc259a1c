#!/usr/bin/env bash
# The built WebAssembly modules hold no tail-call instruction (return_call,
# return_call_indirect): engines without the tail-call feature (older Safari)
# refuse such a module whole. Disassembles each with binaryen's wasm-dis, and
# checks the disassembly is real (it holds ordinary calls).
#   no_return_call.sh MODULE.wasm...
# Exit 77 (skipped) when no module is built yet.
set -euo pipefail
status=0 seen=0
for wasm in "$@"; do
    if [[ ! -f "$wasm" ]]; then
        echo "no_return_call: $wasm is not built (./play.sh --web --build-only builds it)"
        continue
    fi
    seen=1
    text="$(mktemp)"
    trap 'rm -f "$text"' EXIT
    wasm-dis --all-features "$wasm" -o "$text"
    calls=$(grep -c '(call ' "$text" || true)
    tails=$(grep -cE '\((return_call|return_call_indirect|return_call_ref) ' "$text" || true)
    if [[ $calls -eq 0 ]]; then
        echo "no_return_call: $wasm: the disassembly shows no calls at all; cannot judge"
        status=1
    elif [[ $tails -ne 0 ]]; then
        echo "no_return_call: $wasm holds $tails tail calls, e.g.:"
        grep -nE '\((return_call|return_call_indirect|return_call_ref) ' "$text" | head -3
        status=1
    else
        echo "no_return_call: $wasm: $calls calls, no tail calls"
    fi
    rm -f "$text"
done
[[ $seen -eq 1 ]] || exit 77
exit $status

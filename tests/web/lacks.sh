# Sourced by the checks that a built module lacks something (no_return_call.sh,
# no_threads.sh). The check names itself in CHECK and defines judge FILE,
# which fails when FILE shows the fault; each_built runs it on every file
# given, names the ones not built yet, and exits 77 (skipped) when none is.

each_built() {
    local file status=0 seen=0
    for file in "$@"; do
        if [[ ! -f "$file" ]]; then
            echo "$CHECK: $file is not built (./play.sh --web --build-only builds it)"
            continue
        fi
        seen=1
        judge "$file" || status=1
    done
    [[ $seen -eq 1 ]] || exit 77
    exit $status
}

# lacks FILE TEXT ITEMS MIN NOUN PATTERN WHAT: passes when TEXT (what FILE
# reads as) has no line matching PATTERN (an extended regex; WHAT names its
# matches). ITEMS, the count of NOUN that TEXT shows, must be at least MIN, or
# the text is not what it should be and there is nothing to judge.
lacks() {
    local file=$1 text=$2 items=$3 min=$4 noun=$5 pattern=$6 what=$7 found
    if [[ $items -lt $min ]]; then
        echo "$CHECK: $file shows only $items $noun; cannot judge"
        return 1
    fi
    found=$(grep -cE "$pattern" "$text" || true)
    if [[ $found -ne 0 ]]; then
        echo "$CHECK: $file holds $found $what, e.g.:"
        grep -nE "$pattern" "$text" | head -3 | cut -c1-300
        return 1
    fi
    echo "$CHECK: $file: $items $noun, no $what"
}

#!/usr/bin/env bash
# valgrind memcheck of zorbel-keys and zuk-keys on long random scripts (fixed seed): every
# event's output line must come, and valgrind must report no error and no definite or
# indirect leak. Builds the two runners in the build folder first, nothing else.
#
#   bench/memcheck/run.sh [BUILD_DIR]      (default: build/ of the repository)
#   MEMCHECK_TOKENS=200000 MEMCHECK_SEED=20261220 to change the scripts
#   (`cmake --build BUILD_DIR --target memcheck` runs it too, after building the runners)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
tokens=${MEMCHECK_TOKENS:-200000}
seed=${MEMCHECK_SEED:-20261220}

command -v valgrind >/dev/null || { echo "memcheck: valgrind is not installed (Debian package valgrind)"; exit 2; }
if [[ -z ${MEMCHECK_BUILT:-} ]]; then
    cmake --build "$build" --target zorbel-keys zuk-keys || exit 2
fi

work=$(mktemp -d /tmp/memcheck.XXXXXX)
failed=0
for prog in zorbel zuk; do
    runner=$build/bin/$prog-keys
    script=$work/$prog.keys
    log=$work/$prog.valgrind
    python3 "$here/gen_script.py" "$prog" --tokens "$tokens" --seed "$seed" >"$script" || exit 2
    start=$(date +%s%N)
    valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
        --errors-for-leak-kinds=definite,indirect --error-exitcode=1 --log-file="$log" \
        "$runner" <"$script" >"$work/$prog.out"
    status=$?
    ms=$((($(date +%s%N) - start) / 1000000))
    seconds=$(printf '%d.%01d' $((ms / 1000)) $((ms % 1000 / 100)))
    events=$(wc -l <"$work/$prog.out")
    errors=$(sed -n 's/.*ERROR SUMMARY: \([0-9,]*\) errors.*/\1/p' "$log" | tr -d ,)
    definite=$(sed -n 's/.*definitely lost: \([0-9,]*\) bytes.*/\1/p' "$log" | tr -d ,)
    indirect=$(sed -n 's/.*indirectly lost: \([0-9,]*\) bytes.*/\1/p' "$log" | tr -d ,)
    inuse=$(sed -n 's/.*in use at exit: \(.*\)$/\1/p' "$log")
    printf '%s-keys: %d tokens, %d events, %s s under memcheck, exit %d\n' "$prog" "$tokens" "$events" \
        "$seconds" "$status"
    printf '%s-keys: errors %s, definitely lost %s bytes, indirectly lost %s bytes, in use at exit %s\n' \
        "$prog" "${errors:-?}" "${definite:-0}" "${indirect:-0}" "${inuse:-?}"
    if ((status != 0)) || [[ ${errors:-1} != 0 ]] || ((events != tokens)); then
        echo "$prog-keys: FAIL (valgrind log: $log)"
        sed -n '/==[0-9]*== [A-Z].*\(Invalid\|uninitialised\|lost in\)/,/==[0-9]*== $/p' "$log" | head -60
        failed=1
    else
        echo "$prog-keys: PASS"
    fi
done
if ((failed)); then
    echo "memcheck: scripts, outputs and logs kept in $work"
    exit 1
fi
rm -rf "$work"
echo "memcheck: clean"

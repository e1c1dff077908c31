#!/usr/bin/env bash
# The soak of the real windows on Qt's offscreen platform: 100,000 random actions against
# each program, memory watched, displays compared with zorbel-keys and zuk-keys. Builds the
# soak program (and the runners it compares with) in the build folder first, nothing else.
#
#   bench/soak/run.sh [BUILD_DIR] [-- window-soak options]
#     BUILD_DIR defaults to build/ of the repository; options, e.g. --actions 20000 --seed 7,
#     go to both runs (see bench/soak/window_soak.cpp)
#   (`cmake --build BUILD_DIR --target soak` runs it too)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$root/build
if (($# > 0)) && [[ $1 != -- ]]; then
    build=$1
    shift
fi
[[ ${1:-} == -- ]] && shift

if [[ -z ${SOAK_BUILT:-} ]]; then
    cmake --build "$build" --target window-soak zorbel-keys zuk-keys || exit 2
fi
export QT_QPA_PLATFORM=offscreen
failed=0
for prog in zorbel zuk; do
    "$build/bin/window-soak" "$prog" "$@" || failed=1
done
if ((failed)); then
    echo "soak: FAILED"
    exit 1
fi
echo "soak: passed"

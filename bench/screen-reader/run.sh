#!/usr/bin/env bash
# What a blind user hears: both programs run through a fixed session under Orca 43, whose
# speech goes to a file (../shared/screen-reader of the repository's folder, or SCREEN_READER),
# and each step is printed with the lines Orca spoke for it. Needs Orca and an X server (the
# tools' setup installs them as root); not part of the tests.
#
#   bench/screen-reader/run.sh [BUILD_DIR]    (default: build/ of the repository)
#   SR_DISPLAY=:73      the X display of the session it sets up (the tools' default)
#   SR_SESSION=DIR      use a session already set up with setup.sh DIR and leave it running
#   SR_TREE=1           also print each program's accessibility tree
#
# Only one Orca may run on a machine: without SR_SESSION the script starts one and ends it.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd) || exit 2
tools=${SCREEN_READER:-$root/../shared/screen-reader}
for p in zorbel zuk; do
    [[ -x $build/bin/$p ]] || { echo "screen-reader: no $build/bin/$p (build first)"; exit 2; }
done
[[ -x $tools/setup.sh ]] || { echo "screen-reader: no tools at $tools"; exit 2; }

own=0
if [[ -n ${SR_SESSION:-} ]]; then
    work=$SR_SESSION
else
    work=$(mktemp -d /tmp/screen-reader.XXXXXX)
    "$tools/setup.sh" "$work" "${SR_DISPLAY:-:73}" >"$work/setup.out" 2>&1 || { cat "$work/setup.out"; exit 2; }
    own=1
fi
app=
cleanup() {
    [[ -n $app ]] && kill "$app" 2>/dev/null
    ((own)) && "$tools/teardown.sh" "$work" >/dev/null 2>&1
}
trap cleanup EXIT
# shellcheck disable=SC1091
source "$work/env.sh"

ax() { /usr/bin/python3 "$here/ax.py" "$@" 2>/dev/null; }
start() {
    echo "## $1"
    local n
    n=$(wc -l <"$work/spoken.txt")
    (exec "$build/bin/$1" >"$work/$1.out" 2>&1) &
    app=$!
    for _ in $(seq 50); do
        ax window "$1" && break
        sleep 0.2
    done
    sleep 2 # Orca greets the new window
    echo "== (the window opens)"
    tail -n +$((n + 1)) "$work/spoken.txt" | cut -f2- | sed 's/^/   /'
}
stop() {
    [[ ${SR_TREE:-} == 1 ]] && "$tools/tree.py" "$1" | cut -c1-220
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
    app=
    sleep 1
}
# step LABEL XDOTOOL-ARGS...: the step and what Orca spoke for it.
step() {
    local label=$1
    shift
    echo "== $label"
    "$tools/step.sh" "$work" "$label" "$@" | tail -n +2 | cut -f2- | sed 's/^/   /'
}
# A control's own key from its description, else a click on it.
press() {
    local args
    args=$(ax press "$1" "$2") || { echo "== $3: no control named $2"; return; }
    # shellcheck disable=SC2086
    step "$3 ($args)" $args
}
alt() { step "Alt+$1" keydown alt sleep 0.1 key "$1" sleep 0.1 keyup alt; }

start zorbel
step "2" key 2
step "Enter" key Return
step "3" key 3
step "Enter" key Return
step "+" key plus
press zorbel Sin "Sin by its key"
step "Enter on the empty entry (a refusal)" key Return
step "Enter (OK)" key Return
step "Down" key Down
step "Up" key Up
press zorbel SCI "SCI by its key"
press zorbel DEC "DEC by its key"
stop zorbel

start zuk
step "2" key 2
step "+" key plus
step "3" key 3
step "Enter" key Return
alt c
step "Enter (Distance)" key Return
step "Down (from: Meters)" key Down
step "Up (from: Kilometers)" key Up
step "Space (choose Kilometers)" key space
step "Tab (to the To column)" key Tab
step "Down (to: Meters)" key Down
step "Down (to: Miles)" key Down
WAIT=2 step "Space (choose Miles: converts)" key space
alt p
step "3 0" type 30
step "Tab" key Tab
step "6 0" type 60
step "Tab (OK)" key Tab
WAIT=2 step "Space (compute)" key space
WAIT=2 step "Enter (close the box)" key Return
# Pace and time: a preset, Solve and a refusal are said
alt c
WAIT=2 step "t (Pace and time)" key t
step "Tab x6 (to Marathon)" key Tab Tab Tab Tab Tab Tab
step "Space (Marathon)" key space
step "Tab (to Time)" key Tab
step "3:30:00" type 3:30:00
WAIT=3 step "Enter (solve)" key Return
step "x" type x
WAIT=2 step "Enter (refused)" key Return
WAIT=2 step "Esc (close)" key Escape
# Zones: no age beside a maximum; Show says the five zones
alt z
step "Tab (to Resting heart rate)" key Tab
step "6 0" type 60
step "Tab (to Maximum rate)" key Tab
step "1 9 0" type 190
WAIT=4 step "Enter (show)" key Return
WAIT=2 step "Esc (close)" key Escape
# PULSE: a refusal beeps, selects the field and says why
alt p
step "Tab" key Tab
step "6 0" type 60
step "Tab (OK)" key Tab
WAIT=2 step "Space (OK with no age)" key space
step "Tab Tab Tab (Cancel)" key Tab Tab Tab
WAIT=2 step "Space (Cancel)" key space
stop zuk

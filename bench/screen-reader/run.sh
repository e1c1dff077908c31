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
# Its last part changes Orca's settings (key echo off, character echo on) and starts Orca again
# with them, in the session it set up or the one SR_SESSION names.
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
unset QT_QPA_PLATFORM # real windows on the session's X display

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
# tab_to APP NAME: Tab until the control named NAME has the focus; what Orca said at the last Tab.
tab_to() {
    local tabs=0
    echo "== Tab to $2"
    while ((tabs < 60)) && [[ $(ax focused "$1") != "$2" ]]; do
        "$tools/step.sh" "$work" "Tab" key Tab >"$work/last-step.txt"
        tabs=$((tabs + 1))
    done
    echo "   ($tabs Tabs; the last one said:)"
    tail -n +2 "$work/last-step.txt" | cut -f2- | sed 's/^/   /'
}
# query APP NAME: the display or edit field named NAME asked for its text by every boundary at every offset.
query() {
    echo "== the text queries on $2"
    ax query "$1" "$2" | sed 's/^/   /'
}
# orca_with KEY=JSON...: Orca's settings changed and Orca started again with them.
orca_with() {
    echo "## Orca again, with $*"
    /usr/bin/python3 - "$work/prefs/user-settings.conf" "$@" <<'EOP'
import json, sys
path = sys.argv[1]
prefs = json.load(open(path))
for setting in sys.argv[2:]:
    key, value = setting.split("=", 1)
    prefs["general"][key] = prefs["profiles"]["default"][key] = json.loads(value)
json.dump(prefs, open(path, "w"), indent=4)
EOP
    local pid
    pid=$(awk '$1 == "orca" { p = $2 } END { print p }' "$work/pids")
    [[ -n $pid ]] && kill "$pid" 2>/dev/null
    # Orca may take seconds to end, and a new one does not start while an Orca of the user runs.
    for _ in $(seq 150); do
        [[ -d /proc/$pid ]] || break
        sleep 0.1
    done
    [[ -n $pid && -d /proc/$pid ]] && kill -9 "$pid" 2>/dev/null
    for _ in $(seq 50); do
        pgrep -u "$(id -u)" -x orca >/dev/null || break
        sleep 0.1
    done
    /usr/bin/python3 "$work/orca-linebuf.py" -u "$work/prefs" --debug-file="$work/orca.log" >>"$work/orca.out" 2>&1 &
    echo "orca $!" >>"$work/pids"
    sleep 5
}

# What is read whole: a field's value on Tab, the stack line by line in a flat review (with
# each line's extents, and the range query far past the text), names that follow their text,
# words for symbols, the help page's links and its text queries at the ends of the page.
read_whole() {
    start zuk
    alt p
    step "4 5 (age)" type 45
    step "Tab (to Resting Heart Rate)" key Tab
    step "1 2 3" type 123
    WAIT=2 step "Shift+Tab (back to the age: its whole value)" key shift+Tab
    WAIT=2 step "Tab (the resting rate's whole value)" key Tab
    WAIT=2 step "Alt+F4 (the title bar's close)" key alt+F4
    alt c
    WAIT=2 step "t (Pace and time)" key t
    step "Tab (to km)" key Tab
    step "Right (to mi)" key Right
    WAIT=2 step "Space (choose mi: converts)" key space
    tab_to zuk Pace
    tab_to zuk Speed
    echo "== the unit labels' names"
    "$tools/tree.py" zuk | grep -E "label\] name='(m:ss|km|mi) per" | sed 's/ states=.*TEXT=/ TEXT=/; s/ ACTIONS.*//; s/^ */   /'
    WAIT=2 step "Esc (close)" key Escape
    WAIT=3 alt z
    step "7 (an age of one character)" type 7
    step "Tab (to Resting heart rate)" key Tab
    WAIT=2 step "Shift+Tab (back to the age: its whole value)" key shift+Tab
    WAIT=2 step "Esc (close)" key Escape
    stop zuk

    start zorbel
    step "3 +/-" type 3n
    step "Enter" key Return
    step ".95892427 +/-" type .95892427n
    step "Enter" key Return
    step "9" type 9
    step "Enter" key Return
    echo "== the stack's lines and their extents"
    ax extents zorbel Stack | sed 's/^/   /'
    tab_to zorbel Stack
    WAIT=2 step "flat review: current line (KP_Up)" key KP_Up
    WAIT=2 step "flat review: next line (KP_Prior)" key KP_Prior
    WAIT=2 step "flat review: next line (KP_Prior)" key KP_Prior
    WAIT=2 step "flat review: next line (KP_Prior)" key KP_Prior
    WAIT=2 step "flat review: previous line (KP_Home)" key KP_Home
    step "1 e e 1 0 0 (1e-100)" type 1ee100
    WAIT=2 step "Enter (refused: too small)" key Return
    WAIT=2 step "Enter (OK)" key Return
    press zorbel Help "Help by its key"
    sleep 2
    WAIT=2 step "Tab (the first link)" key Tab
    WAIT=2 step "Tab (the next link)" key Tab
    WAIT=2 step "Enter (follow it)" key Return
    echo "== the help page asked at its ends (every sentence query at every offset)"
    ax ends zorbel "The Quorvel Help" | sed 's/^/   /'
    WAIT=2 step "Esc (close the help)" key Escape
    stop zorbel
}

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
# Zones: each refusal says its line, whether the focus stays in the field or goes to another
step "x (the maximum reads 190x)" type x
WAIT=3 step "Enter (refused: the maximum)" key Return
step "1 5 0 (over the selected maximum)" type 150
step "Shift+Tab (to Resting heart rate)" key shift+Tab
step "2 0 0" type 200
WAIT=3 step "Enter (refused: the resting rate above the maximum)" key Return
step "Tab (to Maximum rate)" key Tab
step "BackSpace (the maximum emptied)" key BackSpace
WAIT=3 step "Enter (refused: no age and no maximum; the focus goes to Age)" key Return
WAIT=2 step "Esc (close)" key Escape
# PULSE: a refusal beeps, selects the field and says why
alt p
step "Tab" key Tab
step "6 0" type 60
step "Tab (OK)" key Tab
WAIT=2 step "Space (OK with no age)" key space
step "Tab Tab Tab (Cancel)" key Tab Tab Tab
WAIT=2 step "Space (Cancel)" key space
# The same text queries on an edit field that holds "-5", then the title bar's close
alt p
step "- 5" type -- -5
query zuk Age
WAIT=2 step "Alt+F4 (the title bar's close: Cancel)" key alt+F4
# Every dialog answers Esc (its Cancel), and Enter in a heart-rate field is its OK
alt c
WAIT=2 step "d (Distance)" key d
WAIT=2 step "Esc (Cancel)" key Escape
alt c
WAIT=2 step "w (Weight)" key w
WAIT=2 step "Esc (Cancel)" key Escape
alt c
WAIT=2 step "s (Speed)" key s
WAIT=2 step "Esc (Cancel)" key Escape
alt p
step "3 0" type 30
step "Tab" key Tab
step "6 0" type 60
WAIT=2 step "Enter (OK, the default button)" key Return
WAIT=2 step "Enter (close the box)" key Return
alt p
WAIT=2 step "Esc (Cancel)" key Escape
stop zuk

# Reviewing the displays: where am I, a flat review after a change, the word query (and every
# other text query) on texts that begin with "-", and Tab to the stack keys.
start zorbel
step "2" type 2
step "Enter" key Return
step "3" type 3
step "+/- (n)" type n
step "Enter" key Return
query zorbel Stack
step "7" type 7
step "where am I (KP_Enter)" key KP_Enter
WAIT=2 step "flat review: this line (KP_Begin)" key KP_Begin
step "8" type 8
WAIT=2 step "flat review after the change" key KP_Begin
tab_to zorbel Swap
WAIT=2 step "Space (Swap)" key space
stop zorbel

# Actions said in words: the comma as the point, a paste of nothing, a copy, a mode with its
# value, a swap of equal values, a button pressed with Space, a clear of an empty stack, nothing to
# redo, "+" in a scrolled view, the view below the stack, Backspace.
start zorbel
step "Ctrl+V (nothing on the clipboard)" key ctrl+v
step "2 2 , 5 (the comma)" type 22,5
step "Enter" key Return
step "Ctrl+C (copy)" key ctrl+c
step "# (HEX)" type '#'
step "d (DEC)" type d
step "Ctrl+D (Dupe)" key ctrl+d
step "Ctrl+W (Swap of equal values)" key ctrl+w
step "1" type 1
step "Enter" key Return
tab_to zorbel Swap
WAIT=2 step "Space (Swap)" key space
step "Ctrl+L (Clear)" key ctrl+l
step "Ctrl+L (Clear of an empty stack)" key ctrl+l
step "Ctrl+Y (nothing to redo)" key ctrl+y
for n in 1 2 3; do
    step "$n" type $n
    step "Enter" key Return
done
step "Down" key Down
step "+ (in a scrolled view)" type +
step "Down (below the stack)" key Down
step "0 . 5" type 0.5
step "Backspace" key BackSpace
stop zorbel

start zuk
step "5" type 5
step "where am I (KP_Enter)" key KP_Enter
WAIT=2 step "flat review: this line (KP_Begin)" key KP_Begin
step "*" type '*'
step "3" type 3
step "Enter" key Return
WAIT=2 step "flat review after the change" key KP_Begin
step "where am I" key KP_Enter
step "-" type -
step "1 8" type 18
step "Enter" key Return
query zuk Display
step "Ctrl+C (copies the negative result)" key ctrl+c
WAIT=2 step "Ctrl+V (no key types its sign: refused)" key ctrl+v
stop zuk

read_whole

# Typing heard with Orca's key echo off and its character echo on: as text put into the display.
orca_with enableKeyEcho=false enableEchoByCharacter=true
read_whole
start zuk
step "1" type 1
step "2" type 2
step "+" type +
step "3" type 3
step "Enter" key Return
# Operators, a replaced one, a second point and a refusal echo as digits do
step "6" type 6
step "*" type '*'
step "- (replaces *)" type -
step "2" type 2
step "Enter" key Return
step ". 5" type .5
step ". (a second point)" type .
step "/" type /
step "0" type 0
step "Enter (division by 0)" key Return
stop zuk
start zorbel
step "4" type 4
step "2" type 2
step "Enter" key Return
stop zorbel

#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy at the top of the tree) over the product sources and the project
# headers they include, using a build folder's compile_commands.json.
#
#   tools/run-clang-tidy.sh [-j N] [--checks GLOBS] [--fix] [--all] [BUILD_DIR]  BUILD_DIR: build/ (dev preset)
#
# Product sources: the .cpp files of platform/, zorbel/, zuk/ and tools/ in the compile database,
# without tests, test support and fuzz targets, and without the files of the pending list below
# (--all takes those too). Prints each finding once (a header's findings show up in every file that
# includes it), then the number of findings per check and per file.
# Exit status 0 when nothing was found, 1 for findings, 2 when clang-tidy could not run.
# --checks narrows the checks of .clang-tidy (clang-tidy's --checks, e.g. '-*,readability-braces-*').
# --fix applies clang-tidy's fix-its, one file at a time so no header is rewritten twice at once;
# build and test afterwards (clang-tidy 14's fix for readability-implicit-bool-conversion can drop
# needed parentheses around a flag test), so best with --checks limited to the braces.
set -uo pipefail

# Files that still have findings and are skipped, as sources and as headers, until they are clean:
# a path prefix each (a folder ends in "/"). Empty: every product file is checked.
pending=()

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

jobs=$(nproc)
fix=0
all=0
build=
checks=()
while (($#)); do
    case $1 in
    -j) jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    --fix) fix=1; shift ;;
    --all) all=1; shift ;;
    --checks) checks=("--checks=$2"); shift 2 ;;
    --checks=*) checks=("$1"); shift ;;
    -h | --help) sed -n '2,15p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) build=$1; shift ;;
    esac
done
build=${build:-$root/build}
build=$(cd "$build" 2>/dev/null && pwd) || { echo "run-clang-tidy: no build folder ${build}" >&2; exit 2; }
db=$build/compile_commands.json
if [[ ! -f $db ]]; then
    echo "run-clang-tidy: $db is missing; configure first (cmake --preset dev)" >&2
    exit 2
fi

tidy=
for t in clang-tidy-14 clang-tidy; do
    command -v "$t" >/dev/null && { tidy=$t; break; }
done
[[ -n $tidy ]] || { echo "run-clang-tidy: clang-tidy not found (Debian package clang-tidy)" >&2; exit 2; }

((all)) && pending=()
is_pending() {
    local p
    for p in "${pending[@]}"; do [[ $1 == "$p"* ]] && return 0; done
    return 1
}

mapfile -t files < <(python3 - "$db" "$root" "${pending[@]}" <<'EOF'
import json, os, re, sys
db, root, pending = sys.argv[1], sys.argv[2], tuple(sys.argv[3:])
product = re.compile(r"^(platform|zorbel|zuk|tools)/")
skip = re.compile(r"(^|/)(tests|testing|fuzz)/|_test\.cpp$")
seen = set()
for entry in json.load(open(db)):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    rel = os.path.relpath(path, root)
    if product.match(rel) and not skip.search(rel) and not rel.startswith(pending) and rel not in seen:
        seen.add(rel)
        print(rel)
EOF
)
if ((${#files[@]} == 0)); then
    echo "run-clang-tidy: no product sources in $db" >&2
    exit 2
fi

cd "$root"
# Project headers only; the build folder's generated files and system headers stay out, and so do
# pending headers (named one by one then, as the filter is a regular expression without negation).
header_filter="^$root/(platform|zorbel|zuk|tools)/"
if ((${#pending[@]})); then
    headers=()
    while IFS= read -r h; do
        is_pending "$h" || headers+=("${h//./\\.}")
    done < <(git ls-files 'platform/*.h' 'zorbel/*.h' 'zuk/*.h' 'tools/*.h')
    header_filter="^$root/($(IFS='|'; echo "${headers[*]}"))\$"
fi
out=$(mktemp -d /tmp/zorbel-tidy.XXXXXX)
trap 'rm -rf "$out"' EXIT

echo "clang-tidy ($("$tidy" --version | grep -o 'version [0-9.]*')) over ${#files[@]} files, $db"
((${#pending[@]})) && echo "pending, not checked: ${pending[*]}"
if ((fix)); then
    for f in "${files[@]}"; do
        "$tidy" -p "$build" --quiet --header-filter="$header_filter" "${checks[@]}" --fix "$f" >>"$out/all.log" 2>&1
    done
else
    printf '%s\n' "${files[@]}" | xargs -P "$jobs" -I{} sh -c \
        '"$1" -p "$2" --quiet --header-filter="$3" ${6:+"$6"} "$4" >"$5/$(echo "$4" | tr / _).log" 2>&1' \
        _ "$tidy" "$build" "$header_filter" {} "$out" "${checks[*]}"
    cat "$out"/*.log >"$out/all.log"
fi

# "path:line:col: warning: text [check]", paths from the top of the tree, each finding once.
grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' "$out/all.log" | sed "s|^$root/||" | sort -t: -k1,1 -k2,2n -k3,3n -u |
    while IFS= read -r line; do
        [[ $line == *": error: "* ]] || ! is_pending "$line" && printf '%s\n' "$line"
    done >"$out/findings"
count=$(wc -l <"$out/findings")
if grep -q -E ': error: ' "$out/findings"; then
    grep -E ': error: ' "$out/findings"
    echo "run-clang-tidy: clang-tidy could not compile some files (errors above)" >&2
    exit 2
fi
if ((count == 0)); then
    echo "clang-tidy: no findings"
    exit 0
fi

cat "$out/findings"
echo
echo "Findings per check:"
sed -E 's/.*\[([^]]+)\]$/\1/' "$out/findings" | sort | uniq -c | sort -k1,1nr -k2
echo
echo "Findings per file:"
cut -d: -f1 "$out/findings" | sort | uniq -c | sort -k1,1nr -k2
echo
echo "clang-tidy: $count findings"
exit 1

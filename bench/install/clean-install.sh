#!/usr/bin/env bash
# Installs both packages into a fresh Debian 12 root, as a user would, and starts each program.
#
#   sudo bench/install/clean-install.sh [BUILD_DIR]      (default build-release)
#
# Makes a minimal Debian 12 root with debootstrap (from the archive the host's apt uses), installs
# quorvel_*.deb and strideon_*.deb from BUILD_DIR with apt, which brings in their dependencies,
# runs each program's --version and starts it on Qt's offscreen platform until its window has
# been painted. Prints one line per package; progress and timings go to standard error. Needs
# root (debootstrap, chroot) and the network; not part of the tests. The root is removed at the
# end; ZORBEL_KEEP_ROOT=1 keeps it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:-$here/build-release}" && pwd)

[[ $(id -u) -eq 0 ]] || { echo "clean-install: run as root (debootstrap and chroot need it)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "clean-install: debootstrap is missing (apt-get install debootstrap)" >&2; exit 1; }

# package  program
packages=("quorvel zorbel" "strideon zuk")
debs=()
for entry in "${packages[@]}"; do
    read -r package _ <<<"$entry"
    found=("$build"/"${package}"_*_amd64.deb)
    [[ -f ${found[0]} && ${#found[@]} -eq 1 ]] ||
        { echo "clean-install: no single ${package}_*_amd64.deb in $build (cmake --build --preset release --target package)" >&2; exit 1; }
    debs+=("${found[0]}")
done

# The Debian archive the host's apt reads, so the root comes from where the host's packages come.
mirror=""
if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources)
fi
if [[ -z $mirror && -f /etc/apt/sources.list ]]; then
    mirror=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /:\/\//) { print $i; exit } }' /etc/apt/sources.list)
fi

root=$(mktemp -d /var/tmp/zorbel-clean-root.XXXXXX)
log=$root.log
cleanup() {
    umount "$root/proc" 2>/dev/null || true
    if [[ ${ZORBEL_KEEP_ROOT:-0} == 1 ]]; then
        echo "clean-install: root kept in $root" >&2
    else
        rm -rf --one-file-system "$root" "$log"
    fi
}
trap cleanup EXIT
now() { date +%s.%N; }
took() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.2f s", b - a }'; }

start=$(now)
echo "clean-install: debootstrap bookworm into $root (log $log)" >&2
debootstrap --variant=minbase bookworm "$root" ${mirror:+"$mirror"} >"$log" 2>&1 ||
    { tail -20 "$log" >&2; echo "clean-install: debootstrap failed" >&2; exit 1; }
echo "clean-install: base system in $(took "$start"), $(du -smx "$root" | cut -f1) MB" >&2

# The host's Debian sources and network settings (security updates, proxies, snapshot dates).
if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    rm -f "$root/etc/apt/sources.list"
    cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/"
fi
for conf in /etc/apt/apt.conf.d/*; do
    grep -q '^Acquire::' "$conf" 2>/dev/null && cp "$conf" "$root/etc/apt/apt.conf.d/"
done
mount -t proc proc "$root/proc"
mkdir -p "$root/tmp/packages"
cp "${debs[@]}" "$root/tmp/packages/"

step=$(now)
base_size=$(du -smx "$root" | cut -f1)
base_count=$(chroot "$root" dpkg-query -W | wc -l)
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
in_root apt-get update -q >>"$log" 2>&1
names=()
for deb in "${debs[@]}"; do names+=("/tmp/packages/$(basename "$deb")"); done
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${names[@]}" >>"$log" 2>&1 ||
    { tail -20 "$log" >&2; echo "clean-install: apt-get install failed" >&2; exit 1; }
count=$(($(chroot "$root" dpkg-query -W | wc -l) - base_count))
echo "clean-install: both packages and their dependencies ($count packages) installed in $(took "$step"), +$(($(du -smx "$root" | cut -f1) - base_size)) MB" >&2

status=0
for entry in "${packages[@]}"; do
    read -r package program <<<"$entry"
    line="$package"
    installed=$(in_root dpkg-query -W -f='${Version} ${Status}' "$package" 2>/dev/null || true)
    line+=" ($installed):"
    version=$(in_root "/usr/bin/$program" --version 2>&1) || true
    line+=" $program --version \"$version\";"
    # An empty text to type: the program paints its window, paints it again and ends with 0.
    started=$(now)
    if out=$(in_root env QT_QPA_PLATFORM=offscreen ZORBEL_TYPE_AFTER_FIRST_PAINT= XDG_RUNTIME_DIR=/tmp \
        timeout 30 "/usr/bin/$program" 2>&1) && grep -q '^typed 0$' <<<"$out"; then
        line+=" started offscreen and painted, ended in $(took "$started"): ok"
    else
        line+=" window not painted: FAILED ($(tr '\n' ' ' <<<"$out" | cut -c1-200))"
        status=1
    fi
    [[ $version == "$program "* ]] || status=1
    echo "$line"
done
echo "clean-install: done in $(took "$start")" >&2
exit $status

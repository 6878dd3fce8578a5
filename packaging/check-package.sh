#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package and its desktop metadata as far as that can be done without
# a desktop: both validators without a single remark, the package's file list and
# control fields, the manual pages, the packaged command, and that apt can resolve
# the dependencies. Every check runs; the script fails if any of them failed.
#   packaging/check-package.sh [BUILD-FOLDER]      (default: build; `make package` first)
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(dirname "$here")"
build_dir="$(cd "${1:-$source_dir/build}" && pwd)" || exit 2
app_id=io.github.plenmark.plenmark
icon_sizes=(16 22 24 32 48 64 128 256)

failures=0
checks=0
pass() { checks=$((checks + 1)); echo "ok    $1"; }
fail() {
    checks=$((checks + 1)); failures=$((failures + 1)); echo "FAIL  $1"
    if [ -n "${2:-}" ]; then printf '%s\n' "${2%$'\n'}" | sed 's/^/      /'; fi
}

for tool in desktop-file-validate appstreamcli dpkg-deb file man apt-get; do
    if ! command -v "$tool" >/dev/null; then
        echo "check-package: $tool is missing (scripts/install-deps.sh installs it)" >&2
        exit 2
    fi
done

# The newest package in the build folder: older versions may lie beside it.
deb="$(find "$build_dir" -maxdepth 1 -name 'plenmark_*.deb' -printf '%T@ %p\n' | sort -n | tail -n 1 | cut -d ' ' -f 2-)"
if [ -z "$deb" ]; then
    echo "check-package: no plenmark_*.deb in $build_dir (run make package)" >&2
    exit 2
fi
echo "checking $deb"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
root="$work/root"

# A validator passes only when it has no warning or error to report; AppStream's
# pedantic remarks count too.
validate_desktop() {
    local out
    # Hints pass (the entry names both Education and Science, as a teaching program of a
    # science should); any warning or error fails.
    if out="$(desktop-file-validate "$1" 2>&1)" && [ -z "$(grep -vE ': hint: |^$' <<<"$out")" ]; then pass "desktop-file-validate $2"; else fail "desktop-file-validate $2" "$out"; fi
}
validate_metainfo() {
    local out
    if out="$(appstreamcli validate --no-net --pedantic --explain "$1" 2>&1)" && ! grep -qE '^[EWIP]: ' <<<"$out"; then pass "appstreamcli validate $2"; else fail "appstreamcli validate $2" "$out"; fi
}
validate_desktop "$here/$app_id.desktop" "(source)"
validate_metainfo "$here/$app_id.metainfo.xml" "(source)"
validate_desktop "$root/usr/share/applications/$app_id.desktop" "(packaged)"
validate_metainfo "$root/usr/share/metainfo/$app_id.metainfo.xml" "(packaged)"
if out="$(appstreamcli validate-tree --no-net --pedantic --explain "$root" 2>&1)" && ! grep -qE '^[EWIP]: ' <<<"$out"; then pass "appstreamcli validate-tree"; else fail "appstreamcli validate-tree" "$out"; fi

# The file list: everything the install rules promise, and nothing else (a stray
# install rule would otherwise ship test programs or headers unnoticed).
expected=(
    usr/bin/plenmark
    usr/bin/plenmark-sheet
    "usr/share/applications/$app_id.desktop"
    "usr/share/metainfo/$app_id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    usr/share/man/man1/plenmark.1.gz
    usr/share/man/man1/plenmark-sheet.1.gz
    usr/share/doc/plenmark/copyright
)
for size in "${icon_sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
listed="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)"
missing="$(comm -23 <(printf '%s\n' "${expected[@]}" | sort) <(printf '%s\n' "$listed"))"
extra="$(comm -13 <(printf '%s\n' "${expected[@]}" | sort) <(printf '%s\n' "$listed"))"
if [ -z "$missing" ]; then pass "package holds the programs, desktop entry, icons, metainfo, manual pages and copyright"; else fail "files missing from the package" "$missing"; fi
if [ -z "$extra" ]; then pass "package holds no other files"; else fail "unexpected files in the package" "$extra"; fi

for program in plenmark plenmark-sheet; do
    kind="$(file -b "$root/usr/bin/$program" 2>&1)"
    if [[ -x "$root/usr/bin/$program" && "$kind" == ELF*executable* ]]; then pass "$program is an executable"; else fail "$program is not an executable" "$kind"; fi
done

bad_icons=""
for size in "${icon_sizes[@]}"; do
    kind="$(file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" 2>&1)"
    [[ "$kind" == "PNG image data, $size x $size,"* ]] || bad_icons+="${size}x${size}: $kind"$'\n'
done
kind="$(file -b "$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg" 2>&1)"
[[ "$kind" == SVG* ]] || bad_icons+="scalable: $kind"$'\n'
if [ -z "$bad_icons" ]; then pass "icons have the sizes of their folders"; else fail "icons of the wrong kind or size" "$bad_icons"; fi

# The desktop entry starts a program the package installs, with an icon it installs.
exec_line="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$app_id.desktop")"
icon_line="$(sed -n 's/^Icon=//p' "$root/usr/share/applications/$app_id.desktop")"
if [ "${exec_line%% *}" = plenmark ] && [ "$icon_line" = "$app_id" ]; then pass "desktop entry names the packaged program and icon"; else fail "desktop entry names Exec=$exec_line Icon=$icon_line"; fi

# Control fields. A Depends on the C and Qt libraries shows that dpkg-shlibdeps ran.
field() { dpkg-deb -f "$deb" "$1"; }
control_problems=""
[ "$(field Package)" = plenmark ] || control_problems+="Package: $(field Package)"$'\n'
[ "$(field Section)" = education ] || control_problems+="Section: $(field Section)"$'\n'
[ -n "$(field Maintainer)" ] || control_problems+="no Maintainer"$'\n'
[ "$(field Description | wc -l)" -gt 2 ] || control_problems+="no extended Description"$'\n'
depends="$(field Depends | sed 's/[,|]/\n/g' | sed 's/^ *//; s/[ (].*//')"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -qxF "$library" <<<"$depends" || control_problems+="Depends lacks $library: $(field Depends)"$'\n'
done
if [ -z "$control_problems" ]; then pass "control fields (package, section, maintainer, description, dependencies)"; else fail "control fields" "$control_problems"; fi

# Manual pages: the pages built (from packaging/*.1.in and the programs' help) and the
# packaged ones render, without a warning.
for page in "$build_dir/man/plenmark-sheet.1" "$build_dir/man/plenmark.1" "$root/usr/share/man/man1/plenmark-sheet.1.gz" "$root/usr/share/man/man1/plenmark.1.gz"; do
    shown="${page#"$build_dir"/}"
    shown="${shown#"$root"/}"
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
    rendered="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)"
    if [ -z "$warnings" ] && grep -q '^NAME' <<<"$rendered" && grep -q '^SYNOPSIS' <<<"$rendered"; then
        pass "man -l $shown"
    else
        fail "man -l $shown" "$warnings"
    fi
done

# The packaged (stripped) command still answers.
answer="$("$root/usr/bin/plenmark-sheet" 24:25:0 73:25:0 2>&1)"
if [ "$answer" = $'G43\tG43T\tG43T07\tG43T07/NE\tG43T07I\tG43T07I09' ]; then pass "packaged plenmark-sheet numbers 24:25:0 73:25:0"; else fail "packaged plenmark-sheet 24:25:0 73:25:0" "$answer"; fi

# Every bundled font is named in the copyright file.
unlisted=""
for font in "$source_dir"/data/fonts/*.ttf; do
    name="data/fonts/$(basename "$font")"
    covered=no
    while read -r pattern; do
        # shellcheck disable=SC2053 # the Files: entries are glob patterns
        [[ "$name" == $pattern ]] && covered=yes
    done < <(sed -n 's/^Files: //p' "$here/copyright" | tr ' ' '\n' | grep -v '^\*$')
    [ $covered = yes ] || unlisted+="$name"$'\n'
done
if [ -z "$unlisted" ]; then pass "copyright names every bundled font"; else fail "fonts missing from packaging/copyright" "$unlisted"; fi

# The window manager draws the Hindi window titles, with a Devanagari face of the system's.
recommends="$(dpkg-deb -f "$deb" Recommends 2>/dev/null || true)"
if grep -qw 'fonts-noto-core' <<<"$recommends"; then pass "package recommends a Devanagari face (fonts-noto-core)"; else fail "package does not recommend fonts-noto-core" "Recommends: $recommends"; fi

# apt can install the package with what the archive (or this machine) has.
if out="$(apt-get install --simulate --no-install-recommends "$deb" 2>&1)" && grep -qE '^(Inst|Conf) plenmark ' <<<"$out"; then
    pass "apt-get install --simulate resolves the dependencies"
elif grep -q 'plenmark is already the newest version' <<<"$out"; then
    pass "apt-get install --simulate: the same version is already installed"
else
    fail "apt-get install --simulate" "$out"
fi

echo "check-package: $((checks - failures)) of $checks checks passed"
[ "$failures" -eq 0 ]

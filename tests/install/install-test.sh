#!/usr/bin/env bash
# Installs the build into a scratch prefix, checks that every file is where the desktop looks
# for it and passes its validator, and starts both programs from the installed paths.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.quilvane.quilvane
expected=(
    bin/quilvane bin/quilvane-cli
    share/quilvane/main.jpg
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg
    share/man/man1/quilvane.1 share/man/man1/quilvane-cli.1
    share/man/zh_CN/man1/quilvane.1 share/man/zh_CN/man1/quilvane-cli.1
    share/kio/servicemenus/quilvane-dolphin-files.desktop
    share/kio/servicemenus/quilvane-dolphin-folder.desktop
    share/Thunar/sendto/thunar-sendto-quilvane-background.desktop
    share/bash-completion/completions/quilvane-cli
)
for size in 16 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
    [[ -f "$prefix/$file" ]] || fail "not installed: $file"
done
[[ -n "$(find "$prefix" -path '*/quilvane/quilvane-webpreview.so')" ]] || fail "no browser-view plugin"
[[ ! -e "$prefix/bin/main.jpg" ]] || fail "data installed into bin/"
for size in 16 32 48 64 128 256; do
    got=$(file -b "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -o "$size x $size" || true)
    [[ -n "$got" ]] || fail "the ${size}px icon is not ${size}x${size}"
done

for entry in "$prefix/share/applications/$id.desktop" "$prefix"/share/Thunar/sendto/*.desktop; do
    desktop-file-validate "$entry" || fail "desktop-file-validate $(basename "$entry")"
done
appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$id.metainfo.xml" \
    || fail "appstreamcli validate"
for page in "$prefix"/share/man/man1/*.1 "$prefix"/share/man/zh_CN/man1/*.1; do
    man --warnings -l "$page" >/dev/null 2>"$prefix/man.err" || true
    [[ ! -s "$prefix/man.err" ]] || fail "manual page warnings in $page: $(cat "$prefix/man.err")"
done

version=$("$prefix/bin/quilvane-cli" --version)
[[ "$version" == *2.5.1* ]] || fail "quilvane-cli --version said: $version"

gui_version=$("$prefix/bin/quilvane" --version)
[[ "$gui_version" == "quilvane 2.5.1" ]] || fail "quilvane --version said: $gui_version"

# The main window from the installed program: it must find its picture in share/quilvane.
set +e
timeout -s TERM 10 "$prefix/bin/quilvane" >"$prefix/gui.out" 2>"$prefix/gui.err"
code=$?
set -e
[[ $code == 124 ]] || fail "quilvane ended by itself (exit $code): $(cat "$prefix/gui.err")"
if grep -q 'main.jpg' "$prefix/gui.err"; then
    fail "the installed quilvane did not find its picture: $(cat "$prefix/gui.err")"
fi
echo "installed and started from a scratch prefix"

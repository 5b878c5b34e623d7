#!/usr/bin/env bash
# Builds the two Debian packages from a release build, installs them on this machine, starts
# quilvane-cli and the main window from the installed paths, and removes them again.
# Needs root and dpkg; says so and does nothing otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $(id -u) != 0 ]] || ! command -v dpkg >/dev/null; then
    echo "package test skipped: needs root and dpkg"
    exit 0
fi
for p in quilvane quilvane-cli; do
    if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        echo "package test skipped: $p is installed here already, and is left alone"
        exit 0
    fi
done

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps.sh)"

scripts/build.sh release
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd build-release && cpack -G DEB -B "$out" >/dev/null)
debs=("$out"/quilvane-cli_*.deb "$out"/quilvane_*.deb)
for deb in "${debs[@]}"; do
    printf '%s: %s bytes (installed %s KiB)\n  Depends: %s\n  Recommends: %s\n' \
        "$(basename "$deb")" "$(stat -c %s "$deb")" "$(dpkg-deb -f "$deb" Installed-Size)" \
        "$(dpkg-deb -f "$deb" Depends)" "$(dpkg-deb -f "$deb" Recommends)"
done

# Debian's own checks: no error and no warning on either package; all it says is shown.
lintian --display-info "${debs[@]}" 2>&1 | grep -v 'running with root privileges' >"$out/lintian.txt" || true
if [[ -s $out/lintian.txt ]]; then
    sed 's/^/  lintian: /' "$out/lintian.txt"
else
    echo "  lintian: no errors, warnings or notes"
fi
if grep -E '^[EW]: ' "$out/lintian.txt" >/dev/null; then
    fail "lintian found errors or warnings: $(grep -E '^[EW]: ' "$out/lintian.txt" |
        awk '{ print $3 }' | sort -u | tr '\n' ' ')"
fi

cleanup() {
    dpkg -r quilvane quilvane-cli >/dev/null 2>&1 || true
    rm -rf "$out"
}
trap cleanup EXIT
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "${debs[@]}" >/dev/null

[[ $(/usr/bin/quilvane-cli --version) == *2.5.1* ]] || fail "installed quilvane-cli --version"
[[ -f /usr/share/quilvane/main.jpg ]] || fail "no /usr/share/quilvane/main.jpg"
[[ -f /usr/share/applications/org.quilvane.quilvane.desktop ]] || fail "no desktop file"
set +e
QTWEBENGINE_DISABLE_SANDBOX=1 xvfb-run -a -s '-screen 0 1280x1024x24' \
    timeout -s TERM 15 /usr/bin/quilvane >"$out/gui.out" 2>"$out/gui.err"
code=$?
set -e
[[ $code == 124 ]] || fail "installed quilvane ended by itself (exit $code): $(cat "$out/gui.err")"
! grep -q main.jpg "$out/gui.err" || fail "installed quilvane did not find its picture"
dpkg -r quilvane quilvane-cli >/dev/null
[[ ! -e /usr/bin/quilvane-cli ]] || fail "quilvane-cli left behind after removal"
echo "package test passed: built, installed, started and removed both packages"

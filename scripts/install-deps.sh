#!/usr/bin/env bash
# Installs what Quilvane needs to build, run and test on Debian 12 (as root), only if missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools libgl-dev
    qt6-qpa-plugins libxcb1-dev libssl-dev
    xvfb xauth fonts-noto-cjk fonts-arphic-ukai fonts-arphic-uming fonts-liberation fonts-dejavu-core
    qt6-translations-l10n qt6-l10n-tools qt6-tools-dev opencc imagemagick perl
    desktop-file-utils appstream man-db file dpkg-dev fakeroot
    bash-completion libxcb1-dev zsh fish
    # The Wayland platform, and a headless compositor and X11 tools for the tests that look at
    # the screen; lintian for the package test.
    qt6-wayland weston x11-utils lintian
    # The sanitizer build and the fuzz target: clang with its runtimes (ASan, UBSan, libFuzzer).
    clang libclang-rt-14-dev
    # setpriv, for the tests that run the command as an ordinary user.
    util-linux
    # The C library's messages in each language of the program.
    locales
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locales whose C-library messages the program shows: English, Simplified and Traditional
# Chinese.
wanted=(en_US.UTF-8 zh_CN.UTF-8 zh_TW.UTF-8)
generate=0
for l in "${wanted[@]}"; do
    if ! locale -a | grep -qix "${l%.UTF-8}.utf8"; then
        sed -i "s/^# *\(${l} UTF-8\)/\1/" /etc/locale.gen
        generate=1
    fi
done
((generate == 0)) || locale-gen

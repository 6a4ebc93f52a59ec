#!/usr/bin/env bash
# Installs what tiltyard needs to build and run on Debian 12 (x86-64 host,
# 32-bit x86 target). With --tests it also installs what only the tests
# need (the Windows cross toolchain and Wine, a browser, packaging checks,
# a window manager, the debugger). Does nothing when everything is already present.
set -euo pipefail

packages=(
  cmake make ninja-build g++-multilib
  qt6-base-dev:i386 qt6-base-dev-tools libqt6printsupport6:i386 qt6-qpa-plugins:i386
  qt6-charts-dev:i386 qt6-svg-dev:i386 libqt6opengl6-dev:i386 nlohmann-json3-dev
  libgtest-dev:i386 libgmock-dev:i386
  xvfb xauth x11-apps imagemagick
  locales
)
test_packages=(
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 googletest
  wine wine32:i386
  chromium
  lintian desktop-file-utils dpkg-dev file zip groff man-db
  openbox xdotool
  gdb
)
if [ "${1:-}" = "--tests" ]; then
  packages+=("${test_packages[@]}")
fi

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
  need_update=1
fi
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

# The tests also show numbers under a locale whose decimal separator is a comma.
need_locale() { ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; }

if [ ${#missing[@]} -eq 0 ] && [ -z "${need_update:-}" ] && ! need_locale; then
  echo "setup: everything is installed"
  exit 0
fi

if [ ${#missing[@]} -gt 0 ] || [ -n "${need_update:-}" ]; then
  echo "setup: installing ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if need_locale; then
  echo "setup: generating the de_DE.UTF-8 locale"
  as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

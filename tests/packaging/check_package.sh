#!/usr/bin/env bash
# Checks of the Debian package, one per call:
#   check_package.sh build    CPACK_CONFIG WORK   makes the package in WORK
#   check_package.sh contents WORK VERSION        unpacks it: files, desktop entry, manual page, libraries
#   check_package.sh lintian  WORK                lintian reports no error
#   check_package.sh version  WORK VERSION        the unpacked program's --version
#   check_package.sh install  BUILD               cmake --install into a fresh prefix: manuals, links, files
# The package steps after build find the one package that the build step left in WORK.
set -euo pipefail

step=$1
shift

fail() {
  echo "check_package: $*" >&2
  exit 1
}

the_package() {
  local found=("$1"/tiltyard_*_i386.deb)
  [ ${#found[@]} -eq 1 ] && [ -f "${found[0]}" ] || fail "expected one package in $1, found: ${found[*]}"
  echo "${found[0]}"
}

# A fresh folder for the unpacked files; removed when the step ends.
unpack() {
  unpacked=$(mktemp -d)
  trap 'rm -rf "$unpacked"' EXIT
  dpkg-deb -x "$1" "$unpacked"
}

# A manual page formats without a single warning, through groff and man,
# and its text holds WORD.
check_manual() {
  local page=$1 word=$2 warnings
  warnings=$(zcat "$page" | groff -ww -man -z 2>&1)
  [ -z "$warnings" ] || fail "groff warnings in $page: $warnings"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warnings in $page: $warnings"
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q -- "$word" || fail "$page lacks $word"
}

# Every relative link of the Markdown files in a documentation folder (the
# README and the documents beside it) reaches an installed file.
check_links() {
  local docdir=$1 markdown target broken=()
  while IFS= read -r -d '' markdown; do
    while IFS= read -r target; do
      target=${target%%#*}
      case $target in ''|*://*|mailto:*) continue ;; esac
      [ -e "$(dirname "$markdown")/$target" ] || broken+=("${markdown#"$docdir"/}: $target")
    done < <(grep -o '\]([^)]*)' "$markdown" | sed 's/^](//; s/)$//')
  done < <(find "$docdir" -name '*.md' -print0)
  [ ${#broken[@]} -eq 0 ] || fail "links that reach no installed file: ${broken[*]}"
}

case $step in
  build)
    config=$1 work=$2
    rm -rf "$work"
    mkdir -p "$work"
    cpack --config "$config" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
    the_package "$work" >/dev/null
    ;;

  contents)
    work=$1 version=$2
    package=$(the_package "$work")
    # tiltyard_<version>-<build>_i386.deb, and the control fields agree.
    name=$(basename "$package")
    [[ $name =~ ^tiltyard_${version//./\\.}-[0-9]+_i386\.deb$ ]] || fail "package name $name"
    build=${name#tiltyard_"$version"-}
    build=${build%_i386.deb}
    [ "$(dpkg-deb -f "$package" Version)" = "$version-$build" ] || fail "control version"
    [ "$(dpkg-deb -f "$package" Architecture)" = i386 ] || fail "architecture"
    # The dependencies come from the libraries the program links.
    depends=$(dpkg-deb -f "$package" Depends)
    for library in libc6 libstdc++6 libqt6core6 libqt6widgets6; do
      [[ $depends == *"$library "* || $depends == *"$library," || $depends == *"$library" ]] ||
        fail "Depends lacks $library: $depends"
    done

    unpack "$package"
    for file in usr/bin/tiltyard \
                usr/share/applications/tiltyard.desktop \
                usr/share/icons/hicolor/scalable/apps/tiltyard.svg \
                usr/share/man/man1/tiltyard.1.gz \
                usr/share/man/man1/tiltyard-results.1.gz \
                usr/share/doc/tiltyard/README.md \
                usr/share/doc/tiltyard/copyright \
                usr/share/doc/tiltyard/changelog.Debian.gz; do
      [ -f "$unpacked/$file" ] || fail "missing $file"
    done
    file -b "$unpacked/usr/bin/tiltyard" | grep -q 'ELF 32-bit LSB executable, Intel 80386' ||
      fail "not an i386 executable: $(file -b "$unpacked/usr/bin/tiltyard")"
    # Every library the program needs is found on this machine.
    if ldd "$unpacked/usr/bin/tiltyard" | grep -q 'not found'; then
      ldd "$unpacked/usr/bin/tiltyard"
      fail "unresolved libraries"
    fi

    desktop-file-validate "$unpacked/usr/share/applications/tiltyard.desktop" ||
      fail "desktop entry does not validate"
    grep -qx 'Exec=tiltyard' "$unpacked/usr/share/applications/tiltyard.desktop" || fail "Exec line"
    grep -qx 'Icon=tiltyard' "$unpacked/usr/share/applications/tiltyard.desktop" || fail "Icon line"

    check_manual "$unpacked/usr/share/man/man1/tiltyard.1.gz" --rounds
    check_manual "$unpacked/usr/share/man/man1/tiltyard-results.1.gz" --by-sub
    check_links "$unpacked/usr/share/doc/tiltyard"

    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
      "$unpacked/usr/share/doc/tiltyard/copyright" || fail "copyright file is not machine-readable"
    grep -q '^License: GPL-3+' "$unpacked/usr/share/doc/tiltyard/copyright" || fail "copyright licence"
    ;;

  lintian)
    work=$1
    package=$(the_package "$work")
    # Warnings are shown; an error fails. Running as root earns a notice.
    lintian --fail-on error "$package" 2>&1 | grep -v 'running with root privileges' || true
    lintian --fail-on error "$package" >/dev/null 2>&1 || fail "lintian reports errors"
    ;;

  version)
    work=$1 version=$2
    unpack "$(the_package "$work")"
    set +e
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$unpacked/usr/bin/tiltyard" --version 2>&1)
    rc=$?
    set -e
    echo "$output"
    [ $rc -eq 0 ] || fail "tiltyard --version exited with $rc"
    [[ $output == *"$version"* ]] || fail "no version $version in the output"
    ;;

  install)
    build=$1
    prefix=$(mktemp -d)
    trap 'rm -rf "$prefix"' EXIT
    cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; fail "cmake --install failed"; }
    rm -f "$prefix.log"
    for file in bin/tiltyard bin/tiltyard-results share/doc/tiltyard/README.md; do
      [ -f "$prefix/$file" ] || fail "missing $file"
    done
    # man finds both pages by name under the prefix, as it does under
    # /usr/local once the prefix's man folder is on its path.
    for page in tiltyard tiltyard-results; do
      found=$(MANPATH="$prefix/share/man" man -w "$page" 2>/dev/null) || fail "man finds no $page"
      [ "$found" = "$prefix/share/man/man1/$page.1.gz" ] || fail "man finds $page at $found"
    done
    check_manual "$prefix/share/man/man1/tiltyard-results.1.gz" --by-sub
    check_links "$prefix/share/doc/tiltyard"
    # The changelog belongs to the Debian package alone.
    changelog=$(find "$prefix" -name 'changelog.Debian*')
    [ -z "$changelog" ] || fail "a plain install holds $changelog"
    ;;

  *)
    fail "unknown step $step"
    ;;
esac

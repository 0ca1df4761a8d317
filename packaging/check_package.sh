#!/usr/bin/env bash
# Builds the Debian package from a built tree (build/release unless given), unpacks it into a
# scratch root and checks the installation: the files in place, the dependencies found by
# dpkg-shlibdeps, the desktop entry, metainfo and MIME type valid, the manual pages readable,
# and the installed program starting offscreen from a home folder with a project argument,
# making the user's library from the starter library and exiting cleanly.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package check: $*" >&2; exit 1; }

rm -rf "$build/package"
(cd "$build" && cpack -G DEB >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$build"/package/rovelan_*.deb)
echo "== package $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libgvc6 qt6-qpa-plugins \
               fonts-liberation fonts-dejavu-core qt6-translations-l10n; do
  [[ "$depends" == *"$package"* ]] || fail "Depends lacks $package: $depends"
done

# Every dependency can be met on this machine (apt only simulates the installation).
apt-get install --simulate "$(realpath "$deb")" >"$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log" >&2; fail "apt cannot install the package"; }

root="$scratch/root"
dpkg -x "$deb" "$root"
expected_programs="rovelan rovelan-libtool rovelan-run"
[ "$(ls "$root/usr/bin" | tr '\n' ' ' | sed 's/ $//')" = "$expected_programs" ] ||
  fail "usr/bin holds $(ls "$root/usr/bin" | tr '\n' ' '), not $expected_programs"
for file in share/rovelan/elements.lib share/rovelan/examples/shift_left.kfq \
            share/applications/rovelan.desktop share/metainfo/org.rovelan.rovelan.metainfo.xml \
            share/mime/packages/rovelan.xml share/icons/hicolor/scalable/apps/rovelan.svg \
            share/icons/hicolor/scalable/mimetypes/application-x-rovelan-project.svg \
            share/rovelan/translations/rovelan_en.qm; do
  [ -s "$root/usr/$file" ] || fail "missing $file"
done
for size in 16 22 24 32 48 64 128 256; do
  for icon in apps/rovelan mimetypes/application-x-rovelan-project; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/$icon.png"
    file -b "$png" | grep -q "PNG image data, $size x $size" || fail "no $size px PNG for $icon"
  done
done

desktop-file-validate "$root/usr/share/applications/rovelan.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.rovelan.rovelan.metainfo.xml" >/dev/null
# The MIME database of the scratch root, built from the package's type: *.kfq must map to it.
XDG_DATA_DIRS="$root/usr/share" update-mime-database "$root/usr/share/mime"
grep -q '^application/x-rovelan-project:\*\.kfq$' "$root/usr/share/mime/globs" ||
  fail "the MIME database does not map *.kfq to application/x-rovelan-project"

# Each tool's page in Russian by default and in English for an English locale (-L, since the
# locale itself need not be installed on this machine).
for tool in rovelan-run rovelan-libtool; do
  page=$(MANPATH="$root/usr/share/man" LANG=C.UTF-8 MANPAGER=cat MANWIDTH=100 man "$tool" 2>&1) ||
    fail "man $tool: $page"
  # rovelan-run's two forms are the two lines of its synopsis; the library tool's commands are
  # described one by one.
  if [[ $tool == rovelan-run ]]; then order='*NAME*SYNOPSIS*rovelan-run*rovelan-run*--grade*DESCRIPTION*'
  else order='*NAME*rovelan-libtool*DESCRIPTION*Использование*'; fi
  # shellcheck disable=SC2053
  [[ "$page" == $order ]] || fail "the manual page of $tool is not in order: $page"
  page=$(MANPATH="$root/usr/share/man" LANG=C.UTF-8 MANPAGER=cat MANWIDTH=100 man -L en "$tool" 2>&1) ||
    fail "man -L en $tool: $page"
  if [[ $tool == rovelan-run ]]; then order='*NAME*SYNOPSIS*rovelan-run*rovelan-run*--grade*DESCRIPTION*'
  else order='*NAME*rovelan-libtool*DESCRIPTION*Usage:*'; fi
  # shellcheck disable=SC2053
  [[ "$page" == $order ]] || fail "the English manual page of $tool is not in order: $page"
done

# The installed tools find the installed translation.
english=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 "$root/usr/bin/rovelan-run" --help)
[[ "$english" == Usage:* ]] || fail "the installed rovelan-run does not speak English under LANG=en_US.UTF-8: $english"

# Started as from the menu: the working folder is a home folder without elements.lib, and
# the project lies in a folder without one either.
home="$scratch/home"
mkdir -p "$home" "$scratch/projects"
cp "$root/usr/share/rovelan/examples/shift_left.kfq" "$scratch/projects/"
status=0
(cd "$home" && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" XDG_RUNTIME_DIR="$scratch" \
  QT_QPA_PLATFORM=offscreen timeout 60 "$root/usr/bin/rovelan" --quit-after-start \
  "$scratch/projects/shift_left.kfq" >"$scratch/rovelan.log" 2>&1) || status=$?
[ "$status" -eq 0 ] || { cat "$scratch/rovelan.log" >&2; fail "the installed program did not start and exit cleanly (status $status)"; }
user_library=$(find "$home/.local/share" -name elements.lib 2>/dev/null | head -n 1)
[ -n "$user_library" ] || fail "the installed program made no user library"
cmp -s "$user_library" "$root/usr/share/rovelan/elements.lib" ||
  fail "the user library $user_library differs from the starter library"
echo "== installed program started with a project and made ${user_library#"$home"/}"

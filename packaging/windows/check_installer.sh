#!/usr/bin/env bash
# Checks the Windows packages under Wine, each in a fresh Wine prefix: the installer installs
# silently (/S, for the current user), the installed program starts offscreen with an example
# project from a folder without elements.lib and makes the user's library, the tools speak
# both languages, .kfq is associated with the program in the registry, and the uninstaller
# removes everything it installed, leaving the user's own files. The portable zip starts too.
#   check_installer.sh SETUP.EXE ZIP
set -euo pipefail
setup=$(realpath "$1")
zip=$(realpath "$2")
cd "$(dirname "$0")/../.."
repo=$PWD

scratch=$(mktemp -d)
export WINEPREFIX=$scratch/prefix
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# What the installed program needs comes with it: nothing from the build.
unset WINEPATH
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "installer check: $*" >&2; exit 1; }

# A registry value as Wine's reg prints it, without the line ends Windows gives it.
reg_value() { wine reg query "$1" ${2:+/v "$2"} ${3:+$3} 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_[A-Z_]*[[:space:]]*//p' | head -n 1; }
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }

wineboot -i >/dev/null 2>&1
wineserver -w
# Windows has no display here: Wine's null driver stands in for the screen.
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1

wine "$setup" /S
wineserver -w
install_dir=$(reg_value 'HKCU\Software\Rovelan' InstallDir)
[ -n "$install_dir" ] || fail "the installer recorded no installation folder"
root=$(unix_path "$install_dir")
echo "== installed in $install_dir"
for file in bin/rovelan.exe bin/rovelan-run.exe bin/rovelan-libtool.exe bin/Qt6Core.dll bin/Qt6Widgets.dll \
            bin/platforms/qwindows.dll bin/translations/qtbase_ru.qm bin/qt.conf uninstall.exe \
            share/rovelan/elements.lib share/rovelan/examples/shift_left.kfq share/rovelan/translations/rovelan_en.qm; do
  [ -s "$root/$file" ] || fail "missing $file"
done
menu=$(unix_path "$(wine cmd /c echo '%APPDATA%' 2>/dev/null | tr -d '\r')")/Microsoft/Windows/Start\ Menu/Programs
[ -f "$menu/Ровелан.lnk" ] || fail "no Start-menu entry in $menu"

# The file type: .kfq names the program's class, which opens a file with the program.
[ "$(reg_value 'HKCU\Software\Classes\.kfq' '' /ve)" = "Rovelan.Project" ] || fail ".kfq is not associated"
command=$(reg_value 'HKCU\Software\Classes\Rovelan.Project\shell\open\command' '' /ve)
[[ "$command" == *'\bin\rovelan.exe" "%1"' ]] || fail "the open command is $command"
icon=$(reg_value 'HKCU\Software\Classes\Rovelan.Project\DefaultIcon' '' /ve)
[ -s "$(unix_path "$icon")" ] || fail "the file type's icon $icon is missing"

# The tools find their translation beside them.
english=$(LANG=en_US.UTF-8 wine "$root/bin/rovelan-run.exe" --help 2>&1 | tr -d '\r')
[[ "$english" == Usage:* ]] || fail "rovelan-run does not speak English under LANG=en_US.UTF-8: $english"
russian=$(LANG=ru_RU.UTF-8 wine "$root/bin/rovelan-run.exe" --help 2>&1 | tr -d '\r')
[[ "$russian" == Использование:* ]] || fail "rovelan-run does not speak Russian under LANG=ru_RU.UTF-8: $russian"

# Started as from the menu, with a project from elsewhere, in a folder and under a name as a
# student gives them.
mkdir -p "$scratch/Проекты" "$scratch/away"
cp "$root/share/rovelan/examples/shift_left.kfq" "$scratch/Проекты/сдвиг влево.kfq"
status=0
(cd "$scratch/away" && QT_QPA_PLATFORM=offscreen timeout 120 wine "$root/bin/rovelan.exe" --quit-after-start \
  "$(winepath -w "$scratch/Проекты/сдвиг влево.kfq" | tr -d '\r')" >"$scratch/rovelan.log" 2>&1) || status=$?
[ "$status" -eq 0 ] || { cat "$scratch/rovelan.log" >&2; fail "the installed program did not start and exit cleanly (status $status)"; }
appdata=$(unix_path "$(wine cmd /c echo '%APPDATA%' 2>/dev/null | tr -d '\r')")
user_library="$appdata/Ровелан/elements.lib"
[ -f "$user_library" ] || fail "the installed program made no user library in $appdata"
cmp -s "$user_library" "$root/share/rovelan/elements.lib" || fail "the user library differs from the starter library"
echo "== installed program started with a project and made %APPDATA%\\Ровелан\\elements.lib"

# The user's own file in the program's folder stays, and so does the user's library.
echo "mine" >"$root/share/rovelan/examples/my_project.kfq"
wine "$root/uninstall.exe" /S
wineserver -w
sleep 2  # the uninstaller runs from a copy of itself, which ends after the one that started it
wineserver -w
left=$(cd "$root" && find . -type f | sort | tr '\n' ' ')
[ "$left" = "./share/rovelan/examples/my_project.kfq " ] || fail "the uninstaller left $left"
[ -f "$user_library" ] || fail "the uninstaller removed the user's library"
[ ! -e "$menu/Ровелан.lnk" ] || fail "the Start-menu entry is still there"
[ -z "$(reg_value 'HKCU\Software\Classes\.kfq' '' /ve)" ] || fail ".kfq is still associated"
[ -z "$(reg_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Rovelan' DisplayName)" ] ||
  fail "the program is still listed as installed"
echo "== uninstalled: only the user's files are left"

# The portable zip: unpacked anywhere, it starts the same.
mkdir -p "$scratch/portable"
(cd "$scratch/portable" && unzip -q "$zip")
portable=$(find "$scratch/portable" -maxdepth 2 -name bin -type d | head -n 1)
status=0
(cd "$scratch/away" && QT_QPA_PLATFORM=offscreen timeout 120 wine "$portable/rovelan.exe" --quit-after-start \
  >"$scratch/portable.log" 2>&1) || status=$?
[ "$status" -eq 0 ] || { cat "$scratch/portable.log" >&2; fail "the program from the zip did not start (status $status)"; }
echo "== the portable zip starts"

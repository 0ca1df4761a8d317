#!/usr/bin/env bash
# The Windows build from this Debian machine: installs the cross tools, builds Qt for mingw-w64
# from Debian's own source package (the version the Linux build uses) into a cache folder
# outside the repository, cross-builds googletest, builds the project in build/windows with
# warnings as errors, and makes the portable zip and the NSIS installer in
# build/windows/package/.
#   --test       afterwards runs every test under Wine and checks the installer in a fresh
#                Wine prefix (packaging/windows/check_installer.sh)
#   --qt-only    stops after Qt and googletest (to fill the cache)
# ROVELAN_WINDOWS_CACHE names the cache folder (by default /var/cache/rovelan-windows for root,
# $XDG_CACHE_HOME/rovelan-windows otherwise); ROVELAN_JOBS the number of parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD
here=$repo/packaging/windows

run_tests=0
qt_only=0
for argument in "$@"; do
  case "$argument" in
    --test) run_tests=1 ;;
    --qt-only) qt_only=1 ;;
    *) echo "usage: $0 [--test] [--qt-only]" >&2; exit 2 ;;
  esac
done

jobs=${ROVELAN_JOBS:-$(nproc)}
if [ -n "${ROVELAN_WINDOWS_CACHE:-}" ]; then cache=$ROVELAN_WINDOWS_CACHE
elif [ "$(id -u)" -eq 0 ]; then cache=/var/cache/rovelan-windows
else cache=${XDG_CACHE_HOME:-$HOME/.cache}/rovelan-windows
fi
mkdir -p "$cache"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# ---- packages
source tools/install_deps.sh
ROVELAN_PACKAGES+=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 wine nsis fonts-liberation
                   icoutils zip unzip locales)
install_deps

# Wine takes a program's language from the Unix locale it starts in, which must exist: the
# tools' tests start them in these.
wanted_locales=(en_US.UTF-8 en_GB.UTF-8 de_DE.UTF-8 ru_RU.UTF-8)
missing_locales=()
for l in "${wanted_locales[@]}"; do
  locale -a | grep -qix "${l%.UTF-8}.utf8" || missing_locales+=("$l")
done
if [ ${#missing_locales[@]} -gt 0 ]; then
  echo "== generating the locales ${missing_locales[*]}"
  for l in "${missing_locales[@]}"; do
    grep -q "^$l UTF-8" /etc/locale.gen 2>/dev/null || echo "$l UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  done
  $sudo locale-gen >/dev/null
fi

has_deb_src() {
  grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}
if ! has_deb_src; then
  # Debian's archive for this release, as the binary entries name it.
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "== adding a deb-src entry for Debian $codename"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$codename" | $sudo tee /etc/apt/sources.list.d/rovelan-debian-src.sources >/dev/null
  $sudo apt-get update
fi

mingw_dlls=(/usr/lib/gcc/x86_64-w64-mingw32/*-posix/libgcc_s_seh-1.dll
            /usr/lib/gcc/x86_64-w64-mingw32/*-posix/libstdc++-6.dll
            /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)

# ---- Qt from Debian's source package
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_prefix=$cache/qt
toolchain=$cache/mingw-w64-posix.cmake
compiler="$(x86_64-w64-mingw32-g++-posix --version | head -n 1)"
# Tablet events need 3rdparty/wintab, which Debian's source drops; direct2d and directwrite3
# must stay on, without them 6.4 does not link.
qt_configure=(-release -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32-
  -qt-host-path /usr -nomake examples -nomake tests -no-pkg-config -no-dbus -no-opengl -no-zstd -no-icu
  -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-doubleconversion
  -no-feature-network -no-feature-sql -no-feature-xml -no-feature-concurrent -no-feature-tabletevent
  -no-feature-vulkan)
qt_stamp="qt6-base $qt_version
configure ${qt_configure[*]}
compiler $compiler
toolchain $(sha256sum "$here/mingw-w64-posix.cmake" | cut -d' ' -f1)"

if [ "$(cat "$qt_prefix/rovelan-stamp" 2>/dev/null)" != "$qt_stamp" ]; then
  echo "== building Qt $qt_version for Windows into $qt_prefix"
  started=$(date +%s)
  rm -rf "$qt_prefix" "$cache/qt-src" "$cache/qt-build" "$cache/deps"
  cp "$here/mingw-w64-posix.cmake" "$toolchain"
  mkdir -p "$cache/qt-src"
  # The version the Linux build uses; another one only when the archive no longer has it.
  (cd "$cache/qt-src" && { apt-get source -q "qt6-base=$qt_version" || apt-get source -q qt6-base; } >source.log 2>&1) ||
    { cat "$cache/qt-src/source.log" >&2; exit 1; }
  source_dir=$(find "$cache/qt-src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
  mkdir -p "$cache/qt-build"
  (cd "$cache/qt-build" &&
    "$source_dir/configure" -prefix "$qt_prefix" "${qt_configure[@]}" -- -G Ninja \
      -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      >configure.log 2>&1) || { tail -n 60 "$cache/qt-build/configure.log" >&2; exit 1; }
  cmake --build "$cache/qt-build" --parallel "$jobs" >"$cache/qt-build/build.log" 2>&1 ||
    { grep -m 20 -B 5 -A 20 'FAILED\|error:' "$cache/qt-build/build.log" >&2; exit 1; }
  cmake --install "$cache/qt-build" >"$cache/qt-build/install.log" 2>&1
  printf '%s' "$qt_stamp" >"$qt_prefix/rovelan-stamp"
  echo "== Qt built in $(( $(date +%s) - started )) s"
  rm -rf "$cache/qt-src" "$cache/qt-build"
fi

# ---- googletest and the header-only JSON library, in one prefix beside Qt
deps=$cache/deps
deps_stamp="googletest $(dpkg-query -W -f='${Version}' googletest)
nlohmann-json $(dpkg-query -W -f='${Version}' nlohmann-json3-dev)
$qt_stamp"
if [ "$(cat "$deps/rovelan-stamp" 2>/dev/null)" != "$deps_stamp" ]; then
  echo "== building googletest for Windows into $deps"
  rm -rf "$deps" "$cache/gtest-build"
  cmake -S /usr/src/googletest -B "$cache/gtest-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$deps" >/dev/null
  cmake --build "$cache/gtest-build" --parallel "$jobs" >/dev/null
  cmake --install "$cache/gtest-build" >/dev/null
  rm -rf "$cache/gtest-build"
  mkdir -p "$deps/include" "$deps/share/cmake"
  cp -r /usr/include/nlohmann "$deps/include/"
  cp -r /usr/share/cmake/nlohmann_json "$deps/share/cmake/"
  printf '%s' "$deps_stamp" >"$deps/rovelan-stamp"
fi
# Qt's own texts in Russian (the file dialogs, the edit boxes' menus), from Debian's package:
# where the cross-built Qt looks for them when the tests run, and in the program folder.
mkdir -p "$qt_prefix/translations"
cp /usr/share/qt6/translations/qtbase_ru.qm "$qt_prefix/translations/"
[ "$qt_only" -eq 1 ] && exit 0

# ---- the project
build=$repo/build/windows
export WINEPREFIX=${ROVELAN_WINEPREFIX:-$cache/wineprefix}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The DLLs the programs load when they run from the build folder (the tests, the discovery of
# the tests at build time): Qt's and mingw-w64's runtime.
windows_path() { local p=$1; echo "Z:${p//\//\\}"; }  # this machine's files as Wine sees them
winepath_list=$(windows_path "$qt_prefix/bin")
for dll in "${mingw_dlls[@]}"; do winepath_list+=";$(windows_path "$(dirname "$dll")")"; done
export WINEPATH="$winepath_list"
export QT_QPA_PLATFORM=offscreen
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== a Wine prefix for the tests in $WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wineserver -w
  # No display: Wine's null driver stands in for the screen, the tests draw offscreen.
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
fi

ccache=$(command -v ccache || true)
echo "== build (Windows, mingw-w64 g++)"
# -O2 as the Linux build: g++ 12 warns falsely (-Wrestrict) about string concatenation at -O3.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DROVELAN_WERROR=ON -DROVELAN_BENCHMARKS=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DCMAKE_CROSSCOMPILING_EMULATOR=wine ${ccache:+-DCMAKE_CXX_COMPILER_LAUNCHER=ccache} >/dev/null
cmake --build "$build" -j "$jobs"

# ---- the program folder, as Qt's deployment tool lays it out, and the two packages
version=$(sed -n 's/^project(rovelan VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
stage=$build/stage
rm -rf "$stage" "$build/package"
cmake --install "$build" --prefix "$stage" >/dev/null
bin=$stage/bin
cp "${mingw_dlls[@]}" "$bin/"
for module in Core Gui Widgets PrintSupport; do cp "$qt_prefix/bin/Qt6$module.dll" "$bin/"; done
for plugins in platforms styles imageformats; do
  mkdir -p "$bin/$plugins"
  find "$qt_prefix/plugins/$plugins" -name '*.dll' -exec cp {} "$bin/$plugins/" \;
done
rm -f "$bin/platforms/qminimal.dll" "$bin/platforms/qdirect2d.dll"
mkdir -p "$bin/translations"
cp /usr/share/qt6/translations/qtbase_ru.qm "$bin/translations/"
# Qt's paths (plugins, its translations) relative to the program's folder.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\n' >"$bin/qt.conf"
find "$bin" -name '*.exe' -o -name '*.dll' | xargs x86_64-w64-mingw32-strip --strip-unneeded

mkdir -p "$build/package"
name=rovelan-$version-win64
(cd "$build" && rm -rf "$name" && cp -r stage "$name" && rm -f "package/$name.zip" &&
  zip -qr9 "package/$name.zip" "$name" && rm -rf "$name")
# The installer's lists: every staged file, and the folders deepest first for the uninstaller.
lists=$build/nsis
mkdir -p "$lists"
: >"$lists/install.nsh"
: >"$lists/uninstall.nsh"
while IFS= read -r dir; do
  relative=${dir#"$stage"}
  echo "SetOutPath \"\$INSTDIR${relative//\//\\}\"" >>"$lists/install.nsh"
  find "$dir" -mindepth 1 -maxdepth 1 -type f | sort | while IFS= read -r file; do
    echo "File \"$file\"" >>"$lists/install.nsh"
    relative_file=${file#"$stage"}
    echo "Delete \"\$INSTDIR${relative_file//\//\\}\"" >>"$lists/uninstall.nsh"
  done
done < <(find "$stage" -type d | sort)
find "$stage" -mindepth 1 -type d | sort -r | while IFS= read -r dir; do
  relative=${dir#"$stage"}
  echo "RMDir \"\$INSTDIR${relative//\//\\}\"" >>"$lists/uninstall.nsh"
done
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$lists" \
  -DOUTFILE="$build/package/$name-setup.exe" "$here/rovelan.nsi"
echo "== packages: $(cd "$build/package" && ls | tr '\n' ' ')"

if [ "$run_tests" -eq 1 ]; then
  # One Wine server for the whole run, so that each test does not start its own; its services
  # start here, so that none of them holds a test's output open after the test ended.
  wineserver -p 2>/dev/null || true  # or the one already running
  wine cmd /c exit </dev/null >/dev/null 2>&1
  trap 'wineserver -k 2>/dev/null || true' EXIT
  # What earlier runs left in the prefix: temporary files (read-only ones among them), and a
  # user's library and settings, which the tools would take.
  find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 3 -type d -name Temp -exec find {} -mindepth 1 -delete \;
  rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/{Ровелан,Rovelan}
  echo "== tests under Wine"
  # As on the course's Russian Windows: Wine gives every program the code page of this locale,
  # in which the tools receive Cyrillic file names. A test that fails is run once more: Wine now
  # and then loses a process that several start at once (seen once in many runs, never twice).
  env -u LC_ALL -u LC_CTYPE -u LANGUAGE LANG=ru_RU.UTF-8 \
    ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 --repeat until-pass:2 |
    tee "$repo/build/windows-ctest.log"
  echo "== installer: silent install into a fresh Wine prefix, started, associated, uninstalled"
  "$here/check_installer.sh" "$build/package/$name-setup.exe" "$build/package/$name.zip"
fi

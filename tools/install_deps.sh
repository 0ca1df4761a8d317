# Sourced by test.sh and run.sh: installs the Debian packages the build needs, only when
# something is missing, with sudo only when not root.
ROVELAN_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  fonts-dejavu-core fonts-liberation qt6-translations-l10n
  clang libclang-rt-14-dev clang-format clang-tidy
  gtkwave chromium
  nlohmann-json3-dev
  libgraphviz-dev qt6-svg-dev
  xvfb xauth
  dpkg-dev file help2man librsvg2-bin desktop-file-utils appstream shared-mime-info man-db
)

install_deps() {
  local missing=()
  for p in "${ROVELAN_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "== installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

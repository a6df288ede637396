# Shared by scripts/run and scripts/test: package installation and the build.
# shellcheck shell=bash

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages the program needs to be built and to run; Liberation Sans
# (fonts-liberation2) is the font its layouts are measured in.
VOLTARA_PROGRAM_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev libx11-dev libxcb1-dev
  fonts-liberation2
)

# What only the tests, the benchmarks and the fuzz targets need, on top.
VOLTARA_TEST_PACKAGES=(
  locales acl attr
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool openbox x11-utils x11-xkb-utils
  clang libclang-rt-14-dev clang-format-14 desktop-file-utils appstream
)

# Installs, with apt-get, only the packages that are not installed yet.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "error: packages missing (${missing[*]}) and not running as root" >&2
      return 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_tree DIR [cmake options...]: configures DIR and builds everything in it
# with all cores; BUILD_TARGET, when set, builds only that target.
build_tree() {
  local dir="$1"
  shift
  cmake -S "$ROOT" -B "$dir" "$@"
  cmake --build "$dir" --parallel "$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
}

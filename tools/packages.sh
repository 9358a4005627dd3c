# Debian packages the build, the tests and the program need; sourced by run.sh and test.sh.
VELMORA_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libswe-dev swe-basic-data swe-standard-data
  libgtest-dev googletest
  fonts-dejavu-core fonts-liberation2
)
# Screenshots of the windows when checking them by hand need imagemagick, xdotool and
# x11-apps as well; nothing installs them for you.
# The tests compare the shipped time regions with the system time-zone database. (The
# generators of data/ need tzdata libgeonames0 libgeonames-common iso-codes; no test runs them.)
VELMORA_PACKAGES+=(tzdata)
# (tools/agreement/make_gender_forms.py, which writes the word forms of the texts' agreement
# check, needs hunspell-ru and hunspell-tools; the check reads the committed list.)
# The function-name check reads the declarations with universal-ctags.
VELMORA_PACKAGES+=(python3 universal-ctags)
# Reading aloud: the speech synthesiser with its Russian voice, sound through Qt Multimedia.
VELMORA_PACKAGES+=(libespeak-ng-dev espeak-ng-data qt6-multimedia-dev)
# Qt's own Russian texts (standard buttons, dialogs, the text fields' context menu).
VELMORA_PACKAGES+=(qt6-translations-l10n)

# Installs whatever of VELMORA_PACKAGES (and the given extra names) is absent.
velmora_install_packages() {
  local missing=()
  for p in "${VELMORA_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# Configures once and builds incrementally into ./build: the targets named (the program
# alone is "velmora"), or everything (the tests, fuzz drivers and benchmarks) when none is.
velmora_build() {
  local root; root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  if [ ! -f "$root/build/build.ninja" ]; then
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$root/build" --parallel "$(nproc)" "${targets[@]}"
}

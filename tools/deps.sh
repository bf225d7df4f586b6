# Debian packages Quillet needs, and a helper that installs the missing ones.
# Sourced by run.sh and test.sh.

BUILD_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-gtk-platformtheme qt6-translations-l10n
  libhunspell-dev
  libicu-dev
  libzip-dev
)

# What the program uses at run time: the spelling dictionaries (without
# them the check says it found none) and the desktop's opener for help,
# the web page and mail.
RUN_PACKAGES=(
  hunspell-ru hunspell-en-us
  xdg-utils
)

TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format clang-tidy libclang-rt-14-dev
  libreoffice-writer-nogui unrtf
  xvfb xauth xdotool x11-apps x11-utils xclip imagemagick librsvg2-bin desktop-file-utils
  dpkg-dev file
  fonts-dejavu-core
)

# Installs whichever of the given packages are missing; asks apt only then,
# so that a second run costs nothing.
install_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Shared by run.sh and test.sh: installs what is missing, configures and builds.
# Sourced, not run.

CORVALDA_PACKAGES=(cmake g++ ninja-build pkg-config qt6-base-dev qt6-svg-dev libgl-dev
  fonts-liberation2 fonts-dejavu-core libbenchmark-dev poppler-utils libxlsxwriter-dev
  qt6-translations-l10n libfontconfig-dev)

corvalda_install() {
  local missing=()
  for p in "${CORVALDA_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# corvalda_configure <build-folder> [extra cmake arguments...]
corvalda_configure() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# corvalda_build <build-folder> [extra cmake arguments...]: everything, tests and benchmarks too.
corvalda_build() {
  local dir=$1
  shift
  corvalda_configure "$dir" "$@"
  cmake --build "$dir" --parallel "$(nproc)"
}

# corvalda_build_program <build-folder>: only the program and what its folder needs (the
# password file, the guide), so a first start does not wait for every test and benchmark.
corvalda_build_program() {
  local dir=$1
  corvalda_configure "$dir"
  cmake --build "$dir" --parallel "$(nproc)" --target corvalda
}

# corvalda_source_download <folder> <package>[=<version>]: puts a Debian source package's files
# in <folder>, for libraries the Windows build makes itself. apt-get source needs the deb-src
# lines of the system's own Debian sources, added once. Everything it prints goes to stderr.
corvalda_source_download() {
  local folder=$1 package=$2
  corvalda_install dpkg-dev >&2
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  local sources=/etc/apt/sources.list.d/debian.sources
  if [ -f "$sources" ] && [ ! -f /etc/apt/sources.list.d/debian-src.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$sources" | $sudo tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    $sudo apt-get update >&2
  fi
  rm -rf "$folder" && mkdir -p "$folder"
  (cd "$folder" && apt-get source --download-only "$package" >&2)
}

#!/usr/bin/env bash
# xlsxwriter.sh <folder>: cross-builds the workbook library libxlsxwriter for 64-bit Windows
# from Debian's own source package, as a static library against Debian's MinGW zlib
# (libz-mingw-w64-dev), into <folder>/xlsxwriter, and prints that path. Kept there once made.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$folder/xlsxwriter

if [ -f "$prefix/.corvalda-complete" ]; then
  echo "$prefix"
  exit 0
fi
rm -rf "$prefix"
source "$root/tools/setup.sh"
corvalda_install libz-mingw-w64-dev >&2
work=$folder/xlsxwriter-source
corvalda_source_download "$work" libxlsxwriter
tar -xf "$work"/libxlsxwriter_*.orig.tar.* -C "$work"
src=$(find "$work" -mindepth 2 -maxdepth 2 -name CMakeLists.txt -printf '%h\n' | head -1)
cmake -G Ninja -S "$src" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$root/tools/windows/mingw-toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF \
  -DUSE_SYSTEM_MINIZIP=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >&2
cmake --build "$work/build" --parallel "$(nproc)" >&2
cmake --install "$work/build" >&2
rm -rf "$work"
touch "$prefix/.corvalda-complete"
echo "$prefix"

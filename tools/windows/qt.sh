#!/usr/bin/env bash
# qt.sh <folder>: puts Qt for 64-bit Windows (MinGW-w64) in <folder>/qt6-mingw and prints
# that path. Kept there once made. Taken, in this order, from:
#   1. a prebuilt qt6-mingw-6.4.2.tar.xz in ../shared/windows beside the repository, or in
#      $CORVALDA_WINDOWS_QT_TARBALL;
#   2. Debian's own qt6-base source package, cross-built here (about 15 minutes on 2 cores).
# CORVALDA_WINDOWS_QT_FROM_SOURCE=1 skips the prebuilt one, to prove the source build.
# The host tools (moc, rcc, uic) are Debian's qt6-base-dev, of the same version.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$folder/qt6-mingw
version=6.4.2

if [ -f "$prefix/.corvalda-complete" ]; then
  echo "$prefix"
  exit 0
fi
rm -rf "$prefix"

tarball=""
for candidate in "${CORVALDA_WINDOWS_QT_TARBALL:-}" "$root/../shared/windows/qt6-mingw-$version.tar.xz" \
  "/work/shared/windows/qt6-mingw-$version.tar.xz"; do
  [ "${CORVALDA_WINDOWS_QT_FROM_SOURCE:-0}" = 1 ] && break
  if [ -n "$candidate" ] && [ -f "$candidate" ]; then
    tarball=$candidate
    break
  fi
done

if [ -n "$tarball" ]; then
  echo "Qt for Windows from $tarball" >&2
  tar -xJf "$tarball" -C "$folder"
else
  echo "Qt for Windows: building Debian's qt6-base $version source for MinGW-w64" >&2
  source "$root/tools/setup.sh"
  corvalda_install g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 >&2
  # The source of the very Qt whose host tools (moc, rcc, uic) the Windows build runs.
  host_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
  case "$host_version" in
    "$version"*) ;;
    *) echo "Qt for Windows: the host Qt is $host_version, not $version" >&2; exit 1 ;;
  esac
  work=$folder/qt6-source
  corvalda_source_download "$work" "qt6-base=$host_version"
  tar -xJf "$work"/qt6-base_"$version"*.orig.tar.xz -C "$work"
  mkdir -p "$prefix"
  cp "$root/tools/windows/mingw-toolchain.cmake" "$prefix/mingw-toolchain.cmake"
  cmake -G Ninja -S "$work/qtbase-everywhere-src-$version" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-toolchain.cmake" \
    -DQT_HOST_PATH=/usr -DQt6HostInfo_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DQT_BUILD_EXAMPLES=OFF \
    -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF -DINPUT_opengl=no -DFEATURE_opengl=OFF \
    -DFEATURE_vulkan=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_doubleconversion=OFF >&2
  ninja -C "$work/build" -j"$(nproc)" >&2
  cmake --install "$work/build" >&2
  rm -rf "$work"
fi
touch "$prefix/.corvalda-complete"
echo "$prefix"

#!/usr/bin/env bash
# build.sh <windows build folder> <linux build folder>: cross-builds the program, its tools
# and its tests for 64-bit Windows with MinGW-w64. The Linux build must be built already: it
# renders the artwork to PNG (the Windows build has no SVG renderer).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=$1
linux=$(cd "$2" && pwd)
qt=$("$root/tools/windows/qt.sh" "$dir/deps")
xlsxwriter=$("$root/tools/windows/xlsxwriter.sh" "$dir/deps")
# Qt's Italian texts are data, the same on every system: Debian's qt6-translations-l10n.
mkdir -p "$qt/translations"
cp /usr/share/qt6/translations/qtbase_it.qm "$qt/translations/"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVALDA_BENCH=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$qt/mingw-toolchain.cmake" \
  -DQT_HOST_PATH=/usr -DQt6HostInfo_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo \
  -DCORVALDA_ART_PNG_DIR="$linux/art-png" \
  -DCORVALDA_LINUX_BUILD="$linux" \
  -DXlsxWriter_INCLUDE_DIR="$xlsxwriter/include" -DXlsxWriter_LIBRARY="$xlsxwriter/lib/libxlsxwriter.a"
cmake --build "$dir" --parallel "$(nproc)"

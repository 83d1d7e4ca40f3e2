#!/usr/bin/env bash
# The same set-up as run.sh, then every test offscreen; non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
corvalda_install
corvalda_build build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --timeout 600 -j2

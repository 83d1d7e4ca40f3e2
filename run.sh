#!/usr/bin/env bash
# Installs what is missing, builds, prepares the program folder and starts Corvalda.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
corvalda_install
corvalda_build build
exec build/bin/corvalda "$@"

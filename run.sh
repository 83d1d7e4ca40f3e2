#!/usr/bin/env bash
# Installs what is missing, builds the program, prepares the program folder and starts Corvalda.
# The tests and benchmarks are built by ./test.sh.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
corvalda_install
corvalda_build_program build
exec build/bin/corvalda "$@"

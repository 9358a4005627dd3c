#!/usr/bin/env bash
# Installs what is missing, builds everything (the program, every test, fuzz driver and
# benchmark) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
velmora_install_packages
velmora_build
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 --parallel "$(nproc)"

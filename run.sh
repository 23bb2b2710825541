#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the sample
# textbook.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
if [ -x build/oqulyq/oqulyq ]; then
  # The fonts and the result file "vr" are found in the working folder.
  cd build/oqulyq && exec ./oqulyq
fi
exec build/src/cli/oqulyq-bank run data/test/data.dat

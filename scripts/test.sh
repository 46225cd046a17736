#!/usr/bin/env bash
# Builds every target in the development preset (warnings as errors, address and
# undefined-behaviour sanitizers) and runs the whole test suite. Installs missing packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
# The Debian package, so the package test can install and start it.
cmake --build --preset dev --target package
ctest --preset dev -j "$(nproc)"

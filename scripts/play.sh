#!/usr/bin/env bash
# Builds the release preset and starts the game. Installs missing packages first.
# Arguments go to the game, for example: scripts/play.sh --headless --seconds 10
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target rampdrive
exec build/release/rampdrive "$@"

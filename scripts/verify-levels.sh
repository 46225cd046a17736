#!/usr/bin/env bash
# Builds the release preset and drives every level with the autopilot (verify-levels). With
# enough cores every car model drives every level; otherwise the model rotates from level to
# level, so the check stays within about ten minutes. Extra arguments go to verify-levels.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release -DRAMPDRIVE_TESTS=OFF -DRAMPDRIVE_BENCH=OFF >/dev/null
cmake --build --preset release -j "$(nproc)" --target rampdrive
cores=$(nproc)
# Measured: a run of one level and car takes about 0.65 s of one core (release build), so the
# full 490 x 7 set needs about 2300 core-seconds: 10 minutes on 4 cores.
car=all
if (( cores < 4 )); then car=rotate; fi
exec build/release/rampdrive verify-levels --car "$car" --jobs "$cores" "$@"

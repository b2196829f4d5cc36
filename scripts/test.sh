#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite. PRESET=asan runs it under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${PRESET:-release}"
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"

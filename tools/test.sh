#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
# Usage: tools/test.sh [preset]   (default: default; also debug, asan)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash tools/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
ctest --preset "$preset"

#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
# Usage: tools/test.sh [preset]   (default: default; also debug, asan)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash tools/setup.sh
# CI builds with warnings as errors; a player's build only shows them.
werror=OFF
if [ -n "${CI:-}" ] && [ "${CI}" != "false" ]; then werror=ON; fi
cmake --preset "$preset" -DQM_WERROR="$werror" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
ctest --preset "$preset" -j"${CTEST_PARALLEL_LEVEL:-$(nproc)}"

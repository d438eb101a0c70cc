#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs the progress reader for
# the given number of seconds (default 60). New inputs stay in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash tools/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target progress_reader_fuzz -j"$(nproc)"
mkdir -p build/fuzz/corpus
build/fuzz/fuzz/progress_reader_fuzz -max_total_time="$seconds" -print_final_stats=1 \
  build/fuzz/corpus fuzz/corpus/progress_reader

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number
# of seconds (default 30): the progress, settings, remote configuration, day
# file and animation controller readers. New inputs stay in build/fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
targets=(progress_reader settings_reader remote_config_reader day_file_reader animation_controller)
bash tools/setup.sh
command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (tools/setup.sh installs it)" >&2; exit 1; }
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" --target "${targets[@]/%/_fuzz}"
for t in "${targets[@]}"; do
  echo "fuzz: $t for ${seconds} s"
  mkdir -p "build/fuzz/corpus/$t"
  log="build/fuzz/$t.log"
  # Inputs up to 64 KiB; one that takes over 10 s counts as a hang.
  if ! "build/fuzz/fuzz/${t}_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "build/fuzz/corpus/$t" "fuzz/corpus/$t" >"$log" 2>&1; then
    tail -n 80 "$log"
    echo "fuzz: $t failed; the whole log is $log" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$log" || true
done

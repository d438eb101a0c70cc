#!/usr/bin/env bash
# The soak: the bot plays every authored day to its end, and the table of how
# each went is printed. Usage: tools/soak.sh [default|asan] [jobs] [day regex]
#   tools/soak.sh              every day in the optimised build
#   tools/soak.sh asan 4       every day under the sanitizers, four at a time
#   tools/soak.sh default 1 '/day0[1-5]'
# Frame times are wall time around each frame's step; several days at once
# share the machine, so compare them only between runs with the same jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-default}"
jobs="${2:-1}"
only="${3:-}"
case "$build" in
  default) preset=soak ;;
  asan) preset=soak-asan ;;
  *) echo "soak.sh: the build is default or asan, not '$build'" >&2; exit 2 ;;
esac
cmake --build --preset "$build" -j6 --target qm_day_soak
out="build/$build/soak"
rm -rf "$out"
status=0
QM_SOAK_OUT="$PWD/$out" ctest --preset "$preset" -j"$jobs" ${only:+-R "$only"} || status=$?
printf '%-4s %-8s %10s %8s %6s %6s %8s %8s %5s\n' day result "game s" frames kills coins "mean ms" "worst ms" warn
if compgen -G "$out/*.tsv" >/dev/null; then
  sort -n "$out"/*.tsv | while IFS=$'\t' read -r day result secs frames kills coins mean worst warn hash; do
    printf '%-4s %-8s %10s %8s %6s %6s %8s %8s %5s\n' "$day" "$result" "$secs" "$frames" "$kills" "$coins" "$mean" "$worst" "$warn"
  done
fi
exit "$status"

#!/bin/sh
# Every bad flag value stops the game at once with a message and exit code 2,
# before anything is made on disk.
# Usage: bad_flags.sh GAME SCRATCH
game="$1"
scratch="$2"
rm -rf "$scratch" "$scratch.home" && mkdir -p "$scratch" "$scratch.home" || exit 1
# A flag wrongly taken as "the usual folder" must not reach the real one.
export HOME="$scratch.home" XDG_DATA_HOME="$scratch.home/data" XDG_CONFIG_HOME="$scratch.home/config"
long=$(printf 'x%.0s' $(seq 1 300))
fail=0
check() {
  want="$1"; shift
  if [ "$1" = "--frames" ]; then out=$("$game" --headless "$@" 2>&1); else out=$("$game" --headless --frames 1 "$@" 2>&1); fi
  code=$?
  if [ "$code" -ne 2 ] || ! printf '%s' "$out" | grep -q "^quellmarch: .*$want"; then
    echo "FAIL: $* -> exit $code: $out"
    fail=1
  fi
}
check "--data-dir has a part longer" --data-dir "$scratch/$long/d"
check "--data-dir needs a folder" --data-dir ""
check "--frames takes a whole number" --frames ""
check "--frames takes a whole number" --frames 0x10
check "--frames takes a whole number" --frames " 5"
check "--frames takes a whole number" --frames 2147483648
check "--seed takes a whole number" --seed -1
check "--seed takes a whole number" --seed 18446744073709551616
check "--seed takes a whole number" --seed 1e3
check "--day takes a whole number" --day 0
check "--memory-mb takes a whole number" --memory-mb 0x400
check "--probe-url takes an http:// or https:// address" --probe-url "file:///etc/passwd"
check "--probe-url takes an http:// or https:// address" --probe-url "example.com"
check "--probe-url must not carry a user name or password" --probe-url "https://user:secret@example.com/"
check "--probe-url must not carry a user name or password" --probe-url "http://user@example.com"
check "--probe-url has no host" --probe-url "https:///path"
[ -z "$(ls -A "$scratch" "$scratch.home" | grep -v ':$')" ] || { echo "FAIL: something was made:"; ls -AR "$scratch" "$scratch.home"; fail=1; }
# What stays allowed.
"$game" --headless --frames 0 --seed 18446744073709551615 --probe-url "" --data-dir "$scratch/ok" >/dev/null 2>&1 ||
  { echo "FAIL: good flags refused"; fail=1; }
exit "$fail"

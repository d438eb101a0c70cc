#!/usr/bin/env bash
# Runs one test program with a home and XDG folders of its own, so no test
# can read or write the user's data, settings or caches.
# Usage: scratch-home.sh ROOT PROGRAM [ARGS...]
set -u
root="$1"
shift
mkdir -p "$root"
dir="$(mktemp -d "$root/home-XXXXXX")" || exit 1
export HOME="$dir"
export XDG_DATA_HOME="$dir/.local/share"
export XDG_CONFIG_HOME="$dir/.config"
export XDG_CACHE_HOME="$dir/.cache"
export XDG_STATE_HOME="$dir/.local/state"
export TMPDIR="$dir/tmp"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$TMPDIR"
"$@"
rc=$?
chmod -R u+rwx "$dir" 2>/dev/null
rm -rf "$dir"
exit "$rc"

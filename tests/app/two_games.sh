#!/bin/sh
# Two games on one data folder: the second stops at once with its message and
# exit code, and the first goes on to save and quit normally.
# Usage: two_games.sh GAME FOLDER
game="$1"
dir="$2"
rm -rf "$dir" && mkdir -p "$dir" || exit 1
export HOME="$dir/home" XDG_DATA_HOME="$dir/home/data" XDG_CONFIG_HOME="$dir/home/config"

# A temporary file a crashed run left behind goes at the next start.
mkdir -p "$dir/saves" && printf '{"gameLe' > "$dir/saves/.Data.json.tmpAbC123"

"$game" --headless --data-dir "$dir" > "$dir/first.out" 2>&1 &
first=$!
# Wait for the first game's own save (at most 20 s).
i=0
until grep -q 'Data saved' "$dir/quellmarch.log" 2>/dev/null; do
  i=$((i + 1))
  if [ "$i" -gt 200 ] || ! kill -0 "$first" 2>/dev/null; then
    echo "the first game did not save"; kill "$first" 2>/dev/null; cat "$dir/first.out"; exit 1
  fi
  sleep 0.1
done

"$game" --headless --frames 60 --data-dir "$dir" > "$dir/second.out" 2>&1
second=$?
kill -TERM "$first"
wait "$first"
first_code=$?

cat "$dir/second.out"
fail=0
[ "$second" -eq 3 ] || { echo "second game exited with $second, not 3"; fail=1; }
grep -q 'another Quellmarch is already running on the data folder' "$dir/second.out" ||
  { echo "second game gave no clear message"; fail=1; }
[ "$first_code" -eq 0 ] || { echo "first game exited with $first_code"; cat "$dir/first.out"; fail=1; }
grep -q '"gameLevel":1' "$dir/saves/Data.json" || { echo "first game's save is missing"; fail=1; }
grep -q 'Quellmarch quit' "$dir/quellmarch.log" || { echo "first game did not quit normally"; fail=1; }
if grep -q 'failed\|rename' "$dir/quellmarch.log"; then echo "a write failed:"; grep 'failed\|rename' "$dir/quellmarch.log"; fail=1; fi
[ ! -e "$dir/saves/.Data.json.tmpAbC123" ] || { echo "the stale temporary file is still there"; fail=1; }
grep -q 'Removed 1 temporary file' "$dir/quellmarch.log" || { echo "the removal was not logged"; fail=1; }
exit "$fail"

#!/usr/bin/env bash
# Takes the README's pictures of the home screens with a prepared progress
# (day 6 open, coins to spend) in a scratch data folder, reaching each screen
# by clicking its buttons with --tap, as a player would with the mouse.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/default/src/app/quellmarch
out=${1:-docs}
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

shot() {  # name frames taps...
    local name=$1 frames=$2
    shift 2
    rm -rf "$scratch/data" && mkdir -p "$scratch/data/saves"
    cat > "$scratch/data/saves/Data.json" <<'JSON'
{"gameLevel":6,"playerLevel":3,"levelProgress":240,"coins":2375,"playerSet":{"primaryWeaponName":"Shotgun","secondaryWeaponName":"Pistol","meleeWeaponName":"Knife","grenadeName":"Fire Grenade"},"equipmentSetData":[{"name":"Shotgun","updateData":[{"name":"Damage","level":3}]}]}
JSON
    local args=()
    for t in "$@"; do args+=(--tap "$t"); done
    xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$scratch/data" --ads unavailable \
        --screenshot "$out/$name.png" --frames "$frames" "${args[@]}" > /dev/null 2>&1
    echo "$out/$name.png"
}

shot home 200
shot days 260 "200:440,480"
shot equipment 300 "200:840,480"
shot offer 320 "200:840,480" "280:1170,40"

#!/usr/bin/env bash
# Seeded, scripted headless runs through every planet and the endless mode, with a state dump
# every 100 frames: the same dumps before and after a change show it kept the game's behaviour.
#
#   bench/dumps.sh BUILD/bin/ostrevane OUT      (then: diff -r OUT_BEFORE OUT_AFTER)
#   SCREENSHOTS=1 bench/dumps.sh ...            also the picture of each dumped frame (N.png):
#                                               a change to drawing keeps every one the same
#
# The first run plays the first launch from an empty save (story, ship, control, Earth 1); the
# others start from the save it left, with every planet revealed and the space map opened on
# one planet (sqlite3 writes the two keys), and fly it for 40 seconds with the finger control:
# the ship follows a finger on the bottom strip while another taps the field.
set -euo pipefail
bin=$(realpath "$1")
out=$2
frames=3000
rm -rf "$out"
mkdir -p "$out"

# The play part of a run: from frame $1 to $frames, a finger sliding on the bottom strip and
# taps over the field, from a fixed sequence of numbers.
play() {
    local from=$1 seed=12345
    for ((f = from; f < frames; f += 7)); do
        seed=$(((seed * 1103515245 + 12345) % 2147483648))
        if (((f / 7) % 2 == 0)); then
            echo "$f touch-move $((40 + seed % 460)) 930"
        else
            echo "$f tap $((40 + seed % 460)) $((200 + (seed / 460) % 450))"
        fi
    done
}

run() { # name input-file save-dir
    local name=$1 input=$2 save=$3 args=()
    mkdir -p "$out/$name"
    for ((f = 100; f <= frames; f += 100)); do
        args+=(--dump "$f:$out/$name/$f.json")
        if [ -n "${SCREENSHOTS:-}" ]; then args+=(--screenshot "$f:$out/$name/$f.png"); fi
    done
    "$bin" --headless --seed 7 --save-dir "$save" --frames "$frames" --input "$input" "${args[@]}" 2>&1 |
        sed "s|$out|OUT|g" >"$out/$name/log.txt"
    echo "$name: $(grep -o '"state": *"[A-Z_]*"' "$out/$name/$frames.json" | head -1)"
}

# First launch: the story's taps, the ship, the control, the hint, then Earth 1.
{
    printf '100 tap 270 204\n250 tap 477 30\n1000 tap 443 240\n2050 tap 270 800\n2200 tap 270 55\n'
    play 2300
} >"$out/first.in"
run first "$out/first.in" "$out/first-save"

# Every planet from the space map (play, then a tap on the planet shown), and the endless mode.
{
    printf '100 tap 270 204\n400 tap 270 480\n'
    play 600
} >"$out/planet.in"
{
    printf '100 tap 389 479\n'
    play 400
} >"$out/endless.in"
for planet in EARTH MARS JUPITER SATURN URANUS NEPTUNE ENDLESS; do
    save="$out/save-$planet"
    cp -r "$out/first-save" "$save"
    current=$([ "$planet" = ENDLESS ] && echo EARTH || echo "$planet")
    sqlite3 "$save/PHOENIX.sqlite" "insert or replace into kv values
        ('IS_MARS_REVEAL','bool','true'), ('IS_JUPITER_REVEAL','bool','true'),
        ('IS_SATURN_REVEAL','bool','true'), ('IS_URANUS_REVEAL','bool','true'),
        ('IS_NEPTUNE_REVEAL','bool','true'), ('CURRENT_PLANET','text','\"APP_STATE_$current\"');"
    input="$out/planet.in"
    [ "$planet" = ENDLESS ] && input="$out/endless.in"
    run "$(echo "$planet" | tr A-Z a-z)" "$input" "$save"
done
# A whole session in one process: every planet from the map in turn (play, one swipe up to the
# previous planet of the ring, a tap), flown for 20 seconds and left through the pause menu,
# then the endless mode. Also the run to measure a session's peak memory with (see BASELINE.md).
{
    f=100
    for p in 0 1 2 3 4 5; do
        echo "$f tap 270 204"
        f=$((f + 300))
        if ((p > 0)); then
            printf '%d touch-down 270 700\n%d touch-move 270 500\n%d touch-move 270 300\n%d touch-up 270 300\n' \
                $f $((f + 2)) $((f + 4)) $((f + 5))
            f=$((f + 300))
        fi
        echo "$f tap 270 480"
        f=$((f + 200))
        frames=$((f + 1200)) play $f
        f=$((f + 1200))
        echo "$f key back"
        echo "$((f + 60)) tap 270 522"
        f=$((f + 360))
    done
    echo "$f tap 389 479"
    frames=$((f + 1400)) play $((f + 200))
} >"$out/session.in"
save="$out/save-SESSION"
cp -r "$out/first-save" "$save"
sqlite3 "$save/PHOENIX.sqlite" "insert or replace into kv values
    ('IS_MARS_REVEAL','bool','true'), ('IS_JUPITER_REVEAL','bool','true'),
    ('IS_SATURN_REVEAL','bool','true'), ('IS_URANUS_REVEAL','bool','true'),
    ('IS_NEPTUNE_REVEAL','bool','true'), ('CURRENT_PLANET','text','\"APP_STATE_EARTH\"');"
cp -r "$save" "$out/session-save" # for a session run of one's own (in a window, under /usr/bin/time -v)
session=$((($(tail -1 "$out/session.in" | cut -d' ' -f1) / 100 + 2) * 100))
frames=$session run session "$out/session.in" "$save"

# The saves hold the run's own random seed and times: only the dumps and logs are compared.
rm -rf "$out"/first-save "$out"/save-*
echo "a session's own run: cp -r $out/session-save S; $bin --save-dir S --frames $session --input $out/session.in"

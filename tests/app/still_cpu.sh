#!/usr/bin/env bash
# What the release game costs at rest in a real X window (a virtual X server, software OpenGL,
# no sound card): the CPU of the game's process and of its main thread over a span of seconds,
# at the settled menu, on the star map of a new campaign with its clock paused, nothing
# touched, and in a battle waiting on the player's turn, nothing moving. The way to the map is
# the one the window smoke test clicks (1280x720, fixed seed); the battle is a save of that
# seed's campaign in a battle on the player's turn, written by korvane_battle_save (built beside
# the game) and loaded in a second start by the menu's Play and Continue, the pointer then
# resting on the top bar, away from the battlefield.
#   still_cpu.sh GAME [SECONDS] [SETTINGS_JSON] [SCENES] [SCREENSHOT_DIR]
# SETTINGS_JSON, where given (an empty argument gives none), is the stored settings the game
# starts from (by default a first run's: 8x anti-aliasing, star-map particles on). SCENES picks
# some of "menu map battle" (all three by default). SCREENSHOT_DIR, where given, receives a
# screenshot of each scene as its span starts and as it ends (ImageMagick's import).
# Prints one line per scene: the process's CPU in percent of a core, its main thread's, the
# virtual X server's (which grows with every picture the game presents), the frames the game
# presented a second (read from the game by gdb, where gdb is installed: the game stands still
# for the moment it reads) and the game's resident memory at the end of the span, with its
# anonymous part (the heaps and the renderer's buffers; the rest is mapped files, the software
# renderer's libraries mostly). With KORVANE_STILL_DUMP=PREFIX set, each span also leaves the
# game's memory map (PREFIX-SCENE.smaps) and its threads' names (PREFIX-SCENE.threads), SCENE
# being menu, map or battle, for a closer look.
set -u
game="$1"
span="${2:-20}"
settings="${3:-}"
scenes="${4:-menu map battle}"
shots="${5:-}"
saver="$(dirname "$game")/korvane_battle_save"
wants() { [[ " $scenes " == *" $1 "* ]]; }
needed="Xvfb xdotool"
[ -n "$shots" ] && needed="$needed import"
for tool in $needed; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)"; exit 1; }
done
if wants battle && [ ! -x "$saver" ]; then
  echo "$saver is missing (it is built with the tests)"
  exit 1
fi
[ -n "$shots" ] && mkdir -p "$shots"
home=$(mktemp -d)
log="$home/game.log"
: >"$log"
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
export SDL_AUDIODRIVER=dummy KORVANE_SEED=20261220
unset SDL_VIDEODRIVER
if [ -n "$settings" ]; then
  mkdir -p "$XDG_CONFIG_HOME/korvane"
  cp "$settings" "$XDG_CONFIG_HOME/korvane/settings.json"
fi

# shellcheck source=tests/app/xwindow.sh
source "$(dirname "$0")/xwindow.sh"
start_x || { echo "the virtual X server did not start"; exit 1; }

wait_for() {  # pattern tenths: until the log holds one more line with the pattern than it did
  local left="$2" before="${waited[$1]:-0}"
  while [ "$(count "$1")" -le "$before" ] && [ "$left" -gt 0 ]; do
    sleep 0.1
    left=$((left - 1))
  done
  waited[$1]=$(count "$1")
  [ "$left" -gt 0 ]
}
declare -A waited
ticks() {  # pid [tid]: user + system clock ticks
  local f="/proc/$1/stat"
  [ -n "${2:-}" ] && f="/proc/$1/task/$2/stat"
  awk '{ sub(/.*\) /, ""); print $12 + $13 }' "$f"
}
# The frames the game has drawn and presented so far, or nothing without gdb.
frames() {
  command -v gdb >/dev/null || return 0
  timeout 60 gdb -p "$game_pid" -batch -ex "print (long)'engine::Graphics::FramesDrawn'()" 2>/dev/null |
    awk '/^\$1 = / { print $3 }'
}
now() { date +%s.%N; }
shot() {  # name
  [ -n "$shots" ] && import -window root "$shots/$1.png"
  return 0
}
measure() {  # name shot
  local hz p0 m0 x0 p1 m1 x1 f0 f1 t0 t1 rate
  hz=$(getconf CLK_TCK)
  shot "$2-start"
  f0=$(frames)
  t0=$(now)
  p0=$(ticks "$game_pid")
  m0=$(ticks "$game_pid" "$game_pid")
  x0=$(ticks "$xvfb")
  sleep "$span"
  p1=$(ticks "$game_pid")
  m1=$(ticks "$game_pid" "$game_pid")
  x1=$(ticks "$xvfb")
  rss=$(awk '/^VmRSS/ { print int($2 / 1024) }' "/proc/$game_pid/status")
  anon=$(awk '/^RssAnon/ { print int($2 / 1024) }' "/proc/$game_pid/status")
  [ -n "${KORVANE_STILL_DUMP:-}" ] && cat "/proc/$game_pid/smaps" >"$KORVANE_STILL_DUMP-$2.smaps" &&
    cat "/proc/$game_pid"/task/*/comm >"$KORVANE_STILL_DUMP-$2.threads"
  t1=$(now)
  f1=$(frames)
  shot "$2-end"
  rate="-"
  [ -n "$f0" ] && [ -n "$f1" ] && rate=$(awk -v a="$f0" -v b="$f1" -v t0="$t0" -v t1="$t1" 'BEGIN { printf "%.2f", (b - a) / (t1 - t0) }')
  awk -v n="$1" -v s="$span" -v hz="$hz" -v p=$((p1 - p0)) -v m=$((m1 - m0)) -v x=$((x1 - x0)) -v r="$rss" -v a="$anon" -v f="$rate" \
    'BEGIN { printf "%-24s game %6.1f %%  main thread %5.1f %%  X server %5.1f %%  frames %5s/s  resident %d MB (anonymous %d)\n", n, 100 * p / hz / s, 100 * m / hz / s, 100 * x / hz / s, f, r, a }'
}

start_game() {
  "$game" >>"$log" 2>&1 &
  game_pid=$!
  wait_for "Mech's icon generated!" 200 || { echo "the menu did not come up"; exit 1; }
}
quit_game() {
  kill -TERM "$game_pid"  # SDL turns this into a window-close request
  wait "$game_pid"
  game_pid=""
}
through_loading() {
  wait_for "done waiting for loading" 300 || { echo "the game scene did not load"; exit 1; }
  sleep 0.5
  xdotool key space
}

if wants menu || wants map; then
  start_game
  if wants menu; then
    sleep 8  # the menu fades in and settles
    xdotool mousemove 900 600
    sleep 2
    measure "menu, settled" menu
  else
    sleep 2
  fi
fi

if wants map; then
  new_campaign
  through_loading
  sleep 2.5
  for _ in 1 2 3 4 5; do click 640 396; done   # the briefing's choices and continues
  sleep 2.5
  for _ in 1 2 3 4; do click_until "UITutorial Hide" 1148 530; done
  [ "$(count "UITutorial Hide")" -ge 4 ] || { echo "the tutorial pages did not close"; exit 1; }
  # The pointer rests where it closed the last page; the map's camera tilt settles.
  sleep 5
  measure "star map, clock paused" map
fi

if wants battle; then
  [ -n "$game_pid" ] && quit_game
  "$saver" "$KORVANE_SEED" >>"$log" 2>&1 || { echo "the battle's save was not written"; exit 1; }
  first_launch=yes
  grep -q '"KV_FirstLaunch"' "$XDG_CONFIG_HOME/korvane/settings.json" 2>/dev/null && first_launch=""
  echo "--- the battle's start" >>"$log"
  start_game
  sleep 2  # the menu fades in
  [ -n "$first_launch" ] && click 640 493   # the first-launch note's Continue
  click 256 237            # Play
  click 256 237            # Continue: the battle's save
  through_loading
  wait_for "_LaunchBattle - is loading: true" 300 || { echo "the battle did not resume"; exit 1; }
  # The pointer rests on the top bar, over no button and away from the battlefield, whose
  # tiles show the pointer's hover; the battle's fade-in and the turn's banner settle.
  xdotool mousemove 900 12
  sleep 10
  measure "battle, player's turn" battle
fi

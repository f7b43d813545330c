#!/usr/bin/env bash
# The release game in a real X window (a virtual X server, software OpenGL, no sound card),
# played with the mouse and keyboard by xdotool from a fresh settings and data folder: first
# launch, a new Easy campaign, the briefing and the tutorial pages closed by clicking, a course
# set and an arrival, the shop, the workshop opened and left, a save in slot 1, quit; then a
# second start that continues the campaign. Checked by the game's log and screenshots.
#   window_smoke.sh GAME [SCREENSHOT_DIR]
# Positions are those of the game's layout at 1280x720; the sector comes from a fixed seed.
set -u
game="$1"
shots="${2:-$(dirname "$game")/screenshots/window_smoke}"
for tool in Xvfb xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing (scripts/setup.sh installs it)"
    exit 1
  fi
done
mkdir -p "$shots"
rm -f "$shots"/*.png
home=$(mktemp -d)
log="$home/game.log"
: >"$log"
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
export SDL_AUDIODRIVER=dummy KORVANE_SEED=20261220
unset SDL_VIDEODRIVER

# shellcheck source=tests/app/xwindow.sh
source "$(dirname "$0")/xwindow.sh"
start_x || { echo "the virtual X server did not start"; cat "$home/xvfb.log"; exit 1; }

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
shot() { import -window root "$shots/$1.png"; }
key() {  # key [seconds to wait after]
  xdotool key "$1"
  sleep "${2:-0.5}"
}
# Whether two screenshots show the same pixels in a region (WxH+X+Y).
same_region() {
  local diff
  diff=$(compare -metric AE -crop "$3" "$1" "$2" null: 2>&1)
  [ "${diff%% *}" = "0" ]
}
# The mean brightness (0 to 1) of a region of a screenshot.
brightness() { convert "$1" -crop "$2" -colorspace Gray -format '%[fx:mean]' info:; }
start_game() {
  "$game" >>"$log" 2>&1 &
  game_pid=$!
  local before
  before=$(count "Mech's icon generated!")
  local left=200
  while [ "$(count "Mech's icon generated!")" -le "$before" ] && [ "$left" -gt 0 ]; do
    sleep 0.1
    left=$((left - 1))
  done
  [ "$left" -gt 0 ] || { fail "the menu did not come up"; exit 1; }
  sleep 2  # the menu fades in
}
quit_game() {
  kill -TERM "$game_pid"  # SDL turns this into a window-close request
  wait "$game_pid"
  local status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game closed with status $status"
}
# Waits for the loading screen's prompt and presses a key at it.
through_loading() {
  local before
  before=$(count "done waiting for loading")
  local left=300
  while [ "$(count "done waiting for loading")" -le "$before" ] && [ "$left" -gt 0 ]; do
    sleep 0.1
    left=$((left - 1))
  done
  sleep 0.5
  key space 2.5
}

echo "first launch"
start_game
shot 01-first-launch
new_campaign
through_loading
shot 02-briefing
for _ in 1 2 3 4 5; do click 640 396; done   # the briefing's choices and continues
sleep 2.5
shot 03-tutorial
# The tutorial pages' Continue and Close: each click puts a page away. A click lost on a busy
# machine (the page still fading in) is made again.
for _ in 1 2 3 4; do click_until "UITutorial Hide" 1148 530; done
[ "$(count "UITutorial Hide")" -ge 4 ] || fail "the tutorial pages did not close"
shot 04-star-map
[ "$(count "destination set")" -eq 0 ] || fail "a click on a window set the ship's course"


echo "a course and an arrival"
# A click on Alcyone 2 sets the course, the clock's button starts the flight. (A double click on
# the map does both, but its 0.25 s between the presses is measured at the frames' times, which a
# loaded machine stretches past it.)
click 540 316 0.5
[ "$(count "destination set")" -eq 1 ] || fail "the click on the location set no course"
clock=200x36+505+4
shot clock-start
click 698 22 0.5         # the clock's pause button: the clock runs
[ "$(count "destination set")" -eq 1 ] || fail "a click on the clock's button set the ship's course"
ran=""
arrived=""
for _ in $(seq 1 60); do
  shot clock-a
  sleep 1
  shot clock-b
  same_region "$shots/clock-start.png" "$shots/clock-b.png" "$clock" || ran=yes
  if [ -n "$ran" ] && same_region "$shots/clock-a.png" "$shots/clock-b.png" "$clock"; then
    arrived=yes
    break
  fi
done
rm -f "$shots"/clock-*.png
[ -n "$ran" ] || fail "the clock did not run on the flight"
[ -n "$arrived" ] || fail "the clock did not stop at the arrival"
saves=$(count "Auto Save")
sleep 2
[ "$(count "Auto Save")" -eq "$saves" ] || fail "the clock ran on after the arrival"
shot 05-arrival

echo "the shop and the workshop"
click 464 678 1          # the bar's Shop
shot 06-shop
click 704 635 1          # the shop's Back
click 496 86 1.5         # the Workshop tab
click 1148 530           # its tutorial page's Close
shot 07-workshop
click 93 86 1.5          # the Star Map tab
shot 08-star-map-after-workshop
# The workshop's mech preview shows a bright mech in the middle of the screen.
preview=$(brightness "$shots/08-star-map-after-workshop.png" 120x90+600+380)
awk -v b="$preview" 'BEGIN { exit !(b < 0.3) }' || fail "the workshop's preview stays over the map (brightness $preview)"
[ "$(count "destination set")" -eq 1 ] || fail "a click on a window set the ship's course"

echo "a save in slot 1 and a quit"
click 1198 22 1          # the menu button
click 638 274 1          # Save Game
click 640 188 1          # Slot 1
shot 09-saved
grep -q "Saving..." "$log" || fail "the save in slot 1 was not made"
[ -s "$XDG_DATA_HOME/korvane/Save1.save" ] || fail "slot 1 holds no save file"
quit_game

echo "a second start and continue"
echo "--- second start" >>"$log"
start_game
click 256 237 1          # Play
click 256 237 1          # Continue
through_loading
shot 10-continued
sed -n '/^--- second start/,$p' "$log" | grep -q "loading done" || fail "continue did not load the campaign"
# Credits, parts and supplies as they were at the save.
same_region "$shots/09-saved.png" "$shots/10-continued.png" 380x40+10+2 ||
  fail "the continued campaign's resources differ from the saved ones"
quit_game

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed; screenshots in $shots; the game's log:"
  grep -v "enc available" "$log" | tail -40
  exit 1
fi
echo "passed; screenshots in $shots"

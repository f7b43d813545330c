# The parts the real-window scripts share, sourced once the script has set `home` (a scratch
# folder it owns) and `log` (the game's log file): a virtual X server of its own at 1280x720,
# the clean-up on exit (the game, the server, the scratch folder) and xdotool clicks checked
# against the game's log. The script starts the game itself and keeps its pid in game_pid.

game_pid=""
xvfb=""

# Starts the virtual X server and points DISPLAY at it; false when it did not come up in 10 s.
start_x() {
  # A display of our own, named by the server once it listens.
  exec 3<> <(:)
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp >"$home/xvfb.log" 2>&1 &
  xvfb=$!
  local display
  read -r -t 10 display <&3 || return 1
  export DISPLAY=":$display"
}

finish() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  [ -n "$xvfb" ] && wait "$xvfb" 2>/dev/null
  rm -rf "$home"
}
trap finish EXIT

click() {  # x y [seconds to wait after]
  xdotool mousemove "$1" "$2"
  sleep 0.1
  xdotool click 1
  sleep "${3:-0.8}"
}
count() { grep -c -- "$1" "$log" || true; }
# Clicks at x y until the game logs one more line with the pattern (three tries, 5 s each).
click_until() {  # pattern x y
  local before tries left
  before=$(count "$1")
  for tries in 1 2 3; do
    click "$2" "$3" 0.2
    left=50
    while [ "$(count "$1")" -le "$before" ] && [ "$left" -gt 0 ]; do
      sleep 0.1
      left=$((left - 1))
    done
    [ "$(count "$1")" -gt "$before" ] && { sleep 0.6; return 0; }
  done
  return 1
}

# From the first-launch note to a new Easy campaign with the first sponsor, the clicks a new
# player makes at 1280x720, then the key that shows the intro's text at once and goes on to the
# game scene.
new_campaign() {
  click 640 493            # the first-launch note's Continue
  click 256 237            # Play
  click 256 293            # New Game
  click 607 147 0.5        # Difficulty: Normal -> Easy
  click 960 624 1.5        # Next: the sponsor choice
  click 272 280 2.5        # Nova Industries: the intro
  xdotool key space
  sleep 0.5
}

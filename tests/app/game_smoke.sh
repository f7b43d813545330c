#!/usr/bin/env bash
# The game starts, keeps running with no display, and exits with status 0 when closed.
set -u
game="$1"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
home=$(mktemp -d)
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
"$game" &
pid=$!
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  echo "the game stopped by itself with status $?"
  exit 1
fi
kill -TERM "$pid"   # SDL turns this into a window-close request
wait "$pid"
status=$?
rm -rf "$home"
echo "closed with status $status"
exit "$status"

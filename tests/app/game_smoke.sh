#!/usr/bin/env bash
# The game starts, keeps running with no display, and exits with status 0 when closed.
set -u
game="$1"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
home=$(mktemp -d)
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
# Under the address sanitiser, Mesa's software driver is loaded for the whole run. Mesa unloads
# it when SDL ends the OpenGL display, leaving behind the few blocks the driver keeps in its own
# statics for the life of the process (the processor's cache layout, the heap of its generated
# vertex code). The leak check runs later, finds them held by nothing, and cannot name their
# library any more, so no suppression matches them. GCC's sanitiser runtime is a library of its
# own and must stay first; clang's is linked into the game.
preload=""
asan=$(ldd "$game" | awk '/libasan/ { print $3; exit }')
if [ -n "$asan" ] || nm -D "$game" 2>/dev/null | grep -q ' __asan_init$'; then
  for driver in /usr/lib/*/dri/swrast_dri.so /usr/lib64/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so; do
    if [ -e "$driver" ]; then preload="${asan:+$asan }$driver"; break; fi
  done
fi
if [ -n "$preload" ]; then LD_PRELOAD="$preload" "$game" & else "$game" & fi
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

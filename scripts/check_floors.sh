#!/usr/bin/env bash
# Checks the floors of the source tree and fails on a file that crosses one:
# - the model folders (core, tactics, starmap, encounters, quests, retired, save, presentation) never
#   include a header of the screens (ui/), of the scene builders (assets/) or of main (app/);
# - the engine (platform/) includes no header of the game.
# Names every offending line. The build holds the same order (korvane_model is built without the
# screens' library); this check also catches an include whose symbols happen to link.
set -euo pipefail
cd "$(dirname "$0")/.."

model=(core tactics starmap encounters quests retired save presentation)
mapfile -t game < <(find src -mindepth 1 -maxdepth 1 -type d ! -name platform -printf '%f\n' | sort)

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]'
failed=0
report() {
  echo "$1" >&2
  echo "$2" | sed 's/^/  /' >&2
  failed=1
}

for folder in "${model[@]}"; do
  [ -d "src/$folder" ] || continue
  if hits=$(grep -rnE "${include}(ui|assets|app)/" "src/$folder"); then
    report "src/$folder is part of the model and may not include screens, scene builders or main:" \
      "$hits"
  fi
done

game_alt=$(IFS='|'; echo "${game[*]}")
if hits=$(grep -rnE "${include}(${game_alt})/" src/platform); then
  report "src/platform is the engine and may not include a game header:" "$hits"
fi

if [ "$failed" -ne 0 ]; then
  echo "floors check failed (CONTRIBUTING.md, \"Layers and folders\")" >&2
  exit 1
fi
echo "floors check: the model includes no screen, the engine no game header"

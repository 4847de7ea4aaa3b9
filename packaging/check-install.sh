#!/usr/bin/env bash
# Installs the game from a build folder into a scratch prefix, moves the tree elsewhere and
# plays a level from the moved copy, so the install is relocatable and finds its own assets
# (not the source tree's). Checks the desktop entry and the icon where the freedesktop
# layout wants them.   packaging/check-install.sh BUILD_DIR
set -euo pipefail
build="${1:?build folder}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/first" >/dev/null
mv "$scratch/first" "$scratch/moved"
tree="$scratch/moved"
for file in bin/rubble share/applications/rubble.desktop share/icons/hicolor/scalable/apps/rubble.svg \
            share/rubble/config.json share/rubble/levels/02_row_houses.json; do
  [[ -e "$tree/$file" ]] || { echo "check-install: $file is not installed" >&2; exit 1; }
done
grep -qx 'Exec=rubble' "$tree/share/applications/rubble.desktop"
grep -qx 'Icon=rubble' "$tree/share/applications/rubble.desktop"
if command -v xmllint >/dev/null; then xmllint --noout "$tree/share/icons/hicolor/scalable/apps/rubble.svg"; fi
# No build-tree marker reachable and no override: the copy must find share/rubble itself.
output="$(cd "$scratch" && env -u RUBBLE_ASSETS HOME="$scratch" XDG_DATA_HOME="$scratch/xdg" \
          "$tree/bin/rubble" --headless --frames 2 --level 2 --data-dir "$scratch/data" 2>&1)"
grep -q 'level 2 "Row houses"' <<<"$output" || { echo "$output" >&2; exit 1; }
grep -q '"saveErrors":0' <<<"$output" || { echo "$output" >&2; exit 1; }
if grep -q "$(cd "$(dirname "$0")/.." && pwd)/assets" <<<"$output"; then
  echo "check-install: the installed game read the source tree's assets" >&2
  exit 1
fi
echo "check-install: the installed tree plays from wherever it is moved"

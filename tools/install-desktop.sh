#!/usr/bin/env bash
# Opt-in: adds Corvalda to the desktop's application menu for the current user.
# Usage: install-desktop.sh [program-folder]
# Default folder: the script's own when it sits beside the program (an installed or unpacked
# copy), otherwise build/bin of the source tree.
# The entry starts the program from its own folder, where every data file lives.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
default="$here/../build/bin"
[ -x "$here/corvalda" ] && default="$here"
folder=$(cd "${1:-$default}" && pwd)
[ -x "$folder/corvalda" ] || { echo "No corvalda executable in $folder" >&2; exit 1; }
template="$folder/corvalda.desktop.in"
[ -f "$template" ] || template="$here/../resources/desktop/corvalda.desktop.in"
[ -f "$folder/corvalda.svg" ] || cp "$here/../resources/desktop/corvalda.svg" "$folder/"
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$apps"
# The folder goes into a sed replacement: its "\", "|" and "&" must stay plain characters.
replacement=$(printf '%s' "$folder" | sed 's/[\\|&]/\\&/g')
sed "s|@FOLDER@|$replacement|g" "$template" > "$apps/corvalda.desktop"
chmod 644 "$apps/corvalda.desktop"
command -v update-desktop-database >/dev/null && update-desktop-database "$apps" || true
echo "Added $apps/corvalda.desktop"

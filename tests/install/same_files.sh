#!/usr/bin/env bash
# same_files.sh <Linux sample_files> <Windows sample_files.exe> <wine-run.sh>
# An event folder moves between a Windows PC and a Linux PC unchanged: the archive, the event
# defaults, the password file and the export that the Windows build writes are, byte for byte,
# those the Linux build writes for the same input.
set -euo pipefail
linux=$1 windows=$2 wine_run=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/corvalda-same.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$linux" "$work/linux"
"$wine_run" "$windows" "$work/windows"
status=0
for file in "Concerto d'estate.eve" "Concerto d'estate.ini" unins000.dll Biglietti.xls; do
  if [ ! -s "$work/linux/$file" ]; then
    echo "FAIL: the Linux build wrote no $file" >&2
    status=1
  elif ! cmp "$work/linux/$file" "$work/windows/$file"; then
    echo "FAIL: $file differs between the Linux and the Windows build" >&2
    status=1
  else
    echo "same: $file ($(stat -c %s "$work/linux/$file") bytes)"
  fi
done
# Nothing else written on either side.
diff <(cd "$work/linux" && ls -A) <(cd "$work/windows" && ls -A) || status=1
exit "$status"

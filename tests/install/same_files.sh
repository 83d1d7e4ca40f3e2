#!/usr/bin/env bash
# same_files.sh <Linux sample_files> <Windows sample_files.exe> <wine-run.sh>
# An event folder moves between a Windows PC and a Linux PC unchanged: the archive, the event
# defaults, the password file and the exports that the Windows build writes are, byte for byte,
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
# The .xlsx workbook records the moment it was written, to the second (docProps/core.xml), so
# the two files differ in that part. Every part, in the same order, must be the same bytes once
# that moment, as a UTC date and time, is blanked out.
xlsx=Biglietti.xlsx
blank_moment() {
  sed -E 's#(<dcterms:(created|modified) [^>]*>)[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z<#\1(written)<#g' "$1"
}
if [ ! -s "$work/linux/$xlsx" ]; then
  echo "FAIL: the Linux build wrote no $xlsx" >&2
  status=1
elif ! parts=$(unzip -Z1 "$work/linux/$xlsx") || [ "$parts" != "$(unzip -Z1 "$work/windows/$xlsx")" ]; then
  echo "FAIL: the parts of $xlsx differ between the Linux and the Windows build" >&2
  status=1
else
  unzip -q "$work/linux/$xlsx" -d "$work/xlsx-linux"
  unzip -q "$work/windows/$xlsx" -d "$work/xlsx-windows"
  same_parts=1
  while IFS= read -r name; do
    a=$work/xlsx-linux/$name b=$work/xlsx-windows/$name
    if [ "$name" = docProps/core.xml ]; then
      blank_moment "$a" >"$a.blanked"
      blank_moment "$b" >"$b.blanked"
      a=$a.blanked b=$b.blanked
    fi
    if [ ! -s "$a" ] || ! cmp "$a" "$b"; then
      echo "FAIL: $name in $xlsx differs between the Linux and the Windows build" >&2
      same_parts=0
      status=1
    fi
  done <<<"$parts"
  [ "$same_parts" = 0 ] || echo "same: every part of $xlsx but the moment it was written ($(wc -l <<<"$parts") parts)"
fi
# Nothing else written on either side.
diff <(cd "$work/linux" && ls -A) <(cd "$work/windows" && ls -A) || status=1
exit "$status"

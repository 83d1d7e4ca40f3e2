#!/usr/bin/env bash
# windows_folder.sh <windows build> <cpack> <wine-run.sh> <driver plugin> <Qt6Test.dll>
# The Windows program folder as users get it: cpack's .zip holds exactly the shipped files;
# unpacked into a folder with a blank in its name, its corvalda.exe starts under Wine with no
# library or plugin of the build within reach, shows the access window and is driven through
# it as a user would (tests/install/driver.cpp): the initial password, a new event, the exit
# icon. The event's archive must appear beside the program.
set -euo pipefail
build=$1 cpack=$2 wine_run=$3 driver=$4 qt_test=$5
work=$(mktemp -d "${TMPDIR:-/tmp}/corvalda-zip.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
zip=$work/packages/corvalda-1.0.0-windows-x64.zip
[ -f "$zip" ] || fail "no $(basename "$zip") after cpack"

expected="corvalda/Guida.pdf
corvalda/Qt6Core.dll
corvalda/Qt6Gui.dll
corvalda/Qt6PrintSupport.dll
corvalda/Qt6Widgets.dll
corvalda/corvalda.exe
corvalda/libgcc_s_seh-1.dll
corvalda/libstdc++-6.dll
corvalda/libwinpthread-1.dll
corvalda/plugins/imageformats/qgif.dll
corvalda/plugins/imageformats/qico.dll
corvalda/plugins/imageformats/qjpeg.dll
corvalda/plugins/platforms/qoffscreen.dll
corvalda/plugins/platforms/qwindows.dll
corvalda/plugins/styles/qwindowsvistastyle.dll
corvalda/qt.conf
corvalda/translations/qtbase_it.qm
corvalda/unins000.dll
corvalda/zlib1.dll"
held=$(unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort)
[ "$held" = "$expected" ] || fail "the zip holds:
$held"

stick="$work/Chiavetta USB"
mkdir -p "$stick" "$work/altrove"
unzip -q "$zip" -d "$stick"
folder=$stick/corvalda
# "MULINOVELAPORT", the initial password, enciphered by hand from the cipher's definition.
grep -q "Valore=4D88D1962671BF7559A21B86C9F0" "$folder/unins000.dll" || fail "initial password"
cmp "$folder/Guida.pdf" "$build/bin/Guida.pdf" || fail "Guida.pdf differs from the build's"

# The driver, and beside the program, where Windows looks for a plugin's libraries, the test
# library it needs: added to the unpacked folder for this run only.
mkdir -p "$folder/plugins/generic"
cp "$driver" "$folder/plugins/generic/"
cp "$qt_test" "$folder/"
cd "$work/altrove"
status=0
CORVALDA_WINE_OWN_FOLDER=1 WINEQT_QPA_GENERIC_PLUGINS=corvaldadriver \
  CORVALDA_DRIVE_PASSWORD=MulinoVelaPort CORVALDA_DRIVE_EVENT="Festa d'estate 2027" \
  timeout 300 "$wine_run" "$folder/corvalda.exe" >"$work/output" 2>&1 || status=$?
cat "$work/output"
[ "$status" -eq 0 ] || fail "corvalda.exe ended with $status"
grep -aq "stato creato con successo" "$work/output" || fail "no confirmation of the new event"
grep -aq "^Qt: Annulla" "$work/output" || fail "Qt's Italian texts not found in the folder"
[ -f "$folder/Festa d'estate 2027.eve" ] || fail "no archive beside the program"
[ ! -s "$folder/Festa d'estate 2027.eve" ] || fail "the new archive is not empty"
[ -z "$(ls -A "$work/altrove")" ] || fail "files written in the working folder"
echo "The unpacked corvalda.exe showed the access window and created the event."

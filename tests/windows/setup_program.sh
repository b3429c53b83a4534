#!/usr/bin/env bash
# The setup program under Wine, in a Wine prefix of its own, as a user meets
# it: a silent install into a folder of the user's choice (/S /D=), the
# Start-menu entry and the entry in the system's list of programs; the
# installed program run on its own DLLs, exporting into its folder; the same
# program with its folder made unwritable, working in %LOCALAPPDATA%\Cadenzo
# instead; then a silent uninstall that takes away all it installed.
# The demo site serves on the address the program was built for, as the
# program's flows against no site at all are Linux's package checks' business.
#   setup_program.sh SETUP_EXE DRIVER_DLL QT_TEST_DLL LINUX_CADENZO_SITE HOST:PORT
set -euo pipefail

# Every Wine process of the prefix sees one display: Wine's desktop belongs to
# the first process that makes a window, and a program started later on
# another display (or none) gets no window system at all.
if [ -z "${CADENZO_SETUP_DISPLAY:-}" ]; then
  CADENZO_SETUP_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

setup=$1 driver=$2 qt_test=$3 site=$4 address=$5
host=${address%:*}
port=${address##*:}
if [ "$host" != 127.0.0.1 ]; then
  echo "skipped: the program was built for the site $address, and this test serves the demo site on 127.0.0.1 only" >&2
  exit 77
fi
[ -f "$setup" ] || { echo "no $setup: scripts/windows makes it with cpack"; exit 1; }

scratch=$(mktemp -d /tmp/cadenzo-setup-XXXXXX)
# /D= takes no quotes, and Wine quotes an argument with a blank.
install_dir="$scratch/wine/drive_c/程序/卡登佐"
install_dir_windows='C:\程序\卡登佐'
site_pid=""
finish() {
  [ -z "$site_pid" ] || kill "$site_pid" 2>/dev/null || true
  chattr -i "$install_dir" 2>/dev/null || true
  WINEPREFIX="$scratch/wine" wineserver --kill 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT

export WINEPREFIX="$scratch/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH
fail() {
  echo "setup_program: $*"
  exit 1
}

wineboot --init >/dev/null 2>&1
wineserver --wait

wine "$setup" /S "/D=$install_dir_windows" >/dev/null 2>&1
wineserver --wait
for file in cadenzo.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
  libstdc++-6.dll Uninstall.exe; do
  [ -f "$install_dir/$file" ] || fail "$file was not installed"
done
ls "$install_dir"/icudt*.dll >/dev/null || fail "ICU's data was not installed"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Cadenzo/Cadenzo.lnk"
[ -f "$shortcut" ] || fail "no Start-menu entry: $(find "$WINEPREFIX/drive_c/ProgramData" -name '*.lnk')"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Cadenzo'
wine reg query "$uninstall_key" /v DisplayIcon 2>/dev/null | grep -q 'cadenzo.exe' ||
  fail "the system's list of programs has no Cadenzo with its icon"

# The driver plugin and the one Qt DLL it adds, kept apart from the program's
# folder: the program itself must find all it needs in its own.
mkdir -p "$scratch/plugins/generic" "$scratch/driver-dlls"
cp "$driver" "$scratch/plugins/generic/"
cp "$qt_test" "$scratch/driver-dlls/"
run_installed() {
  (cd "$scratch" && WINEPATH="Z:$scratch/driver-dlls" WINEQT_PLUGIN_PATH="Z:$scratch/plugins" \
    WINEQT_QPA_GENERIC_PLUGINS=cadenzo-driver timeout 300 wine "$install_dir/cadenzo.exe") 2>&1 ||
    true
}
listening() { (exec 3<>"/dev/tcp/$host/$port") 2>/dev/null; }
serve_site() {
  listening && fail "port $port is taken: the program scrapes the site it was built for"
  "$site" --host "$host" --port "$port" --index-dir "$1" >"$scratch/site.log" 2>&1 &
  site_pid=$!
  for _ in $(seq 200); do
    listening && break
    sleep 0.05
  done
  listening || fail "the site did not start: $(cat "$scratch/site.log")"
}
heading=$(printf '\xb8\xe8\xc7\xfa\xcf\xc2\xd4\xd8\xb5\xd8\xd6\xb7:')
exported() {
  local log=$1 file=$2
  grep -q '^driver: done' <<<"$log" || fail "the installed program did not get through: $log"
  [ "$(head -c 13 "$file" 2>/dev/null)" = "$heading" ] || fail "no export in $file: $log"
}

# Wine lets a user write into Program Files, so the program works there.
serve_site "$install_dir"
exported "$(run_installed)" "$install_dir/专辑导出.html"

# A folder the user cannot write: the program works in its own folder under
# the user's local application data, made at start-up.
local_app_data="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Local/Cadenzo"
mkdir -p "$local_app_data"
cp "$install_dir/歌手ID.txt" "$local_app_data/"
rm "$install_dir/专辑导出.html"
chattr +i "$install_dir" || fail "cannot make the install folder unwritable"
exported "$(run_installed)" "$local_app_data/专辑导出.html"
[ ! -e "$install_dir/专辑导出.html" ] || fail "the program wrote into its unwritable folder"
chattr -i "$install_dir"

wine "$install_dir/Uninstall.exe" /S >/dev/null 2>&1
wineserver --wait
# What the user put there (the index) is the user's; all else goes.
left=$(cd "$install_dir" 2>/dev/null && find . -mindepth 1 ! -name 歌手ID.txt) || true
[ -z "$left" ] || fail "the uninstaller left $left"
[ ! -e "$shortcut" ] || fail "the Start-menu entry was left"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the list of programs still has Cadenzo"
echo "setup_program: installed, ran, exported, worked in %LOCALAPPDATA%\\Cadenzo, uninstalled"

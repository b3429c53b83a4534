#!/usr/bin/env bash
# The setup program and the portable zip under Wine, as users meet them, each
# part in a Wine prefix of its own:
# - texts: the setup program's pages and its "still running" box, under a
#   Chinese and an English user locale;
# - default: a silent install without /D into Program Files, its Start-menu
#   entries and its entry in the list of programs; the installed demo site and
#   program, whose export lands in Documents\Cadenzo (also with its folder
#   unwritable) with a message that names that folder, and into which the
#   files of %LOCALAPPDATA%\Cadenzo move; an install and an uninstall refused
#   while the program runs, leaving every file; the uninstall once it ended;
# - upgrade: version 0.1.0 installed into a folder of the user's, with the
#   user's files beside it; the new version installed silently over it goes
#   into that folder and keeps those files, and so does its uninstall;
# - portable: the zip unpacked and run, its export beside cadenzo.exe.
# The programs serve and scrape the address the program was built for.
#   setup_program.sh SETUP_EXE ZIP SETUP_BEFORE DRIVER_DLL QT_TEST_DLL WINDOW_TEXTS_EXE HOST:PORT
# SETUP_BEFORE may be empty: the upgrade is then left out, with a word why.
set -euo pipefail

# Every Wine process of a prefix sees one display: Wine's desktop belongs to
# the first process that makes a window, and a program started later on
# another display (or none) gets no window system at all.
if [ -z "${CADENZO_SETUP_DISPLAY:-}" ]; then
  CADENZO_SETUP_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

setup=$1 zip=$2 setup_before=$3 driver=$4 qt_test=$5 window_texts=$6 address=$7
host=${address%:*}
port=${address##*:}
if [ "$host" != 127.0.0.1 ]; then
  echo "skipped: the program was built for the site $address, and this test serves the demo site on 127.0.0.1 only" >&2
  exit 77
fi
for file in "$setup" "$zip"; do
  [ -f "$file" ] || { echo "no $file: scripts/windows makes it"; exit 1; }
done
version=$(basename "$setup" | sed -n 's/^Cadenzo-\(.*\)-win64\.exe$/\1/p')

scratch=$(mktemp -d /tmp/cadenzo-setup-XXXXXX)
export HOME="$scratch/home" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=en_US.UTF-8
unset WINEPATH
mkdir -p "$HOME"
prefixes=()
background=()
finish() {
  local pid prefix
  for pid in "${background[@]}"; do kill "$pid" 2>/dev/null || true; done
  for prefix in "${prefixes[@]}"; do
    chattr -R -i "$prefix" 2>/dev/null || true
    WINEPREFIX="$prefix" wineserver --kill 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap finish EXIT

fail() {
  echo "setup_program: $*"
  exit 1
}
step() { echo "setup_program: $*"; }

# A fresh Wine prefix for a part of the test.
new_prefix() {
  export WINEPREFIX="$scratch/$1"
  # Wine links the user's Documents to $HOME: a home of its own keeps one
  # part's Documents\Cadenzo out of the next.
  export HOME="$scratch/$1-home"
  mkdir -p "$HOME"
  prefixes+=("$WINEPREFIX")
  wineboot --init >/dev/null 2>&1
  wineserver --wait
  drive="$WINEPREFIX/drive_c"
  documents="$drive/users/$(whoami)/Documents/Cadenzo"
  local_app_data="$drive/users/$(whoami)/AppData/Local/Cadenzo"
  start_menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
}

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Cadenzo'
registry_value() {
  wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

# Runs a setup program or an uninstaller in place to its end (not waiting for
# the prefix's other processes, a running Cadenzo among them); gives its exit
# status.
run_setup() {
  local status=0
  timeout 300 wine "$@" >/dev/null 2>&1 || status=$?
  echo "$status"
}

# Runs the uninstaller in FOLDER (its Windows path) in place, where it can be
# waited for and tells its exit status; run as a user runs it, it hands over
# to a copy of itself and ends at once. Its _?= must not be quoted, and Wine
# quotes an argument with a blank, so a folder with one goes through a batch
# file (of ASCII text: cmd reads it in the OEM code page).
uninstall_in_place() {
  local folder=$1
  if [[ "$folder" != *" "* ]]; then
    run_setup "$folder\Uninstall.exe" /S "_?=$folder"
    return
  fi
  printf '@"%s\\Uninstall.exe" /S _?=%s\r\n@exit /b %%errorlevel%%\r\n' "$folder" "$folder" \
    >"$drive/uninstall-in-place.cmd"
  run_setup cmd /c 'C:\uninstall-in-place.cmd'
}

# The driver plugin and the one Qt DLL it adds, kept apart from the program's
# folder: the program itself must find all it needs in its own.
mkdir -p "$scratch/plugins/generic" "$scratch/driver-dlls"
cp "$driver" "$scratch/plugins/generic/"
cp "$qt_test" "$scratch/driver-dlls/"
# What the program $1 printed, driven, with Wine's errors and its exit status.
drive_once() {
  local status=0
  (cd "$scratch" && WINEPATH="Z:$scratch/driver-dlls" WINEQT_PLUGIN_PATH="Z:$scratch/plugins" \
    WINEQT_QPA_GENERIC_PLUGINS=cadenzo-driver WINEDEBUG=err+all,fixme-all timeout 300 \
    wine "$1") 2>&1 || status=$?
  echo "exit status $status"
}
# Once in CI, Wine 8 ended the program at its first start in a new prefix
# with no word from it or the driver (Wine's errors were not shown then). A
# start that never reaches the driver is told and tried once more; a program
# that cannot start fails both times.
run_driven() {
  local log
  log=$(drive_once "$1")
  if ! grep -q '^driver: ' <<<"$log"; then
    step "the program ended before the driver came ($(tr '\n' ' ' <<<"$log")); once more" >&2
    log=$(drive_once "$1")
  fi
  echo "$log"
}

# Starts the program and waits for its window: it marks itself running first.
start_program() {
  wine "$1" >/dev/null 2>&1 &
  background+=($!)
  timeout 120 wine "$window_texts" "Cadenzo音乐地址获取器" 1 >/dev/null 2>&1 ||
    fail "the program's window did not come"
}

listening() { (exec 3<>"/dev/tcp/$host/$port") 2>/dev/null; }
# The demo site of the copy in FOLDER, started as its Start-menu entry starts
# it: the singer index goes where the program beside it reads it.
serve_site() {
  listening && fail "port $port is taken: the program scrapes the site it was built for"
  wine "$1/cadenzo-site.exe" --index-for-program >"$scratch/site.log" 2>&1 &
  background+=($!)
  for _ in $(seq 600); do
    listening && return 0
    sleep 0.1
  done
  fail "the demo site did not start: $(cat "$scratch/site.log")"
}
stop_site() {
  kill "${background[-1]}" 2>/dev/null || true
  wait "${background[-1]}" 2>/dev/null || true
  for _ in $(seq 100); do
    listening || return 0
    sleep 0.1
  done
  fail "the demo site did not stop"
}

heading=$(printf '\xb8\xe8\xc7\xfa\xcf\xc2\xd4\xd8\xb5\xd8\xd6\xb7:')
# The driver got through, the export holds at least the heading, and the
# confirmation said WHERE.
exported() {
  local log=$1 file=$2 where=$3
  grep -q '^driver: done' <<<"$log" || fail "the program did not get through: $log"
  [ "$(head -c 13 "$file" 2>/dev/null)" = "$heading" ] || fail "no export in $file: $log"
  grep -qF "driver: box 已保存到,$where专辑导出.html" <<<"$log" ||
    fail "the confirmation did not say $where: $log"
}

# --- texts ---------------------------------------------------------------------
# What LOCALE's user sees of the setup program's window whose title holds
# TITLE, over PAGES pages: each of the texts after UNEXPECTED (grep patterns),
# and nothing UNEXPECTED matches.
texts_in() {
  local locale=$1 pages=$2 title=$3 unexpected=$4 pattern
  shift 4
  LANG=$locale wine "$setup" >/dev/null 2>&1 &
  background+=($!)
  LANG=$locale timeout 120 wine "$window_texts" "$title" "$pages" >"$scratch/window-texts.txt" 2>&1 ||
    fail "under $locale no window \"$title\" came: $(cat "$scratch/window-texts.txt")"
  wineserver --kill
  wineserver --wait
  for pattern in "$@"; do
    grep -q "$pattern" "$scratch/window-texts.txt" ||
      fail "under $locale the setup program lacks \"$pattern\": $(cat "$scratch/window-texts.txt")"
  done
  ! grep -qE "$unexpected" "$scratch/window-texts.txt" ||
    fail "under $locale the setup program says $unexpected: $(cat "$scratch/window-texts.txt")"
}

new_prefix texts
step "the pages in Chinese and in English"
texts_in zh_CN.UTF-8 2 Cadenzo 'Welcome|Next >|Cancel|License Agreement|Setup' \
  '欢迎使用' '下一步' '取消' '许可证协议' "Cadenzo $version" 'GNU GENERAL PUBLIC LICENSE'
texts_in en_US.UTF-8 2 Cadenzo '欢迎|下一步|取消' \
  'Welcome to Cadenzo Setup' 'Next >' 'Cancel' 'License Agreement' "Cadenzo $version"
step "the Start-menu entries and the box of a running program in Chinese"
[ "$(LANG=zh_CN.UTF-8 run_setup "$setup" /S)" = 0 ] || fail "the silent install failed"
for shortcut in "Cadenzo音乐地址获取器.lnk" "Cadenzo 演示站点.lnk"; do
  [ -f "$start_menu/$shortcut" ] ||
    fail "no Start-menu entry $shortcut: $(find "$drive/ProgramData" -name '*.lnk')"
done
start_program "$drive/Program Files/Cadenzo/cadenzo.exe"
texts_in zh_CN.UTF-8 1 "Cadenzo 安装" 'running|Retry' 'Cadenzo 正在运行' '重试'

# --- default install -----------------------------------------------------------
new_prefix default
step "a silent install without /D"
program_dir="$drive/Program Files/Cadenzo"
[ "$(run_setup "$setup" /S)" = 0 ] || fail "the silent install failed"
for file in cadenzo.exe cadenzo-get.exe cadenzo-site.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
  platforms/qwindows.dll styles/qwindowsvistastyle.dll libstdc++-6.dll LICENSE.txt \
  THIRD-PARTY-NOTICES.txt installed-by-setup.txt Uninstall.exe; do
  [ -f "$program_dir/$file" ] || fail "$file was not installed into Program Files"
done
ls "$program_dir"/icudt*.dll >/dev/null || fail "ICU's data was not installed"
for shortcut in "Cadenzo.lnk" "Cadenzo demo site.lnk"; do
  [ -f "$start_menu/$shortcut" ] ||
    fail "no Start-menu entry $shortcut: $(find "$drive/ProgramData" -name '*.lnk')"
done
[ ! -e "$start_menu/Cadenzo" ] || fail "the Start menu has a folder of Cadenzo's"
[ "$(registry_value DisplayVersion)" = "$version" ] || fail "the list of programs has no version"
[ "$(registry_value Publisher)" = "The Cadenzo developers" ] || fail "no publisher"
registry_value DisplayIcon | grep -q 'cadenzo.exe' || fail "the list of programs shows no icon"
registry_value InstallLocation | grep -qi 'Program Files\\Cadenzo' || fail "no install location"
[ "$(($(registry_value EstimatedSize)))" -gt 1000 ] || fail "no estimated size"

step "the installed copy works in Documents\\Cadenzo, and takes the files of the version before"
mkdir -p "$local_app_data"
printf 'old' >"$local_app_data/旧的导出.html"
serve_site "$program_dir"
[ -f "$documents/歌手ID.txt" ] || fail "the demo site wrote no index into Documents\\Cadenzo"
documents_windows="C:\\users\\$(whoami)\\Documents\\Cadenzo\\"
exported "$(run_driven "$program_dir/cadenzo.exe")" "$documents/专辑导出.html" "$documents_windows"
[ ! -e "$program_dir/专辑导出.html" ] || fail "the installed copy wrote into its own folder"
[ "$(cat "$documents/旧的导出.html" 2>/dev/null)" = old ] ||
  fail "the file of %LOCALAPPDATA%\\Cadenzo was not moved"
[ ! -e "$local_app_data" ] || fail "%LOCALAPPDATA%\\Cadenzo was left"
if chattr +i "$program_dir" 2>/dev/null; then
  rm "$documents/专辑导出.html"
  exported "$(run_driven "$program_dir/cadenzo.exe")" "$documents/专辑导出.html" "$documents_windows"
  chattr -i "$program_dir"
else
  step "not as root: the unwritable program folder is left out (chattr +i needs root)"
fi
stop_site

step "an install and an uninstall refused while the program runs"
printf 'index' >"$program_dir/歌手ID.txt"
files_before=$(cd "$program_dir" && find . | sort)
start_program "$program_dir/cadenzo.exe"
[ "$(uninstall_in_place 'C:\Program Files\Cadenzo')" = 2 ] ||
  fail "the uninstall did not refuse while the program ran"
[ "$(run_setup "$setup" /S)" = 2 ] || fail "the install did not refuse while the program ran"
[ "$(cd "$program_dir" && find . | sort)" = "$files_before" ] ||
  fail "a refused run changed the program's folder"
[ "$(registry_value DisplayVersion)" = "$version" ] || fail "a refused run changed the registry"
kill "${background[-1]}"
wait "${background[-1]}" 2>/dev/null || true
wineserver --wait

step "the uninstall once the program has ended"
[ "$(uninstall_in_place 'C:\Program Files\Cadenzo')" = 0 ] ||
  fail "the uninstall failed"
# Run in place, the uninstaller cannot remove itself; run as a user runs it, it does.
rm "$program_dir/Uninstall.exe"
left=$(cd "$program_dir" && find . -mindepth 1 ! -name 歌手ID.txt)
[ -z "$left" ] || fail "the uninstaller left $left"
[ ! -e "$start_menu/Cadenzo.lnk" ] || fail "the Start-menu entry was left"
[ ! -e "$start_menu/Cadenzo demo site.lnk" ] || fail "the demo site's entry was left"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the list of programs still has Cadenzo"

# --- upgrade -------------------------------------------------------------------
if [ -z "$setup_before" ]; then
  step "skipped the upgrade: no setup program of the version before was made"
else
  new_prefix upgrade
  step "an upgrade from $(basename "$setup_before") in a folder of the user's"
  custom="$drive/自选/Cadenzo"
  [ "$(run_setup "$setup_before" /S '/D=C:\自选\Cadenzo')" = 0 ] ||
    fail "the version before did not install"
  [ -f "$custom/cadenzo.exe" ] || fail "the version before is not in its folder"
  printf 'index' >"$custom/歌手ID.txt"
  printf 'export' >"$custom/沈星遥.html"
  [ "$(run_setup "$setup" /S)" = 0 ] || fail "the upgrade failed"
  [ -f "$custom/installed-by-setup.txt" ] || fail "the upgrade did not go into the user's folder"
  [ ! -e "$drive/Program Files/Cadenzo" ] || fail "the upgrade went into Program Files"
  [ "$(cat "$custom/歌手ID.txt")" = index ] && [ "$(cat "$custom/沈星遥.html")" = export ] ||
    fail "the upgrade lost the user's files"
  [ "$(registry_value DisplayVersion)" = "$version" ] || fail "the list of programs kept the old version"
  [ ! -e "$start_menu/Cadenzo" ] || fail "the old version's Start-menu folder was left"
  [ -f "$start_menu/Cadenzo.lnk" ] || fail "the upgrade made no Start-menu entry"
  [ "$(uninstall_in_place 'C:\自选\Cadenzo')" = 0 ] ||
    fail "the upgraded copy did not uninstall"
  rm -f "$custom/Uninstall.exe"
  [ "$(cd "$custom" && find . -mindepth 1 | sort | tr '\n' ' ')" = "./歌手ID.txt ./沈星遥.html " ] ||
    fail "the uninstall took the user's files or left its own: $(cd "$custom" && find .)"
fi

# --- portable ------------------------------------------------------------------
new_prefix portable
step "the portable zip, unpacked and run"
mkdir -p "$drive/便携"
unzip -q "$zip" -d "$drive/便携"
portable=$(echo "$drive/便携"/Cadenzo-*)
[ -f "$portable/demo-site.cmd" ] || fail "the zip has no demo-site.cmd"
[ ! -e "$portable/installed-by-setup.txt" ] || fail "the zip's copy says it was installed"
serve_site "$portable"
[ -f "$portable/歌手ID.txt" ] || fail "the demo site wrote no index beside cadenzo.exe"
exported "$(run_driven "$portable/cadenzo.exe")" "$portable/专辑导出.html" "程序目录下"
[ ! -e "$documents" ] || fail "the portable copy made Documents\\Cadenzo"
stop_site

step "all passed"

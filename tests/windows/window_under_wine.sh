#!/usr/bin/env bash
# The real window of the Windows program, under Wine on Xvfb with Qt's windows
# platform, against the Linux demo site on this machine: the driver plugin
# searches, fetches a singer's songs and exports them, fetches the albums and
# one album's songs and exports those. The Linux program, driven the same way
# against the same site, must write the same files byte for byte.
#   window_under_wine.sh LINUX_BUILD CADENZO_EXE DRIVER_DLL WINE_RUN HOST:PORT OUT_DIR
# Leaves the picture the driver took of the window in OUT_DIR/window-under-wine.png.
set -euo pipefail

linux_build=$1 program=$2 driver=$3 wine_run=$4 site=$5 out=$6
host=${site%:*}
port=${site##*:}
route=cadenzo-driver:songs-and-albums

if [ "$host" != 127.0.0.1 ]; then
  echo "skipped: the program was built for the site $site, and this test serves the demo site on 127.0.0.1 only" >&2
  exit 77
fi
listening() { (exec 3<>"/dev/tcp/$host/$port") 2>/dev/null; }
if listening; then
  echo "port $port is taken: the program scrapes the site it was built for, which must start there"
  exit 1
fi

scratch=$(mktemp -d /tmp/cadenzo-window-XXXXXX)
site_pid=""
finish() {
  [ -z "$site_pid" ] || kill "$site_pid" 2>/dev/null || true
  WINEPREFIX="$scratch/wine" wineserver --kill 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT

mkdir -p "$scratch/linux" "$scratch/windows" "$scratch/linux-plugins/generic" \
  "$scratch/windows-plugins/generic"
"$linux_build/site/cadenzo-site" --host "$host" --port "$port" --index-dir "$scratch/linux" \
  >"$scratch/site.log" 2>&1 &
site_pid=$!
for _ in $(seq 200); do
  listening && break
  sleep 0.05
done
listening || { cat "$scratch/site.log"; echo "the site did not start"; exit 1; }
cp "$scratch/linux/歌手ID.txt" "$scratch/windows/"

# Each program works in the folder that holds it, which it can write.
cp "$linux_build/src/shell/cadenzo" "$scratch/linux/"
cp "$linux_build"/tests/package/libcadenzo_window_driver.so "$scratch/linux-plugins/generic/"
cp "$program" "$scratch/windows/"
cp "$driver" "$scratch/windows-plugins/generic/"

driven() {
  local name=$1 log=$2
  if ! grep -q '^driver: done' "$log"; then
    cat "$log"
    echo "the $name program did not get through its route"
    exit 1
  fi
}

(cd "$scratch/linux" && QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$scratch/linux-plugins" \
  QT_QPA_GENERIC_PLUGINS=$route timeout 300 ./cadenzo) >"$scratch/linux.log" 2>&1 || true
driven Linux "$scratch/linux.log"

# A Wine prefix of its own, whose every process sees the display: Wine's
# desktop belongs to the first process of a prefix that makes a window, and
# the build's prefix is shared with tests that run without one.
export CADENZO_WINEPREFIX="$scratch/wine"
(cd "$scratch/windows" && QT_QPA_PLATFORM=windows QT_PLUGIN_PATH="Z:$scratch/windows-plugins" \
  QT_QPA_GENERIC_PLUGINS=$route timeout 300 xvfb-run -a -s "-screen 0 1280x1024x24" \
  sh -c '"$1" wineboot --init >/dev/null 2>&1 && "$1" ./cadenzo.exe' sh "$wine_run") \
  >"$scratch/windows.log" 2>&1 || true
driven Windows "$scratch/windows.log"

cp "$scratch/windows/driver-window.png" "$out/window-under-wine.png"
exports=0
for file in "$scratch/linux"/*.html; do
  name=$(basename "$file")
  if ! cmp "$file" "$scratch/windows/$name"; then
    echo "the Windows program's $name differs from the Linux program's"
    exit 1
  fi
  exports=$((exports + 1))
done
if [ "$exports" -ne 2 ] || [ "$(ls "$scratch/windows"/*.html | wc -l)" -ne 2 ]; then
  ls "$scratch/linux" "$scratch/windows"
  echo "expected two exports from each program"
  exit 1
fi
echo "both programs wrote the same two exports; the window's picture is $out/window-under-wine.png"

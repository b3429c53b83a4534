#!/usr/bin/env bash
# cadenzo-get.exe under Wine against the Linux demo site on this machine,
# beside the Linux cadenzo-get against the same site: each run of the same
# command line, in every format, must give the same exit status, the same
# standard output and the same files, byte for byte. Each program reads the
# singer index beside it, as a copy in a folder of its own does, and writes
# into a folder below that. The arguments hold Chinese and Hangul, which the
# Windows program reads from its UTF-16 command line.
#   get_under_wine.sh LINUX_BUILD CADENZO_GET_EXE WINE_RUN HOST:PORT
set -euo pipefail

linux_build=$1 program=$2 wine_run=$3 site=$4
host=${site%:*}
port=${site##*:}

if [ "$host" != 127.0.0.1 ]; then
  echo "the program was built for the site $site, not one on this machine"
  exit 77
fi
listening() { (exec 3<>"/dev/tcp/$host/$port") 2>/dev/null; }
if listening; then
  echo "port $port is taken: the program scrapes the site it was built for, which must start there"
  exit 1
fi

scratch=$(mktemp -d /tmp/cadenzo-get-wine-XXXXXX)
site_pid=""
finish() {
  [ -z "$site_pid" ] || kill "$site_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT

mkdir -p "$scratch/linux/out" "$scratch/windows/out"
"$linux_build/site/cadenzo-site" --host "$host" --port "$port" --index-dir "$scratch/linux" \
  >"$scratch/site.log" 2>&1 &
site_pid=$!
for _ in $(seq 200); do
  listening && break
  sleep 0.05
done
listening || { cat "$scratch/site.log"; echo "the site did not start"; exit 1; }
cp "$scratch/linux/歌手ID.txt" "$scratch/windows/"
cp "$linux_build/src/get/cadenzo-get" "$scratch/linux/"
cp "$program" "$scratch/windows/cadenzo-get.exe"
for system in linux windows; do
  printf '3101\t夜航船\n3401\t별의 노래\n' >"$scratch/$system/out/albums.txt"
done

# One command line a line; the runs share their folder, as one user's do.
runs=(
  "search 林"
  "albums 1004"
  "songs 1001 별 -q"
  "songs 1001 1004 -q -f urls"
  "songs 1001 1004 -q -f aria2 -o all.txt"
  "songs 沈星遥 1004 -q -f csv"
  "songs 1001 1004 -q -f m3u8"
  "songs 1004 -q -f jsonl -o -"
  "album 3101 -q -f jsonl --from albums.txt"
  "album -q --from albums.txt"
  "songs 1001 -q -f csv --archive done.txt -o kept.csv"
  "songs 1001 1004 -q -f csv --archive done.txt -o kept.csv"
  "songs 林 -q"
)
run=0
for line in "${runs[@]}"; do
  run=$((run + 1))
  read -r -a arguments <<<"$line"
  status=0
  (cd "$scratch/linux/out" && ../cadenzo-get "${arguments[@]}") \
    >"$scratch/linux/out/stdout.$run" 2>"$scratch/linux.err" || status=$?
  echo "$status" >"$scratch/linux/out/status.$run"
  status=0
  (cd "$scratch/windows/out" && LC_ALL=C.UTF-8 "$wine_run" ../cadenzo-get.exe "${arguments[@]}") \
    >"$scratch/windows/out/stdout.$run" 2>"$scratch/windows.err" || status=$?
  echo "$status" >"$scratch/windows/out/status.$run"
  if ! cmp -s "$scratch/linux/out/status.$run" "$scratch/windows/out/status.$run" ||
    ! cmp -s "$scratch/linux/out/stdout.$run" "$scratch/windows/out/stdout.$run"; then
    echo "cadenzo-get $line: the Windows program answered otherwise than the Linux one"
    echo "Linux, status $(cat "$scratch/linux/out/status.$run"):"
    cat "$scratch/linux/out/stdout.$run" "$scratch/linux.err"
    echo "Windows, status $(cat "$scratch/windows/out/status.$run"):"
    cat "$scratch/windows/out/stdout.$run" "$scratch/windows.err"
    exit 1
  fi
done

if ! diff -r "$scratch/linux/out" "$scratch/windows/out"; then
  echo "the two programs wrote different files"
  exit 1
fi
files=$(find "$scratch/linux/out" -type f ! -name 'stdout.*' ! -name 'status.*' | wc -l)
echo "both programs gave the same answers to ${#runs[@]} command lines and wrote the same $files files"

#!/usr/bin/env bash
# scripts/deb-src-lists over a table of apt list files, run with mawk as awk,
# as a fresh Debian 12 has it: each case is a list file and the source lists
# it must give.
#   deb_src_lists_test.sh SCRIPT
set -euo pipefail
script=${1:?usage: deb_src_lists_test.sh SCRIPT}
work=$(mktemp -d "${TMPDIR:-/tmp}/cadenzo-deb-src.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$(command -v mawk)" "$work/bin/awk"
failures=0

# check NAME FILE-NAME INPUT EXPECTED
check() {
  local name=$1 input="$work/$2" got
  printf '%s' "$3" >"$input"
  got=$(PATH="$work/bin:$PATH" "$script" "$input")
  if [ "$got" != "$4" ]; then
    echo "FAILED $name: expected"
    printf '%s\n' "$4"
    echo "got"
    printf '%s\n' "$got"
    failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}

check "deb822 as a fresh Debian 12 has it" debian.sources \
'Types: deb
# http://snapshot.debian.org/archive/debian/20250520T000000Z
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
' \
'Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg'

check "deb822 on a mirror, with comment stanzas, both types, a disabled one and sources only" \
  mirror.sources \
'# The local mirror.
# Second comment line.

types: deb deb-src
URIs: https://mirror.example.net/debian/
Suites: bookworm
Components: main contrib non-free-firmware

Types: deb
URIs: http://ftp.example.cn/debian
Suites: bookworm-backports
Components: main
Enabled: no

Types: deb-src
URIs: http://only-sources.example/debian
Suites: bookworm
Components: main

Types:   deb
URIs: http://mirror.example.org/debian
Suites: bookworm
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBFxZ
 -----END PGP PUBLIC KEY BLOCK-----
' \
'Types: deb-src
URIs: https://mirror.example.net/debian/
Suites: bookworm
Components: main contrib non-free-firmware

Types: deb-src
URIs: http://mirror.example.org/debian
Suites: bookworm
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBFxZ
 -----END PGP PUBLIC KEY BLOCK-----'

check "one-line entries with options, comments and sources already there" sources.list \
'# deb http://commented.example/debian bookworm main
deb http://deb.debian.org/debian bookworm main
   deb [signed-by=/usr/share/keyrings/mirror.gpg arch=amd64] http://mirror.example.net/debian bookworm main contrib # with a comment
deb-src http://deb.debian.org/debian bookworm main
debian-like http://not.an.entry/ x y
' \
'deb-src http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/mirror.gpg arch=amd64] http://mirror.example.net/debian bookworm main contrib '

check "a list with no archive" empty.list '# nothing here
' ''

[ "$failures" -eq 0 ] || exit 1

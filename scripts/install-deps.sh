#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, and those
# named as arguments; quiet when everything is already there. Installing runs
# apt-get as root, through sudo when the script is not run as root.
set -euo pipefail

packages=(cmake g++ pkg-config rapidjson-dev libmbedtls-dev libgtest-dev libgmock-dev
          libbenchmark-dev python3-msgpack python3-cryptography "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0

as_root=(env DEBIAN_FRONTEND=noninteractive)
if ((EUID != 0)); then
  if ! command -v sudo >/dev/null; then
    echo "install-deps.sh: installing ${missing[*]} needs root: run it as root or install sudo" >&2
    exit 1
  fi
  as_root=(sudo "${as_root[@]}")
fi
echo "installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

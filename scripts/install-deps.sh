#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need; quiet when
# everything is already there.
set -euo pipefail

packages=(cmake g++ pkg-config rapidjson-dev libmbedtls-dev libgtest-dev libgmock-dev
          libbenchmark-dev python3-msgpack python3-cryptography)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

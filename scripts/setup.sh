#!/usr/bin/env bash
# Installs the Debian packages that building and testing Tabulo need, when they are missing.
# Safe to run again: it only installs what dpkg does not already report as installed.
set -euo pipefail

# qt6-base-dev brings Widgets and Test for tabulo-gui; qt6-pdf-dev shows its page preview (the
# build goes on without it, and the preview then says how to get it).
build_packages=(cmake g++ make pkg-config qt6-base-dev qt6-pdf-dev libpugixml-dev libzip-dev
                googletest libgtest-dev)
test_packages=(python3 python3-docx python3-openpyxl python3-xlrd python3-olefile python3-lxml
               libreoffice-writer-nogui libreoffice-calc-nogui fonts-noto-cjk)

wanted=("${build_packages[@]}")
if [ "${1:-}" != "--build-only" ]; then
  wanted+=("${test_packages[@]}")
fi

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}" >&2
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

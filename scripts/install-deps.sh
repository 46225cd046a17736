#!/usr/bin/env bash
# Installs the Debian packages of scripts/deps.txt that are missing; needs root or sudo.
# With --web also the group after its "[web]" line, which only the browser build needs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=0
[ "${1:-}" = "--web" ] && web=1
mapfile -t wanted < <(awk -v web="$web" '/^\[web\]$/ { if (!web) exit; next } !/^#/ && NF' "$here/deps.txt")
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

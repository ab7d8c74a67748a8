#!/usr/bin/env bash
# Installs what the project needs to build, test and run: Debian packages and
# the local server's npm packages. Safe to run again; it only installs what is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  build-essential cmake ninja-build ccache pkg-config git clang-format clang libclang-rt-dev
  nlohmann-json3-dev libssl-dev libzip-dev libcurl4-openssl-dev libcpp-httplib-dev
  libasio-dev liblua5.4-dev libfmt-dev libpcre2-dev libfreetype-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev fonts-wqy-microhei
  xvfb xauth libgtest-dev libgmock-dev libbenchmark-dev openssl
  python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
# Node.js and npm may come from elsewhere than Debian; only ask for them when absent.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The local server's packages, pinned by its lock file. better-sqlite3's native module is built
# here from its sources (build-essential and python3 above) against the installed Node's own
# headers, so nothing but the packages themselves is fetched.
if [ -f "$here/tools/devserver/package.json" ]; then
  if [ ! -d "$here/tools/devserver/node_modules" ] || [ "$here/tools/devserver/package-lock.json" -nt "$here/tools/devserver/node_modules" ]; then
    nodedir=$(dirname "$(dirname "$(readlink -f "$(command -v node)")")")
    if [ -f "$nodedir/include/node/node_api.h" ]; then export npm_config_nodedir="$nodedir"; fi
    export npm_config_build_from_source=better-sqlite3 JOBS=max
    (cd "$here/tools/devserver" && npm ci --no-audit --no-fund --loglevel=error && touch node_modules)
  fi
fi

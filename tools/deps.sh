#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need, then the viewer's npm
# packages (three.js, playwright-core) into viewer/node_modules from viewer/package-lock.json.
# As root it installs what is missing with apt-get; otherwise it prints the exact command and stops.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config ccache clang-format clang libclang-rt-14-dev
  nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev libpng-dev libjpeg62-turbo-dev libglm-dev libfmt-dev
  libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libtweeny-dev libsqlite3-dev libboost-context-dev
  chromium
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

# The viewer's packages, exactly as locked; again only when the lock file changed since.
install_viewer_packages() {
  local viewer
  viewer="$(cd "$(dirname "$0")/../viewer" && pwd)"
  if ! command -v npm >/dev/null; then
    echo "furrow's viewer needs Node.js and npm (Debian: apt-get install nodejs npm)" >&2
    exit 1
  fi
  if ! cmp -s "$viewer/package-lock.json" "$viewer/node_modules/.furrow-lock.json"; then
    echo "installing the viewer's npm packages (npm ci)"
    (cd "$viewer" && npm ci --no-audit --no-fund)
    cp "$viewer/package-lock.json" "$viewer/node_modules/.furrow-lock.json"
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  install_viewer_packages
  exit 0
fi

command="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "furrow needs these Debian packages; run as root:" >&2
  echo "  apt-get update && $command" >&2
  exit 1
fi

echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
$command
install_viewer_packages

#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game (e.g. --headless --frames 300).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/tools/build.sh"
cd "$root"
exec env CONTENT_DIR="$root/content" "$build/app/ragdoll_sandbox" "$@"

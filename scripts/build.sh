#!/usr/bin/env bash
# Configures (once) and builds the program and its tests into build/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
if [ ! -f "$root/build/build.ninja" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja "$@" >/dev/null
fi
cmake --build "$root/build" --parallel "$(nproc)"

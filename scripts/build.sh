#!/usr/bin/env bash
# Configures (once) and builds into build/: everything, or the targets named
# on the command line (--target norvan).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR="$root"
if [ ! -f "$root/build/build.ninja" ]; then
  # Light optimisation and no debug information keep a cold build short;
  # benchmarks are compiled here too, so a change that breaks one shows at
  # once, and are measured in a Release build of their own.
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Check -DNORVAN_BENCHMARKS=ON \
        -DCMAKE_CXX_FLAGS_CHECK="-O1 -g0" -DCMAKE_C_FLAGS_CHECK="-O1 -g0" >/dev/null
fi
cmake --build "$root/build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "$@"

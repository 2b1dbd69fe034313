#!/usr/bin/env bash
# Fuzzes the .xls reader for a while (seconds, 60 unless told) under the
# address and undefined-behaviour sanitizers (clang needed). The seeds are
# the workbooks of the mutation test, written by the built test program
# (./scripts/build.sh first), and the kept damaged workbooks. A crash leaves
# its input in the work folder and fails the run.
#   tests/platform/spreadsheet/fuzz/run.sh [seconds] [work folder]
# To renew the kept workbooks from a run's findings:
#   xls_fuzz -merge=1 <empty folder> <work>/corpus <work>/seeds, then zip
#   that folder as damaged_xls.zip.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../../.." && pwd)"
seconds="${1:-60}"
work="${2:-/tmp/norvan-xls-fuzz}"
mkdir -p "$work/seeds" "$work/corpus"
if [ ! -f "$work/build/build.ninja" ]; then
  cmake -S "$here" -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
cmake --build "$work/build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-2}"
NORVAN_XLS_SEED_DIR="$work/seeds" QT_QPA_PLATFORM=offscreen \
  "$root/build/tests/platform_tests" --gtest_filter='SpreadsheetReader.MutatedXlsFilesNeverCrash' >/dev/null
unzip -qo "$here/../damaged_xls.zip" -d "$work/seeds"
cd "$work"
"$work/build/xls_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$work/corpus" "$work/seeds"

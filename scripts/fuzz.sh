#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour sanitizers) and runs
# each one for SECONDS (default 60), side by side, on a corpus seeded from the shipped content,
# the scenarios and the terminal's commands. A crash stops its fuzzer and leaves the input that
# caused it in build/fuzz/findings/; the script then exits non-zero.
#
#   bash scripts/fuzz.sh            # a minute each
#   bash scripts/fuzz.sh 900        # fifteen minutes each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${VELMORA_JOBS:-$(nproc)}
cmake --preset fuzz -G Ninja > /dev/null
cmake --build --preset fuzz -j "$jobs" \
  --target velmora_fuzz_content velmora_fuzz_scenario velmora_fuzz_console

out=build/fuzz
mkdir -p "$out/findings"
for target in content scenario console; do mkdir -p "$out/corpus/$target"; done
# Seeds: every shipped content file, every scenario, and a line of each terminal command.
find content -name '*.json' -size -64k -exec cp -t "$out/corpus/content" {} + 2>/dev/null || true
find tests/scenarios -name '*.scenario' -exec cp -t "$out/corpus/scenario" {} +
printf '%s\n' '3' 'press Play' 'w' 'wd 1.5' 'space 2' 'drive 0.4 -0.3 2' 'wait 4' 'look' 'help' \
  'quit' 'key r' > "$out/corpus/console/commands"

pids=()
for target in content scenario console; do
  "$out/fuzz/velmora_fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/findings/$target-" -print_final_stats=1 \
    "$out/corpus/$target" > "$out/fuzz-$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  target=$(echo content scenario console | cut -d' ' -f$((i + 1)))
  if wait "${pids[$i]}"; then
    echo "fuzz $target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/fuzz-$target.log" | grep -o '[0-9]*$') runs, no finding"
  else
    echo "fuzz $target: FINDING (see $out/fuzz-$target.log and $out/findings/)"
    status=1
  fi
done
exit $status

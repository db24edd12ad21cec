#!/usr/bin/env bash
# Runs every benchmark and prints the figures that matter, as ratios side by side.
#   bash scripts/bench.sh [BUILD_DIR]      (default: build/default, configured with the default preset)
# Set VELMORA_BENCH_BUILD=0 to skip building, VELMORA_BENCH_QUICK=1 for shorter runs.
# Needs hyperfine (scripts/setup.sh installs it) and GNU time.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
if [[ ${VELMORA_BENCH_BUILD:-1} != 0 ]]; then
  cmake --preset default -G Ninja >/dev/null
  cmake --build "$build" -j "${VELMORA_JOBS:-4}" --target velmora velmora_bench velmora_physics_bench \
    velmora_road_bench
fi
velmora=$build/app/velmora
min_time=${VELMORA_BENCH_QUICK:+0.05}
min_time=${min_time:-0.5}
runs=${VELMORA_BENCH_QUICK:+5}
runs=${runs:-20}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

gbench() {  # binary, json file
  "$1" --benchmark_min_time="$min_time" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$2" 2>/dev/null
}
gbench "$build/bench/velmora_physics_bench" "$out/physics.json"
gbench "$build/bench/velmora_bench" "$out/host.json"

# The median real time of a benchmark, in microseconds ("" when it is not there).
us() {
  jq -r --arg n "$2" '[.benchmarks[] | select(.aggregate_name == "median" and
    (.run_name == $n or .run_name == ($n + "/real_time")))][0] |
    if . == null then "" else (.real_time * ({"ns": 0.001, "us": 1, "ms": 1000}[.time_unit])) end' "$1"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "-"; else printf "%.3g", a / b }'; }
fmt() { awk -v a="$1" 'BEGIN { if (a == "") print "-"; else printf "%.2f", a }'; }

echo "== In-process (median of 3, microseconds) =="
frame=$(us "$out/physics.json" BM_PhysicsFrame)
step=$(us "$out/physics.json" BM_PhysicsStep)
printf '%-44s %10s\n' "driving frame (one physics step)" "$(fmt "$frame")"
printf '%-44s %10s   physics step / frame: %s\n' "physics step alone" "$(fmt "$step")" "$(ratio "$step" "$frame")"
s10=$(us "$out/physics.json" BM_SceneryFrame/10)
for n in 10 100 1000 10000; do
  v=$(us "$out/physics.json" "BM_SceneryFrame/$n")
  per=$(awk -v a="$v" -v b="$s10" -v n="$n" 'BEGIN { if (n > 10 && a != "") printf "%.4f", (a - b) / (n - 10); else print "-" }')
  printf '%-44s %10s   vs 10: %-6s per extra collider: %s\n' "frame with $n static colliders" "$(fmt "$v")" "$(ratio "$v" "$s10")" "$per"
done
hostframe=$(us "$out/host.json" BM_Frame/1000)
printf '%-44s %10s\n' "host frame, 1,000 frame steps" "$(fmt "$hostframe")"
# Store writes: every mode the store benchmark has, against rewriting a settings file with a sync.
sync_file=$(us "$out/host.json" BM_SettingsFileRewriteWithSync)
for name in $(jq -r '.benchmarks[] | select(.aggregate_name == "median" and (.run_name | test("^BM_SqliteStore.*Write"))) | .run_name' "$out/host.json"); do
  v=$(us "$out/host.json" "$name")
  label=$(jq -r --arg n "$name" '[.benchmarks[] | select(.run_name == $n)][0].label // ""' "$out/host.json")
  printf '%-44s %10s   vs settings file + sync: %s\n' "store write (${label%%,*})" "$(fmt "$v")" "$(ratio "$v" "$sync_file")"
done
[[ -n $sync_file ]] && printf '%-44s %10s\n' "settings file rewritten with a sync" "$(fmt "$sync_file")"
jq -r '.benchmarks[] | select(.run_name | test("^BM_SqliteStore.*Write")) | .label // empty' "$out/host.json" | sed 's/^[^,]*, //' | sort -u | sed 's/^/  (store files: /; s/$/)/'

if [[ -x $build/bench/velmora_road_bench ]]; then
  echo
  echo "== The whole road by the autopilot (best of 3; bench/road_bench.cpp) =="
  "$build/bench/velmora_road_bench" 3
fi

echo
echo "== Whole processes (hyperfine mean, milliseconds; peak memory, MB) =="
true_ms=$(hyperfine -N -w 3 -r "$runs" --export-json "$out/true.json" /bin/true >/dev/null 2>&1 &&
  jq '.results[0].mean * 1000' "$out/true.json")
level1=tests/scenarios/objectives/level_1.scenario
declare -a names=("velmora --help" "velmora check" "one-step scenario" "level 1 scenario")
declare -a cmds=("$velmora --help" "$velmora check" "$velmora run --scenario bench/scenarios/one_step.scenario"
  "$velmora run --scenario $level1")
printf '%-22s %10s %10s %8s %6s\n' "" "ms" "x /bin/true" "peak MB" "libs"
libs=$(ldd "$velmora" | wc -l)
for i in "${!names[@]}"; do
  n=$runs
  [[ $i == 3 ]] && n=$(( (runs + 3) / 4 ))
  hyperfine -N -w 1 -r "$n" -i --export-json "$out/p$i.json" "${cmds[$i]}" >/dev/null 2>&1
  ms=$(jq '.results[0].mean * 1000' "$out/p$i.json")
  # shellcheck disable=SC2086
  kb=$( /usr/bin/time -f '%M' -o "$out/mem" ${cmds[$i]} >/dev/null 2>&1; cat "$out/mem" | tail -1)
  printf '%-22s %10.2f %10s %8.1f %6s\n' "${names[$i]}" "$ms" "$(ratio "$ms" "$true_ms")" "$(awk -v k="$kb" 'BEGIN{print k/1024}')" "$libs"
done
# The window opens its module (velmora-window.so) and the libraries it links: only with a display
# (under `xvfb-run -a -s "-screen 0 1280x720x24"`, say).
if [[ -n ${DISPLAY:-} && -f $build/app/velmora-window.so ]]; then
  wcmd="$velmora play --screenshot $out/window.png --seconds 0.02"
  hyperfine -N -w 1 -r "$(( (runs + 3) / 4 ))" -i --export-json "$out/w.json" "$wcmd" >/dev/null 2>&1
  ms=$(jq '.results[0].mean * 1000' "$out/w.json")
  # shellcheck disable=SC2086
  kb=$( /usr/bin/time -f '%M' -o "$out/mem" $wcmd >/dev/null 2>&1; cat "$out/mem" | tail -1)
  wlibs=$(( libs + $(ldd "$build/app/velmora-window.so" | wc -l) ))
  printf '%-22s %10.2f %10s %8.1f %6s\n' "window, first frame" "$ms" "$(ratio "$ms" "$true_ms")" "$(awk -v k="$kb" 'BEGIN{print k/1024}')" "<=$wlibs"
fi

#!/usr/bin/env bash
# Time from process start to the first frame of "/home" against the local development service,
# over several runs. Prints each run and the medians of: the wall time seen from outside, the
# time the program reports, the part of it spent waiting on the service, and the program's own
# work (the difference). Each run also starts the floor, a bare Qt Quick window that loads the
# same fonts and shows one text, so that the own work is told as a ratio to what this machine
# needs to show any window at all.
# Usage: bench/startup_bench.sh [runs] [preset]   (default 7 runs of the release build)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
preset=${2:-release}

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target kinelo kinelo-devserver startup_floor >/dev/null

work=$(mktemp -d)
pids=""
cleanup() { for pid in $pids; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

random_text=$(LC_ALL=C tr -dc 'A-Za-z0-9' < <(head -c 4096 /dev/urandom))
printf '%s' "${random_text:0:32}" >"$work/shared.key"
"build/$preset/devserver/kinelo-devserver" --port 0 --key-file "$work/shared.key" \
  >"$work/devserver.out" 2>/dev/null &
pids="$pids $!"
for _ in $(seq 100); do [ -s "$work/devserver.out" ] && break; sleep 0.1; done
discovery=$(head -n 1 "$work/devserver.out")

# The program reads its installation file beside itself: run a copy in the work folder.
cp "build/$preset/src/main/kinelo" "$work/kinelo"
cat >"$work/kinelo-install.ini" <<INI
[install]
discovery_url=$discovery
shared_key=$(cat "$work/shared.key")
telegram_bot=kinelo_dev_bot
INI

if [ -z "${DISPLAY:-}" ]; then
  display=95
  while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  pids="$pids $!"
  export DISPLAY=":$display"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi

export HOME="$work/home" QT_LOGGING_RULES="*.debug=false;kinelo.startup.info=true"
mkdir -p "$HOME"
# Milliseconds from the floor's start to its first frame, as it reports them.
floor_once() {
  "build/$preset/bench/startup_floor" 2>&1 >/dev/null | sed -nE 's/^first frame after ([0-9]+) ms$/\1/p'
}

wall=() total=() waiting=() own=() floor=()
for run in $(seq 0 "$runs"); do
  f=$(floor_once)
  [ -n "$f" ] || { echo "run $run: the floor showed no frame"; exit 1; }
  start=$(date +%s%N)
  "$work/kinelo" 2>"$work/run.err" &
  program=$!
  line=""
  for _ in $(seq 300); do
    line=$(grep -m1 "first frame of /home" "$work/run.err" || true)
    [ -n "$line" ] && break
    sleep 0.01
  done
  end=$(date +%s%N)
  kill "$program" 2>/dev/null; wait "$program" 2>/dev/null || true
  [ -n "$line" ] || { echo "run $run: no first frame of /home"; cat "$work/run.err"; exit 1; }
  # The first run creates the store and is left out, as a user's first start is a one-off.
  [ "$run" -eq 0 ] && continue
  t=$(sed -E 's/.*after ([0-9]+) ms, ([0-9]+) ms.*/\1/' <<<"$line")
  w=$(sed -E 's/.*after ([0-9]+) ms, ([0-9]+) ms.*/\2/' <<<"$line")
  ms=$(( (end - start) / 1000000 ))
  wall+=("$ms") total+=("$t") waiting+=("$w") own+=($((t - w))) floor+=("$f")
  echo "run $run: wall $ms ms, reported $t ms, waiting on the service $w ms, own work $((t - w)) ms," \
    "floor $f ms"
done

median() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
own_median=$(median "${own[@]}") floor_median=$(median "${floor[@]}")
echo "median over $runs runs: wall $(median "${wall[@]}") ms, reported $(median "${total[@]}") ms," \
  "waiting on the service $(median "${waiting[@]}") ms, own work $own_median ms, floor $floor_median ms"
awk -v own="$own_median" -v floor="$floor_median" \
  'BEGIN { printf "own work / floor: %.2f\n", (floor > 0 ? own / floor : 0) }'

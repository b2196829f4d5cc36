#!/usr/bin/env bash
# Long seeded autopilot games under the sanitizer build, for every --ads mode, with invariant
# checks after each game:
#   - money is conserved: lifetime earnings - wallet = coins paid (summed over the games);
#   - live customers stay bounded (at most 3 for every place in the level's lines);
#   - no value in the store is negative;
#   - the game exits 0 with "saved": true, and the sanitizers find nothing.
#   scripts/soak.sh HOURS            simulated hours per --ads mode (games of up to an hour
#                                    each, continuing one store per mode)
#   JOBS=3 GAME=build/asan/src/app/snackyard SEED_BASE=100 scripts/soak.sh 10
# (SEED_BASE shifts the seeds, so that soaks run side by side play different games.)
# Prints a line per game and a summary; exits 1 when any check failed.
set -euo pipefail
cd "$(dirname "$0")/.."
hours="${1:?usage: scripts/soak.sh HOURS}"
game="${GAME:-build/asan/src/app/snackyard}"
if [ ! -x "$game" ]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan --target snackyard >/dev/null
fi
command -v sqlite3 >/dev/null || { echo "soak: needs the sqlite3 tool (scripts/setup.sh)" >&2; exit 1; }
python=/usr/bin/python3

places=$("$python" -c 'import json,sys
d=json.load(open(sys.argv[1]))
print(sum(l.get("places",4) for r in d["restaurants"] for l in r.get("lines",[])))' assets/levels/default.json)
customer_bound=$((3 * places))

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# One mode: games of up to 3600 simulated seconds on one store until `hours` are played.
soak_mode() {
  local mode=$1 dir="$work/$1" left seconds seed=${SEED_BASE:-0} games=0 failed=0 paid=0 earned0="" wallet0=""
  mkdir -p "$dir"
  export XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config" XDG_STATE_HOME="$dir/state"
  left=$(awk -v h="$hours" 'BEGIN { printf "%d", h * 3600 }')
  while [ "$left" -gt 0 ]; do
    seconds=$((left < 3600 ? left : 3600))
    seed=$((seed + 1)) games=$((games + 1))
    local out="$dir/report.json" err="$dir/err.txt" code=0
    "$game" --headless --autopilot --ads "$mode" --seed "$seed" --seconds "$seconds" \
      --report json --save-dir "$dir/saves" >"$out" 2>"$err" || code=$?
    local problems=()
    [ "$code" -eq 0 ] || problems+=("exit $code: $(grep -m1 -E 'ERROR|runtime error|snackyard:' "$err" || tail -n 1 "$err")")
    local report
    report=$("$python" -c 'import json,sys
r=json.load(open(sys.argv[1]))
print(r["coins"], r["coins_earned_total"], r.get("coins_paid",0), r.get("live_customers",0), str(r.get("saved",True)).lower())' "$out" 2>/dev/null || echo "")
    if [ -z "$report" ]; then
      problems+=("no report")
    else
      read -r wallet earned paid_now live saved <<<"$report"
      # The first game's wallet and earnings before it: the starting coins of a new game.
      if [ -z "$earned0" ]; then earned0=30 wallet0=30; fi
      paid=$((paid + paid_now))
      local lhs=$((earned - earned0 - (wallet - wallet0)))
      [ "$lhs" -eq "$paid" ] || problems+=("money: earned - wallet changed by $lhs but $paid coins were paid")
      [ "$live" -le "$customer_bound" ] || problems+=("$live live customers (bound $customer_bound)")
      [ "$saved" = true ] || problems+=("progress not saved")
    fi
    local negative
    negative=$(sqlite3 "$dir/saves/prefs.sqlite3" \
      "SELECT key || '=' || value FROM prefs WHERE type IN ('int','float') AND value < 0" 2>&1 || true)
    [ -z "$negative" ] || problems+=("negative store values: $(echo $negative)")
    left=$((left - seconds))
    if [ ${#problems[@]} -eq 0 ]; then
      echo "soak: --ads $mode game $seed: ${seconds}s ok (wallet ${wallet:-?}, earned ${earned:-?}, paid so far $paid, live customers ${live:-?})"
    else
      failed=$((failed + 1))
      echo "soak: --ads $mode game $seed: FAILED: ${problems[*]}"
      cp "$err" "$work/../soak-$mode-$seed.err" 2>/dev/null || true
    fi
  done
  echo "soak: --ads $mode: $hours simulated hours in $games games, $failed failed" >"$work/$mode.summary"
  [ "$failed" -eq 0 ]
}

export -f soak_mode
export hours game work customer_bound python
status=0
printf '%s\n' ready none flaky | xargs -P "${JOBS:-3}" -I{} bash -c 'soak_mode {}' || status=1
cat "$work"/*.summary
exit $status

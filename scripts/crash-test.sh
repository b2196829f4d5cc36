#!/usr/bin/env bash
# Kills autopilot games at random moments, all on one save folder, and checks after each kill
# that the store is intact (PRAGMA integrity_check), that the game starts again on it, and that
# the lifetime earnings and the play time never went back.
#   scripts/crash-test.sh N        (GAME=path/to/snackyard to test another build)
# Prints one summary line; exits 1 when any check failed.
set -euo pipefail
cd "$(dirname "$0")/.."
n="${1:?usage: scripts/crash-test.sh N}"
game="${GAME:-build/release/src/app/snackyard}"
if [ ! -x "$game" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target snackyard >/dev/null
fi
command -v sqlite3 >/dev/null || { echo "crash-test: needs the sqlite3 tool (scripts/setup.sh)" >&2; exit 1; }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state"
saves="$home/saves"
store="$saves/prefs.sqlite3"

stored() {  # the stored integer under key $1, 0 when absent
  local v
  v=$(sqlite3 -cmd ".timeout 5000" "$store" "SELECT value FROM prefs WHERE key = '$1'" 2>/dev/null || true)
  echo "${v:-0}"
}

corrupt=0 back=0 unstartable=0 moved=0
earned_before=0 played_before=0 first_earned="" last_earned=0 last_played=0
for ((i = 1; i <= n; i++)); do
  # A kill anywhere from the first milliseconds (the store being opened) to deep into play.
  delay=$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.02 + (r / 32767) ^ 2 * 4 }')
  "$game" --headless --autopilot --seconds 3600 --seed "$i" --save-dir "$saves" >/dev/null 2>&1 &
  pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  if [ -f "$store" ]; then
    check=$(sqlite3 -cmd ".timeout 5000" "$store" "PRAGMA integrity_check" 2>&1 || true)
    if [ "$check" != "ok" ]; then
      corrupt=$((corrupt + 1))
      echo "crash-test: kill $i after ${delay}s: integrity check says: $check" >&2
    fi
  fi
  # Nothing committed before the kill went back.
  earned=$(stored coinsan)
  played=$(stored playTimeSeconds)
  if [ "$earned" -lt "$earned_before" ] || [ "$played" -lt "$played_before" ]; then
    back=$((back + 1))
    echo "crash-test: kill $i: went back: earnings $earned_before -> $earned, play time $played_before -> $played s" >&2
  fi
  [ -n "$first_earned" ] || first_earned=$earned
  last_earned=$earned last_played=$played
  # The game starts again on what the kill left, and exits cleanly.
  if ! "$game" --headless --seconds 0.5 --seed "$i" --save-dir "$saves" >/dev/null 2>"$home/start.err"; then
    unstartable=$((unstartable + 1))
    echo "crash-test: kill $i: the next start failed: $(tail -n 1 "$home/start.err")" >&2
  fi
  if compgen -G "$store.unusable-*" >/dev/null; then
    moved=$((moved + 1))
    echo "crash-test: kill $i: the store was found unusable and moved aside" >&2
    rm -f "$store".unusable-*
  fi
  earned_before=$(stored coinsan)
  played_before=$(stored playTimeSeconds)
done

echo "crash-test: $n kills: $corrupt corrupt stores, $moved moved aside, $back went back, $unstartable failed starts; lifetime earnings $first_earned -> $last_earned coins, play time $last_played s"
[ $((corrupt + moved + back + unstartable)) -eq 0 ]

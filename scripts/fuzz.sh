#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan with float-cast-overflow) and runs each for
# SECONDS (default 60), the targets side by side, at most JOBS at a time (default 4).
#   scripts/fuzz.sh [SECONDS] [TARGET...]      targets: level_parser level_build remote_config store_open
# The working corpus of each target grows in build/fuzz/corpus/<target>, seeded from the shipped
# files; a crashing input is kept in build/fuzz/artifacts/<target>/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(level_parser level_build remote_config store_open)
jobs="${JOBS:-4}"

scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

out=build/fuzz
bin="$out/fuzz"

# A store written by the game, as the store target's seed.
seed_store() {
  local dir
  dir=$(mktemp -d)
  build_game_store "$dir"
  cp "$dir/prefs.sqlite3" "$1/game-store.sqlite3" 2>/dev/null || true
  rm -rf "$dir"
}
build_game_store() {
  local game=build/release/src/app/snackyard
  if [ ! -x "$game" ]; then
    cmake --preset release >/dev/null && cmake --build --preset release --target snackyard >/dev/null
  fi
  XDG_STATE_HOME="$1/state" XDG_CONFIG_HOME="$1/config" \
    "$game" --headless --fresh --autopilot --seconds 120 --seed 1 --save-dir "$1" >/dev/null 2>&1 || true
  sqlite3 "$1/prefs.sqlite3" "PRAGMA wal_checkpoint(TRUNCATE)" >/dev/null 2>&1 || true
}

seed() {
  local target=$1 corpus=$2
  mkdir -p "$corpus"
  case $target in
    level_parser | level_build) cp assets/levels/*.json "$corpus/" ;;
    remote_config) cp fuzz/seeds/remote-config/*.json "$corpus/" ;;
    store_open) [ -n "$(ls -A "$corpus")" ] || seed_store "$corpus" ;;
  esac
}

run() {
  local target=$1
  local corpus="$out/corpus/$target" artifacts="$out/artifacts/$target/"
  seed "$target" "$corpus"
  mkdir -p "$artifacts"
  local extra=()
  case $target in
    level_parser | level_build | remote_config) extra+=(-dict=fuzz/json.dict) ;;
  esac
  echo "fuzz: $target for ${seconds}s"
  # The store target writes a file per input; memory-backed files keep it from waiting on disks.
  local tmp="${TMPDIR:-/tmp}"
  [ "$target" = store_open ] && [ -w /dev/shm ] && tmp=/dev/shm
  if TMPDIR="$tmp" "$bin/fuzz_$target" "$corpus" -max_total_time="$seconds" -timeout=300 -rss_limit_mb=1536 \
      -artifact_prefix="$artifacts" -print_final_stats=1 "${extra[@]}" \
      >"$out/$target.log" 2>&1; then
    echo "fuzz: $target: no crash ($(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$out/$target.log" | grep -o '[0-9]*$' || echo '?') runs)"
  else
    echo "fuzz: $target: FAILED, see $out/$target.log and $artifacts" >&2
    tail -40 "$out/$target.log" >&2
    return 1
  fi
}

export -f run seed seed_store build_game_store
export seconds out bin
# Every input takes milliseconds; the generous timeout only catches endless loops, not a machine
# that is busy with other work. A small quarantine keeps several targets' memory in bounds.
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=64:malloc_context_size=10}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
  printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}'

#!/usr/bin/env bash
# The whole-game benchmark table: headless speed over 10 and 60 simulated minutes, µs a frame
# at the start, middle and end of an hour and for each character in the world, an hour's cost
# against its own first ten minutes (as frames and as character-frames), an unlocked level's
# frame (p50, p99), peak RSS, allocations and store commits a frame, headless start time.
#
#   scripts/bench.sh [BUILD_DIR ...]     default: build/release
#
# Several build folders give one column each, so two trees can be compared side by side; their
# headless runs are taken in turns, so that the machine's drift falls on all of them. A build
# that predates bench/game_bench gets this checkout's copy compiled against its own
# sources and libraries. Set BENCH_QUICK=1 to skip the hour-long runs.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
builds=("$@")
[[ ${#builds[@]} -eq 0 ]] && builds=("$here/build/release")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# game_bench for a build: its own, or this checkout's compiled with its flags and libraries.
game_bench_for() {
    local build="$1" out="$2"
    if [[ -x "$build/bench/game_bench" ]]; then
        echo "$build/bench/game_bench"
        return
    fi
    local compile link
    compile="$(python3 - "$build" <<'EOF'
import json, sys
for e in json.load(open(sys.argv[1] + "/compile_commands.json")):
    if e["file"].endswith("bench/level_bench.cpp"):
        print(e["command"].split(" -o ")[0])
        break
EOF
)"
    link="$(awk '/^build bench\/level_bench:/{f=1} f&&/LINK_LIBRARIES/{sub(/^ *LINK_LIBRARIES = /,""); print; exit}' \
        "$build/build.ninja" | tr -s ' ' '\n' | grep -v benchmark | tr '\n' ' ')"
    if [[ -z "$compile" || -z "$link" ]]; then
        echo "bench.sh: $build has no game_bench and no level_bench to copy its build from" >&2
        return 1
    fi
    (cd "$build" && eval "$compile -Wno-error -o '$out.o' -c '$here/bench/game_bench.cpp'" &&
        /usr/bin/c++ -O3 "$out.o" -o "$out" $link) >&2
    echo "$out"
}

# The value of `key` in a file of `key value` lines.
value() { awk -v k="$2" '$1==k{print $2}' "$1"; }

# One headless autopilot run of `minutes` by the build with `tag`: its best wall time and peak
# RSS so far are kept in `$work/$tag.runs`.
run_once() {
    local tag="$1" game="$2" minutes="$3"
    local saves="$work/saves_${tag}_${minutes}" runs="$work/$tag.runs"
    mkdir -p "$saves"
    /usr/bin/time -f "rss_kb %M" -o "$work/time" "$game" --headless --fresh --autopilot \
        --seconds $((minutes * 60)) --seed 1 --report json --save-dir "$saves" \
        --state-dir "$saves" >"$work/report" 2>/dev/null
    rm -rf "$saves"
    local wall rss best peak
    wall="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["wall_seconds"])' "$work/report")"
    rss="$(value "$work/time" rss_kb)"
    best="$(value "$runs" "wall_$minutes")"
    peak="$(value "$runs" "rss_$minutes")"
    if [[ -z "$best" ]] || python3 -c "import sys; sys.exit(not $wall < $best)"; then best=$wall; fi
    [[ -z "$peak" ]] || ((rss > peak)) || rss=$peak
    grep -v -e "^wall_$minutes " -e "^rss_$minutes " "$runs" >"$runs.new" || true
    printf 'wall_%s %s\nrss_%s %s\n' "$minutes" "$best" "$minutes" "$rss" >>"$runs.new"
    mv "$runs.new" "$runs"
}

# The headless runs of every build, taken in turns: the machine's speed drifts by tens of per
# cent within minutes, and builds measured one after another would carry that drift between
# their columns. Other work only ever slows a run, so the short one counts its best of three.
headless_runs() {
    for minutes in 10 60; do
        [[ -n "${BENCH_QUICK:-}" && $minutes == 60 ]] && continue
        local runs=1
        [[ $minutes == 10 ]] && runs=3
        for ((r = 0; r < runs; ++r)); do
            for i in "${!builds[@]}"; do
                run_once "${tags[$i]}" "${builds[$i]}/src/app/snackyard" "$minutes"
            done
        done
    done
    for t in "${tags[@]}"; do
        local f="$work/$t"
        cat "$work/$t.runs" >>"$f"
        for minutes in 10 60; do
            local best
            best="$(value "$f" "wall_$minutes")"
            [[ -z "$best" ]] && continue
            echo "speed_$minutes $(python3 -c "print(round($minutes*60/$best))")" >>"$f"
        done
        if [[ -z "${BENCH_QUICK:-}" ]]; then
            echo "wall_ratio $(python3 -c "print(round($(value "$f" wall_60) / $(value "$f" wall_10), 2))")" >>"$f"
        fi
    done
}

# What the game bench and a one-frame start tell of one build.
measure() {
    local build="$1" tag="$2" game bench
    game="$build/src/app/snackyard"
    bench="$(game_bench_for "$build" "$work/game_bench_$tag")"
    local f="$work/$tag"
    local seconds=3600
    [[ -n "${BENCH_QUICK:-}" ]] && seconds=600
    "$bench" run $seconds 2>/dev/null | sed 's/^/run_/' >>"$f"
    "$bench" unlocked 3600 2>/dev/null | sed 's/^/unl_/' >>"$f"
    # Start time: a one-frame headless run, best of five.
    local best=""
    for _ in 1 2 3 4 5; do
        local saves="$work/start_$tag"
        mkdir -p "$saves"
        local t0 t1
        t0=$(date +%s%N)
        "$game" --headless --fresh --seconds 0.0167 --seed 1 --save-dir "$saves" \
            --state-dir "$saves" >/dev/null 2>&1
        t1=$(date +%s%N)
        rm -rf "$saves"
        local ms=$(((t1 - t0) / 1000000))
        [[ -z "$best" || $ms -lt $best ]] && best=$ms
    done
    echo "start_ms $best" >>"$f"
}

tags=()
for i in "${!builds[@]}"; do
    b="$(cd "${builds[$i]}" && pwd)"
    [[ -x "$b/src/app/snackyard" ]] || { echo "bench.sh: no game at $b/src/app/snackyard" >&2; exit 1; }
    builds[$i]="$b"
    tags+=("b$i")
    : >"$work/b$i"
    : >"$work/b$i.runs"
done
echo "headless runs, the builds in turns ..." >&2
headless_runs
for i in "${!builds[@]}"; do
    echo "measuring ${builds[$i]} ..." >&2
    measure "${builds[$i]}" "${tags[$i]}"
done

row() {
    local label="$1" key="$2" suffix="${3:-}"
    printf '%-44s' "$label"
    for t in "${tags[@]}"; do
        local v
        v="$(value "$work/$t" "$key")"
        printf '%16s' "${v:-n/a}${v:+$suffix}"
    done
    printf '\n'
}

printf '%-44s' "build"
# A column is named by its checkout (the folder above build/) and its commit.
column_name() {
    local top
    top="$(cd "$1" && git rev-parse --show-toplevel 2>/dev/null)" || top=""
    if [[ -n "$top" ]]; then
        echo "$(basename "$top")@$(git -C "$top" rev-parse --short=7 HEAD)"
    else
        basename "$(dirname "$1")"
    fi
}
for b in "${builds[@]}"; do printf '%16s' "$(column_name "$b" | tail -c 16)"; done
printf '\n'
row "headless speed, 10 min (x real time, best of 3)" speed_10 x
row "headless speed, 60 min (x real time)" speed_60 x
row "wall seconds, 10 min (best of 3)" wall_10
row "wall seconds, 60 min" wall_60
row "  60 min cost / 10 min cost" wall_ratio x
row "  in one hour: its cost / its first 10 min's" run_cost_ratio_to_first10 x
row "    the same a character-frame" run_cost_ratio_to_first10_per_character_frame x
row "us a frame, first minute" run_us_start
row "us a frame, middle minute" run_us_mid
row "us a frame, last minute" run_us_end
row "characters, minutes 5-10 of the hour" run_characters_early
row "characters, its last 5 minutes" run_characters_late
row "  us a frame per character, minutes 5-10" run_us_per_character_early
row "  us a frame per character, last 5 minutes" run_us_per_character_late
row "unlocked level frame p50 (us)" unl_us_p50
row "unlocked level frame p99 (us)" unl_us_p99
row "unlocked level frame max (us)" unl_us_max
row "peak RSS headless, 10 min (kB)" rss_10
row "peak RSS headless, 60 min (kB)" rss_60
row "allocations a frame (run, after 1st min)" run_allocations_per_frame
row "  frames that allocate (%)" run_allocating_frames_pct
row "  in frames making no objects" run_allocations_per_quiet_frame
row "  in still frames (no object, event, commit)" run_allocations_per_still_frame
row "  share of still frames (%)" run_still_frames_pct
row "allocations a frame (unlocked level)" unl_allocations_per_frame
row "  in frames making no objects" unl_allocations_per_quiet_frame
row "  in still frames (no object, event, commit)" unl_allocations_per_still_frame
row "store commits a frame (run)" run_commits_per_frame
row "store commits a frame (unlocked level)" unl_commits_per_frame
row "headless start, one-frame run (ms)" start_ms
row "session start in process (ms)" run_start_ms

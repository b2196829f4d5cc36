#!/usr/bin/python3
"""Balancing simulator: many seeded headless games, one CSV, PNG plots and an HTML page.

Runs the game headless with the autopilot over a grid of remote-config values and level
variants (see grid.json), one process per core, then draws coins and earnings over time with the
spread across seeds, the time to each unlock, orders per minute and the first hour's progress.

Run it with Debian's /usr/bin/python3, which has python3-matplotlib:
    /usr/bin/python3 tools/balance/balance.py --seeds 8 --minutes 30
"""

import argparse
import concurrent.futures
import copy
import csv
import datetime
import html
import itertools
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
DEFAULT_BINARY = ROOT / "build" / "release" / "src" / "app" / "snackyard"
DEFAULT_LEVEL = ROOT / "assets" / "levels" / "default.json"
PROGRESSION = "Advancement:Progression:"
TIMELINE_KEYS = ["wallet", "wallet_shown", "earnings", "earnings_shown", "orders", "spots",
                 "player_level", "happiness_level", "assistants", "customers"]
CSV_COLUMNS = ["kind", "variant", "seed", "t", "name"] + TIMELINE_KEYS + [
    "exit_code", "wall_seconds"]


class GridError(Exception):
    pass


def read_grid(path):
    """The grid file: {"levels": {name: {dotted.path: value}}, "remote_config": {key: [values]}}.

    A level variant is the default level with the given values replaced; every combination of
    remote-config values is played on every level variant.
    """
    if path is None:
        return {"levels": {"default": {}}, "remote_config": {}}
    try:
        grid = json.loads(pathlib.Path(path).read_text())
    except (OSError, json.JSONDecodeError) as e:
        raise GridError(f"grid file {path}: {e}")
    if not isinstance(grid, dict):
        raise GridError(f"grid file {path}: expected a JSON object")
    levels = grid.get("levels", {"default": {}})
    remote = grid.get("remote_config", {})
    if not isinstance(levels, dict) or not levels:
        raise GridError(f"grid file {path}: \"levels\" must be an object of variant → changes")
    if not isinstance(remote, dict):
        raise GridError(f"grid file {path}: \"remote_config\" must be an object of key → values")
    for key, values in remote.items():
        if not isinstance(values, list) or not values:
            raise GridError(f"grid file {path}: remote_config \"{key}\" needs a list of values")
    for name, changes in levels.items():
        if not isinstance(changes, dict):
            raise GridError(f"grid file {path}: level variant \"{name}\" must be an object")
    return {"levels": levels, "remote_config": remote, "base_level": grid.get("base_level")}


def set_dotted(data, dotted, value, variant):
    """Sets data["a"]["b"][0] for "a.b.0"; every step but the last must exist."""
    parts = dotted.split(".")
    at = data
    for part in parts[:-1]:
        try:
            at = at[int(part)] if isinstance(at, list) else at[part]
        except (KeyError, IndexError, ValueError):
            raise GridError(f"level variant \"{variant}\": the level has no \"{dotted}\"")
    last = parts[-1]
    if isinstance(at, list):
        at[int(last)] = value
    elif isinstance(at, dict):
        at[last] = value
    else:
        raise GridError(f"level variant \"{variant}\": \"{dotted}\" is not inside an object")


def make_level_files(grid, work):
    base_path = pathlib.Path(grid.get("base_level") or DEFAULT_LEVEL)
    base = json.loads(base_path.read_text())
    files = {}
    for name, changes in grid["levels"].items():
        if not changes:
            files[name] = base_path
            continue
        level = copy.deepcopy(base)
        for dotted, value in changes.items():
            set_dotted(level, dotted, value, name)
        path = work / f"level-{len(files)}.json"
        path.write_text(json.dumps(level))
        files[name] = path
    return files


def configs(grid):
    keys = sorted(grid["remote_config"])
    for values in itertools.product(*(grid["remote_config"][k] for k in keys)):
        yield dict(zip(keys, values))


def variant_name(level, config):
    if not config:
        return level
    return level + " " + " ".join(f"{k}={v}" for k, v in config.items())


def play(job):
    """One headless game in its own folder; answers its report, timeline and unlocks."""
    folder = pathlib.Path(job["folder"])
    folder.mkdir(parents=True)
    remote = folder / "remote-config.json"
    remote.write_text(json.dumps(job["config"]))
    timeline = folder / "timeline.jsonl"
    cmd = [job["binary"], "--headless", "--fresh", "--autopilot",
           "--seconds", str(job["seconds"]), "--seed", str(job["seed"]),
           "--level", str(job["level"]), "--remote-config", str(remote),
           "--save-dir", str(folder / "save"), "--state-dir", str(folder / "state"),
           "--timeline", str(timeline), "--timeline-every", str(job["every"]),
           "--report", "json"]
    env = dict(os.environ, XDG_CONFIG_HOME=str(folder / "config"))
    started = time.monotonic()
    run = subprocess.run(cmd, capture_output=True, text=True, env=env)
    out = {"job": job, "exit_code": run.returncode, "wall": time.monotonic() - started,
           "report": None, "timeline": [], "unlocks": [], "error": ""}
    if run.returncode != 0:
        out["error"] = run.stderr.strip().splitlines()[-1:] or [f"exit {run.returncode}"]
        return out
    out["report"] = json.loads(run.stdout.strip().splitlines()[-1])
    out["timeline"] = [json.loads(line) for line in timeline.read_text().splitlines() if line]
    out["unlocks"] = read_unlocks(folder / "state" / "events.jsonl")
    return out


def read_unlocks(events_file):
    """Unlocks as (simulated seconds from the start, name), from the progression events."""
    unlocks = []
    start = None
    for line in events_file.read_text().splitlines():
        event = json.loads(line)
        moment = datetime.datetime.strptime(event["time"], "%Y-%m-%d %H:%M:%S")
        if start is None:
            start = moment
        name = event.get("name", "")
        if event.get("kind") == "design" and PROGRESSION in name:
            unlocks.append(((moment - start).total_seconds(), name.split(PROGRESSION, 1)[1]))
    return unlocks


def progress(done, total, started, failed):
    elapsed = time.monotonic() - started
    eta = elapsed / done * (total - done) if done else 0.0
    bar = "#" * int(30 * done / total)
    sys.stderr.write(f"\r[{bar:<30}] {done}/{total} games, {elapsed:5.1f} s"
                     f"{f', about {eta:.0f} s left' if done < total else ''}"
                     f"{f', {failed} failed' if failed else ''}   ")
    sys.stderr.flush()


def run_all(jobs, workers):
    results = []
    started = time.monotonic()
    failed = 0
    progress(0, len(jobs), started, 0)
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        for future in concurrent.futures.as_completed([pool.submit(play, j) for j in jobs]):
            result = future.result()
            results.append(result)
            failed += result["exit_code"] != 0
            progress(len(results), len(jobs), started, failed)
    sys.stderr.write("\n")
    results.sort(key=lambda r: r["job"]["index"])
    return results, time.monotonic() - started


def write_csv(results, path):
    with open(path, "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=CSV_COLUMNS)
        w.writeheader()
        for r in results:
            base = {"variant": r["job"]["variant"], "seed": r["job"]["seed"]}
            for point in r["timeline"]:
                w.writerow({**base, "kind": "timeline", "t": point["t"],
                            **{k: point.get(k, "") for k in TIMELINE_KEYS}})
            for t, name in r["unlocks"]:
                w.writerow({**base, "kind": "unlock", "t": t, "name": name})
            rep = r["report"] or {}
            w.writerow({**base, "kind": "result", "t": rep.get("sim_seconds", ""),
                        "wallet": rep.get("coins", ""), "wallet_shown": rep.get("coins_shown", ""),
                        "earnings": rep.get("coins_earned_total", ""),
                        "earnings_shown": rep.get("coins_earned_shown", ""),
                        "orders": rep.get("orders_completed", ""),
                        "spots": rep.get("spots_acquired", ""),
                        "player_level": rep.get("player_level", ""),
                        "happiness_level": rep.get("happiness_level", ""),
                        "assistants": rep.get("assistants", ""),
                        "customers": rep.get("live_customers", ""),
                        "exit_code": r["exit_code"], "wall_seconds": round(r["wall"], 3)})


def by_variant(results):
    groups = {}
    for r in results:
        if r["report"] is not None:
            groups.setdefault(r["job"]["variant"], []).append(r)
    return groups


def series(runs, key):
    """Times and, per time, the median, low and high across seeds (runs of one length)."""
    length = min(len(r["timeline"]) for r in runs)
    times = [runs[0]["timeline"][i]["t"] / 60.0 for i in range(length)]
    med, low, high = [], [], []
    for i in range(length):
        values = sorted(r["timeline"][i][key] for r in runs)
        med.append(values[len(values) // 2] if len(values) % 2 else
                   (values[len(values) // 2 - 1] + values[len(values) // 2]) / 2)
        low.append(values[0])
        high.append(values[-1])
    return times, med, low, high


def plot_band(ax, runs, key, label, color):
    times, med, low, high = series(runs, key)
    ax.plot(times, med, color=color, label=label)
    ax.fill_between(times, low, high, color=color, alpha=0.2)


def draw_plots(results, out, plt):
    groups = by_variant(results)
    colors = plt.rcParams["axes.prop_cycle"].by_key()["color"]
    pictures = []

    fig, axes = plt.subplots(1, 2, figsize=(12, 4.5))
    for i, (variant, runs) in enumerate(groups.items()):
        plot_band(axes[0], runs, "wallet_shown", variant, colors[i % len(colors)])
        plot_band(axes[1], runs, "earnings_shown", variant, colors[i % len(colors)])
    axes[0].set_title("Coins in the wallet (as shown): median, band = range of seeds")
    axes[1].set_title("Coins earned in all (as shown): median, band = range of seeds")
    for ax in axes:
        ax.set_xlabel("simulated minutes")
        ax.grid(alpha=0.3)
        ax.legend(fontsize=7)
    pictures.append(save(fig, out / "coins_and_earnings.png", plt))

    fig, ax = plt.subplots(figsize=(12, 5))
    width = 0.8 / max(1, len(groups))
    names = unlock_order(groups)
    for i, (variant, runs) in enumerate(groups.items()):
        data = [[t / 60.0 for r in runs for t, n in r["unlocks"] if n == name] for name in names]
        positions = [k + (i - (len(groups) - 1) / 2) * width for k in range(len(names))]
        shown = [(p, d) for p, d in zip(positions, data) if d]
        if shown:
            box = ax.boxplot([d for _, d in shown], positions=[p for p, _ in shown],
                             widths=width * 0.9, patch_artist=True, manage_ticks=False)
            for patch in box["boxes"]:
                patch.set_facecolor(colors[i % len(colors)])
                patch.set_alpha(0.5)
            ax.plot([], [], color=colors[i % len(colors)], label=variant, linewidth=6, alpha=0.5)
    ax.set_xticks(range(len(names)))
    ax.set_xticklabels(names, rotation=40, ha="right", fontsize=7)
    ax.set_ylabel("simulated minutes to the unlock")
    ax.set_title("Time to each unlock (spread across seeds)")
    ax.grid(alpha=0.3, axis="y")
    ax.legend(fontsize=7)
    fig.tight_layout()
    pictures.append(save(fig, out / "unlock_times.png", plt))

    fig, ax = plt.subplots(figsize=(12, 4.5))
    for i, (variant, runs) in enumerate(groups.items()):
        times, med, low, high = per_minute(runs)
        color = colors[i % len(colors)]
        ax.plot(times, med, color=color, label=variant)
        ax.fill_between(times, low, high, color=color, alpha=0.2)
    ax.set_title("Orders served per minute: median, band = range of seeds")
    ax.set_xlabel("simulated minutes")
    ax.grid(alpha=0.3)
    ax.legend(fontsize=7)
    pictures.append(save(fig, out / "orders_per_minute.png", plt))

    fig, axes = plt.subplots(1, 3, figsize=(14, 4.5))
    for i, (variant, runs) in enumerate(groups.items()):
        hour = [{**r, "timeline": [p for p in r["timeline"] if p["t"] <= 3600]} for r in runs]
        for ax, key in zip(axes, ["spots", "player_level", "assistants"]):
            plot_band(ax, hour, key, variant, colors[i % len(colors)])
    for ax, title in zip(axes, ["Spots bought", "Player level", "Assistants"]):
        ax.set_title(f"First hour: {title.lower()}")
        ax.set_xlabel("simulated minutes")
        ax.grid(alpha=0.3)
        ax.legend(fontsize=7)
    pictures.append(save(fig, out / "first_hour.png", plt))
    return pictures


def unlock_order(groups):
    first = {}
    for runs in groups.values():
        for r in runs:
            for t, name in r["unlocks"]:
                first[name] = min(first.get(name, t), t)
    return sorted(first, key=first.get)


def per_minute(runs):
    """Orders in each simulated minute: median and range across seeds."""
    counts = []
    for r in runs:
        by_minute = {}
        for p in r["timeline"]:
            by_minute[int((p["t"] - 1e-6) // 60)] = p["orders"]
        minutes = sorted(by_minute)
        counts.append([by_minute[m] - (by_minute[m - 1] if m - 1 in by_minute else 0)
                       for m in minutes])
    length = min(len(c) for c in counts)
    med, low, high = [], [], []
    for i in range(length):
        values = sorted(c[i] for c in counts)
        med.append(values[len(values) // 2])
        low.append(values[0])
        high.append(values[-1])
    return [i + 1 for i in range(length)], med, low, high


def save(fig, path, plt):
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)
    return path.name


def write_html(results, pictures, out, settings):
    rows = []
    for variant, runs in by_variant(results).items():
        def median(key):
            values = sorted(r["report"][key] for r in runs)
            return values[len(values) // 2]
        rows.append("<tr>" + "".join(f"<td>{html.escape(str(v))}</td>" for v in [
            variant, len(runs), median("coins_shown"), median("coins_earned_shown"),
            median("orders_completed"), median("spots_acquired"), median("player_level"),
            median("assistants")]) + "</tr>")
    failures = [r for r in results if r["exit_code"] != 0]
    failed = "".join(f"<li>{html.escape(r['job']['variant'])} seed {r['job']['seed']}: exit "
                     f"{r['exit_code']} {html.escape(' '.join(r['error']))}</li>" for r in failures)
    images = "".join(f'<h2>{html.escape(p.replace("_", " ")[:-4])}</h2><img src="{p}">'
                     for p in pictures)
    page = f"""<!doctype html>
<html><head><meta charset="utf-8"><title>Snackyard balance</title>
<style>body{{font-family:sans-serif;margin:2em}}img{{max-width:100%}}
table{{border-collapse:collapse}}td,th{{border:1px solid #ccc;padding:4px 8px}}</style></head>
<body><h1>Snackyard balance</h1>
<p>{html.escape(settings)}</p>
<table><tr><th>variant</th><th>games</th><th>wallet</th><th>earned</th><th>orders</th>
<th>spots</th><th>player level</th><th>assistants</th></tr>{''.join(rows)}</table>
<p>Medians across seeds at the end of the run; coins as the HUD shows them.
Every figure of every game: <a href="balance.csv">balance.csv</a>.</p>
{f'<h2>Failed games</h2><ul>{failed}</ul>' if failures else ''}
{images}
</body></html>
"""
    (out / "index.html").write_text(page)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--grid", help="grid of level variants and remote-config values (JSON); "
                                   "default: the default level alone")
    ap.add_argument("--seeds", type=int, default=8, help="seeds per variant (default 8)")
    ap.add_argument("--first-seed", type=int, default=1, help="the first seed (default 1)")
    ap.add_argument("--minutes", type=float, default=30.0,
                    help="simulated minutes a game (default 30)")
    ap.add_argument("--every", type=float, default=10.0,
                    help="simulated seconds between timeline points (default 10)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1,
                    help="games at once (default: one per core)")
    ap.add_argument("--binary", default=str(DEFAULT_BINARY), help="the game binary")
    ap.add_argument("--out", default="balance-out", help="output folder (default balance-out)")
    args = ap.parse_args(argv)
    if args.seeds < 1 or args.minutes <= 0 or args.every <= 0 or args.jobs < 1:
        ap.error("--seeds and --jobs must be 1 or more, --minutes and --every above 0")
    if not os.access(args.binary, os.X_OK):
        ap.error(f"no game binary at {args.binary}; build it with "
                 "`cmake --build --preset release` or name it with --binary")
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        sys.exit("balance: matplotlib is missing; install python3-matplotlib (scripts/setup.sh) "
                 "and run with /usr/bin/python3")
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="snackyard-balance-") as tmp:
        work = pathlib.Path(tmp)
        try:
            grid = read_grid(args.grid)
            levels = make_level_files(grid, work)
        except GridError as e:
            sys.exit(f"balance: {e}")
        jobs = []
        for level_name, level_file in levels.items():
            for config in configs(grid):
                for seed in range(args.first_seed, args.first_seed + args.seeds):
                    jobs.append({"variant": variant_name(level_name, config), "config": config,
                                 "level": str(level_file), "seed": seed, "binary": args.binary,
                                 "seconds": args.minutes * 60.0, "every": args.every,
                                 "index": len(jobs), "folder": str(work / f"game-{len(jobs)}")})
        sys.stderr.write(f"balance: {len(jobs)} games of {args.minutes:g} simulated minutes, "
                         f"{min(args.jobs, len(jobs))} at once\n")
        results, wall = run_all(jobs, args.jobs)
    write_csv(results, out / "balance.csv")
    pictures = draw_plots(results, out, plt) if by_variant(results) else []
    settings = (f"{len(jobs)} games: {args.seeds} seeds × {len(levels)} level variant(s) × "
                f"{len(jobs) // args.seeds // len(levels)} remote-config combination(s), "
                f"{args.minutes:g} simulated minutes each, played in {wall:.1f} s of wall time.")
    write_html(results, pictures, out, settings)
    failed = sum(r["exit_code"] != 0 for r in results)
    print(f"balance: {settings} Results in {out}/index.html and {out}/balance.csv"
          f"{f'; {failed} games failed' if failed else ''}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

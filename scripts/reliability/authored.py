#!/usr/bin/env python3
"""Sets every numeric field of the authored data files below, at and above its documented
range (data/README.md, data/skeletons/README.md; fields without one get extreme values) and
plays a level with the bot on each copy. Each run must either refuse the data (exit 1,
naming the file and the field) or play a level that ends (win or lost) within its bound.

Short form: one instance of each field (a random record); --all: every instance.
Prints: authored: fields F, values V, refused R, ended E, stuck S, crashes C[, known stuck K]
"""
import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

I32 = 2**31 - 1
# (file pattern, path pattern, lo, hi, whole number); hi None: no upper bound documented.
RANGES = [
    ("levels.json", r"\.(enemySpawnLowerLimit|enemySpawnUpperLimit)$", 0.1, 30, False),
    ("levels.json", r"\.enemySpeed$", 0.5, 20, False),
    ("levels.json", r"\.enemyNumber$", 0, 500, True),
    ("levels.json", r"\.doubleHitEnemyPercent$", 0, 100, True),
    ("levels.json", r"\.timerDuration$", 0, 10, False),
    ("levels.json", r"\.bossLives$", 0, 50, True),
    ("levels.json", r"\.bossScale$", 0.5, 3, False),
    ("levels.json", r"\.background$", 0, 2, True),
    ("tunables.json", r"^backgroundsCount$", 1, 64, True),
    ("tunables.json", r"^maxEnemyInRow$", 1, 20, True),
    ("tunables.json", r"^retritSpeed$", 1, 100, False),
    ("tunables.json", r"^comboScale\[\d+\]$", 0.1, 5, False),
    ("tunables.json", r"^cameraOffset\[0\]$", -1, 1, False),
    ("tunables.json", r"^cameraOffset\[1\]$", -20, 20, False),
    ("tunables.json", r"^cameraOffset\[2\]$", -100, -1, False),
    ("tunables.json", r"^cameraSmoothSpeed$", 0.01, 1, False),
    ("tunables.json", r"^zoneSize\[\d\]$", 0.5, 20, False),
    ("tunables.json", r"^clickZoneSize\[0\]$", 20, 1000, False),
    ("tunables.json", r"^clickZoneSize\[1\]$", 10, 1000, False),
    ("tunables.json", r"^heroBodyWidth$", 0.1, 5, False),
    ("tunables.json", r"^zoneInnerEdge$", 0, 10, False),
    ("tunables.json", r"^tutorialStopX$", 1, 20, False),
    ("tunables.json", r"^tutorialResumeX$", 0, 20, False),
    ("tunables.json", r"^bossPortalX$", 1, 50, False),
    ("audio.json", r"fadeOutTime$", 0, 10, False),
    ("audio.json", r"defaultPitch$", 0, 4, False),
    ("audio.json", r"increasePitch$", -0.5, 0.5, False),
    ("audio.json", r"mainHitIndex$", -1, 99, True),
    ("audio.json", r"chance$", 0, 100, False),
    ("audio.json", r"^(musicTransitionTime|musicFadeOutTime)$", 0, 10, False),
    ("upgrades.json", r"upgradePrice$", 0, None, True),
    ("upgrades.json", r"upgradeRange$", 0, 20, False),
    ("physics.json", r".", 0, 31, True),
    ("skeletons/", r"\.(x|y)$", -100, 100, False),
    ("skeletons/", r"\.rotation$", -3600, 3600, False),
    ("skeletons/", r"\.(scaleX|scaleY)$", -100, 100, False),
    ("skeletons/", r"\.length$", 0, 100, False),
    ("skeletons/", r"\.(width|height)$", 0.001, 100, False),
    ("skeletons/", r"\.vertices\[\d+\]$", -100, 100, False),
]
# Tunables the game may leave out: absent from the file, they are added to be tried.
TUNABLE_DEFAULTS = {"heroBodyWidth": 1.2, "zoneInnerEdge": 0.5, "tutorialStopX": 8, "tutorialResumeX": 4,
                    "bossPortalX": 15}


def leaves(v, path=""):
    if isinstance(v, bool):
        return
    if isinstance(v, (int, float)):
        yield path, v
    elif isinstance(v, dict):
        for k, x in v.items():
            yield from leaves(x, f"{path}.{k}" if path else k)
    elif isinstance(v, list):
        for i, x in enumerate(v):
            yield from leaves(x, f"{path}[{i}]")


def set_at(doc, path, value):
    parts = re.findall(r"\[(\d+)\]|\.?([^.\[]+)", path)
    keys = [int(i) if i else k for i, k in parts]
    cur = doc
    for k in keys[:-1]:
        cur = cur[k]
    cur[keys[-1]] = value


def kind(fname, path):
    if fname.startswith("skeletons/"):  # bone, slot and animation names vary; the key says the rule
        return re.sub(r"\[\d+\]", "[]", path).split(".")[-1]
    if fname == "tunables.json":  # each place of a tunable's array has its own range
        return path
    return re.sub(r"\[\d+\]", "[]", path)


def values(fname, path, current):
    for fpat, ppat, lo, hi, whole in RANGES:
        if fname.startswith(fpat) or fname == fpat:
            if re.search(ppat, path):
                step = 1 if whole else max(1e-3, 0.01 * ((hi if hi is not None else lo + 100) - lo))
                vals = [lo - step, lo]
                vals += [hi, hi + step] if hi is not None else [I32 if whole else 1e9]
                return [int(x) if whole else round(x, 6) for x in vals]
    if isinstance(current, int):  # no documented range: far outside what is shipped
        return [-1, -I32, current, I32]
    return [-1e6, -1.0, current, 1e6]


def level_bound(rec):
    """Game seconds a bot needs at most to end the level: every pause, every walk, the countdown."""
    n = max(rec.get("enemyNumber", 0), 1) * (rec.get("bossLives", 1) if rec.get("bossLevel") else 1)
    walk = 21.5 / max(rec.get("enemySpeed", 1), 0.1)
    return min(86400, 300 + n * (max(rec.get("enemySpawnUpperLimit", 1), 0) + 2) * 1.5 + walk * 4
               + max(rec.get("timerDuration", 0), 0) * 60 * 1.2)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", default=None)
    ap.add_argument("--all", action="store_true", help="every instance of every field")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--known-stuck", default=None,
                    help="regex of 'file path' whose stuck level is a reported fault, counted apart")
    a = ap.parse_args()
    exe = a.exe or common.default_exe()
    rnd = random.Random(a.seed)
    data = os.path.join(common.SOURCE, "data")
    work = tempfile.mkdtemp(prefix="fg-authored-")
    player = os.path.join(work, "player")  # past the first tutorial, so levels play as themselves
    rc, _, err, _ = common.run(exe, ["--headless", "--data-dir", player, "--level", "1", "--autoplay"])
    if rc != 0:
        sys.exit(f"authored: could not make the player folder: {err}")
    levels = json.load(open(os.path.join(data, "levels.json")))

    files = ["levels.json", "tunables.json", "audio.json", "upgrades.json", "physics.json"]
    files += ["skeletons/" + f for f in sorted(os.listdir(os.path.join(data, "skeletons"))) if f.endswith(".json")]
    jobs, kinds = [], set()
    for fname in files:
        doc = json.load(open(os.path.join(data, fname)))
        if fname == "tunables.json":
            for k, v in TUNABLE_DEFAULTS.items():
                doc.setdefault(k, v)
        by_kind = {}
        for path, v in leaves(doc):
            by_kind.setdefault(kind(fname, path), []).append((path, v))
        for k, inst in by_kind.items():
            kinds.add(fname + ":" + k)
            for path, v in (inst if a.all else [rnd.choice(inst)]):
                for value in values(fname, path, v):
                    jobs.append((fname, doc, path, value))

    def one(i, job):
        fname, doc, path, value = job
        copy = os.path.join(work, f"d{i}")
        shutil.copytree(data, copy)
        d = json.loads(json.dumps(doc))
        set_at(d, path, value)
        with open(os.path.join(copy, fname), "w") as f:
            json.dump(d, f)
        level, bound = 2, 600
        if fname == "levels.json":
            rec = int(re.match(r"\[(\d+)\]", path).group(1))
            level, bound = rec + 1, level_bound(d[rec])
        elif fname.endswith("boss.json"):
            level = 8
        elif fname.endswith("enemy_double.json"):
            level = 4
        folder = os.path.join(work, f"p{i}")
        shutil.copytree(player, folder)
        env = dict(common.ENV, FIGHT_AUTHORED_DIR=copy)
        rc, out, err, wall = common.run(exe, ["--headless", "--data-dir", folder, "--level", str(level), "--autoplay",
                                              "--seconds", str(round(bound))], timeout=120, env=env)
        shutil.rmtree(copy, ignore_errors=True)
        shutil.rmtree(folder, ignore_errors=True)
        s = common.summary(out)
        field = re.sub(r"\[\d+\]$", "", path).split(".")[-1].split("[")[0]
        base = os.path.basename(fname)
        # A refusal names the file and the field: this one, or the one the change makes wrong.
        if rc == 1 and ((base in err and field in err) or re.search(r"\w+\.json: \S", err)):
            return "refused", None
        if rc == 0 and s and s["result"] in ("win", "lost"):
            return "ended", None
        what = f"{fname} {path} = {value} (level {level}, bound {round(bound)} s): exit {rc}, "
        if rc == 0 and s:
            if a.known_stuck and re.search(a.known_stuck, f"{fname} {path}"):
                return "known", what + f"result {s['result']} (known)"
            return "stuck", what + f"result {s['result']} on {s['screen']}"
        return "crash", what + err.strip()[-300:]

    tally = {"refused": 0, "ended": 0, "stuck": 0, "crash": 0, "known": 0}
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for outcome, note in pool.map(lambda p: one(*p), enumerate(jobs)):
            tally[outcome] += 1
            if note:
                print(note, file=sys.stderr)
    shutil.rmtree(work, ignore_errors=True)
    print(f"authored: fields {len(kinds)}, values {len(jobs)}, refused {tally['refused']}, "
          f"ended {tally['ended']}, stuck {tally['stuck']}, crashes {tally['crash']}"
          + (f", known stuck {tally['known']}" if a.known_stuck else ""))
    return 0 if tally["stuck"] == tally["crash"] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())

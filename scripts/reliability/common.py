"""Shared helpers of the reliability scripts: running the game, reading its save."""
import glob
import json
import os
import subprocess
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")


def default_exe():
    for d in ("build-test", "build"):
        p = os.path.join(SOURCE, d, "fightgame")
        if os.path.exists(p):
            return p
    raise SystemExit("fightgame not built; pass --exe")


def run(exe, args, timeout=60, env=None, preexec=None):
    """Runs the game; returns (rc, stdout, stderr, wall seconds). rc None: timed out."""
    t0 = time.monotonic()
    try:
        p = subprocess.run([exe] + args, capture_output=True, text=True, errors="replace", timeout=timeout,
                           env=env or ENV, preexec_fn=preexec)
        return p.returncode, p.stdout, p.stderr, time.monotonic() - t0
    except subprocess.TimeoutExpired as e:
        out = e.stdout.decode(errors="replace") if isinstance(e.stdout, bytes) else (e.stdout or "")
        err = e.stderr.decode(errors="replace") if isinstance(e.stderr, bytes) else (e.stderr or "")
        return None, out, err, time.monotonic() - t0


def summary(stdout):
    """The JSON summary line of a headless run, or None."""
    lines = [l for l in stdout.splitlines() if l.startswith("{")]
    if not lines:
        return None
    try:
        return json.loads(lines[-1])
    except ValueError:
        return None


def save_path(data_dir):
    return os.path.join(data_dir, "SaveData", "SaveGame.qv")


def temps(data_dir):
    return glob.glob(os.path.join(data_dir, "**", "*.tmp-*"), recursive=True)


def load_prices():
    with open(os.path.join(SOURCE, "data", "upgrades.json")) as f:
        u = json.load(f)
    return {k: [s["upgradePrice"] for s in u[k]] for k in ("life", "range", "income")}


def progress(life, rng, income, coins, stars, prices):
    """Quantities play never lowers: stars, steps owned, and coins plus what the steps cost."""
    spent = (sum(prices["life"][3:3 + life]) + sum(prices["range"][:rng])
             + sum(prices["income"][:income]))
    return {"stars": stars, "life": life, "range": rng, "income": income, "wealth": coins + spent}


def progress_of_file(path, prices):
    with open(path, "rb") as f:
        d = json.loads(f.read().decode("utf-8"))
    stars = sum(l.get("stars", 0) for l in d.get("levels", []))
    return progress(int(d["lives"]) - 3, int(d["rageNum"]), int(d["incomeUpgrade"]), int(d["coinsNum"]), stars, prices)


def progress_of_summary(s, prices):
    u = s["upgrades"]
    return progress(u["life"], u["range"], u["income"], s["coins"], s["totalStars"], prices)


def older(a, b):
    """True when progress a lacks something b had."""
    return any(a[k] < b[k] for k in b)

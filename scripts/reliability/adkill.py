#!/usr/bin/env python3
"""Kills the game with SIGKILL while a rewarded ad pays: a new player wins level 1, presses x2 on
the level-complete panel, watches the simulated ad and closes it (the taps of
tests/game/AdsEndToEndTest.cpp). Each run is killed at the moment the placement's history first
shows in settings.json, or at a random moment around it. After each kill:
  - the placement's history is whole: all five of its keys or none (a half history);
  - a show the history credits has its reward in the save (a lost reward).

Prints: adkill: iters N, rewards lost L, half histories H
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

PLACEMENT = "level_complete_double"
KEYS = [PLACEMENT + k for k in ("_times", "_shownAmount_lowBits", "_shownAmount_highBits",
                                "_impressions_lowBits", "_impressions_highBits")]
SECONDS = 46


def taps():
    # Play; the first tutorial's buttons and its left tap; both sides until level 1 is won;
    # x2; the ad's close once its 5 s are over; x2 again (spent); Map.
    t = ["P@1:960:290", "P@11:960:110", "P@13.5:960:110", "L@14.5"]
    i, s = 0, 15.0
    while s < 33:
        t.append(f"{'R' if i % 2 else 'L'}@{s:.2f}")
        s += 0.15
        i += 1
    t += ["P@36:1350:690", "P@42.5:1720:970", "P@43.5:1350:690", "P@44.5:960:270"]
    return ",".join(t)


def start(exe, data):
    return subprocess.Popen([exe, "--headless", "--ads=fill", "--data-dir", data, "--seconds", str(SECONDS),
                             "--taps", taps()],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=common.ENV)


def settings_text(data):
    try:
        with open(os.path.join(data, "settings.json"), "rb") as f:
            return f.read().decode("utf-8")
    except FileNotFoundError:
        return ""


def save_coins(data):
    """coinsNum of the save the next start loads (the main file, else its backup); None: neither."""
    for p in (common.save_path(data), common.save_path(data) + ".bak"):
        if os.path.exists(p):
            with open(p, "rb") as f:
                return int(json.loads(f.read().decode("utf-8"))["coinsNum"])
    return None


def wait_for_history(p, data, deadline):
    """Polls settings.json until the placement shows in it; the wall time it did, or None."""
    t0 = time.monotonic()
    while time.monotonic() - t0 < deadline and p.poll() is None:
        if PLACEMENT in settings_text(data):
            return time.monotonic() - t0
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", default=None)
    ap.add_argument("--iters", type=int, default=12)
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    exe = a.exe or common.default_exe()
    rnd = random.Random(a.seed)
    root = tempfile.mkdtemp(prefix="fg-adkill-")
    notes = []
    lost = half = 0
    credited_kills = uncredited_kills = 0

    # A whole run: the coins once the reward is paid, and when the history is written.
    data = os.path.join(root, "reference")
    p = start(exe, data)
    at = wait_for_history(p, data, 600)
    out, err = p.communicate(timeout=600)
    s = common.summary(out)
    if p.returncode != 0 or s is None or at is None:
        print(f"adkill: the reference run failed (exit {p.returncode}, history seen {at is not None}): "
              f"{err.strip()[-300:]}", file=sys.stderr)
        shutil.rmtree(root, ignore_errors=True)
        print(f"adkill: iters 0, rewards lost 0, half histories 0")
        return 1
    paid = save_coins(data)
    if paid != s["coins"]:
        notes.append(f"reference: the save holds {paid} coins, the summary {s['coins']}")
        lost += 1

    for i in range(a.iters):
        data = os.path.join(root, f"run{i}")
        p = start(exe, data)
        if i % 2 == 0:
            # At the first sight of the history: a kill in the middle of the credit.
            wait_for_history(p, data, 600)
        else:
            # Around that moment, a little before to a little after.
            try:
                p.wait(timeout=max(0.0, at + rnd.uniform(-0.05, 0.02)))
            except subprocess.TimeoutExpired:
                pass
        if p.poll() is not None:
            notes.append(f"iter {i}: the run ended before the kill")
            p.communicate()
            continue
        p.send_signal(signal.SIGKILL)
        p.communicate()
        try:
            stored = json.loads(settings_text(data) or "{}")
        except ValueError as e:
            half += 1
            notes.append(f"iter {i}: settings.json unreadable: {e}")
            continue
        present = [k for k in KEYS if k in stored]
        if present and len(present) != len(KEYS):
            half += 1
            notes.append(f"iter {i}: half a history: {sorted(present)}")
            continue
        if not present:
            uncredited_kills += 1
            continue
        credited_kills += 1
        try:
            coins = save_coins(data)
        except (ValueError, KeyError) as e:
            lost += 1
            notes.append(f"iter {i}: save unreadable: {e}")
            continue
        if coins is None or coins < paid:
            lost += 1
            notes.append(f"iter {i}: the show is credited, the save holds {coins} coins, the reward made {paid}")
    notes.append(f"{credited_kills} kills after the credit, {uncredited_kills} before it")
    for n in notes:
        print(n, file=sys.stderr)
    shutil.rmtree(root, ignore_errors=True)
    print(f"adkill: iters {a.iters}, rewards lost {lost}, half histories {half}")
    return 0 if lost == half == 0 else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments of play and of its recovery, and checks
after each kill that the save parses, that no progress a completed save held is lost, and
that the next run to finish left no temporary file.

Prints: kill: iters N, unreadable U, regressions R, temps left T
"""
import argparse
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


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", default=None)
    ap.add_argument("--iters", type=int, default=40)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--keep", action="store_true", help="keep the data folder")
    a = ap.parse_args()
    exe = a.exe or common.default_exe()
    rnd = random.Random(a.seed)
    prices = common.load_prices()
    data = tempfile.mkdtemp(prefix="fg-kill-")
    save = common.save_path(data)
    floor = None
    unreadable = regressions = temps_left = 0
    notes = []
    kills = mid_write = 0

    def raise_floor(p):
        nonlocal floor
        floor = p if floor is None else {k: max(floor[k], p[k]) for k in p}

    def check_file(when):
        nonlocal unreadable, regressions
        path = save if os.path.exists(save) else save + ".bak"
        if not os.path.exists(path):
            if floor is not None:
                regressions += 1
                notes.append(f"{when}: no save and no backup")
            return
        try:
            p = common.progress_of_file(path, prices)
        except Exception as e:  # any parse or shape fault counts
            unreadable += 1
            notes.append(f"{when}: {path} unreadable: {e}")
            return
        if floor is not None and common.older(p, floor):
            regressions += 1
            notes.append(f"{when}: file {p} older than {floor}")
        raise_floor(p)

    def start(seconds, seed):
        return subprocess.Popen([exe, "--headless", "--data-dir", data, "--autoplay",
                                 "--seed", str(seed), "--seconds", str(seconds)],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                env=common.ENV)

    def finish(p, when):
        nonlocal regressions, temps_left
        out, err = p.communicate(timeout=120)
        s = common.summary(out)
        if p.returncode != 0 or s is None:
            notes.append(f"{when}: exit {p.returncode}: {err.strip()[-300:]}")
            regressions += 1
            return
        sp = common.progress_of_summary(s, prices)
        if floor is not None and common.older(sp, floor):
            regressions += 1
            notes.append(f"{when}: summary {sp} older than {floor}")
        raise_floor(sp)
        check_file(when)
        left = common.temps(data)
        if left:
            temps_left += 1
            notes.append(f"{when}: temporaries left: {left}")

    # A first whole run gives the wall time per game second for choosing kill moments.
    t0 = time.monotonic()
    finish(start(120, a.seed), "first run")
    per_second = (time.monotonic() - t0) / 120
    for i in range(a.iters):
        seconds = rnd.randint(30, 1800)
        p = start(seconds, a.seed + i + 1)
        delay = rnd.uniform(0, 1.15 * seconds * per_second)
        try:
            p.wait(timeout=delay)
        except subprocess.TimeoutExpired:
            pass
        if p.poll() is None:
            p.send_signal(signal.SIGKILL)
            p.communicate()
            kills += 1
            mid_write += bool(common.temps(data))
            check_file(f"iter {i} killed at {delay:.2f}s")
            # Kill the next start too while it recovers, now and then.
            while rnd.random() < 0.35:
                q = start(60, a.seed + 1000 + i)
                time.sleep(rnd.uniform(0, 0.25))
                q.send_signal(signal.SIGKILL)
                q.communicate()
                check_file(f"iter {i} recovery killed")
        else:
            finish(p, f"iter {i} ended")
    finish(start(30, a.seed + 5000), "last run")
    notes.append(f"{kills} kills in play, {mid_write} of them left a temporary file")
    for n in notes:
        print(n, file=sys.stderr)
    if a.keep:
        print(f"data folder: {data}", file=sys.stderr)
    else:
        shutil.rmtree(data, ignore_errors=True)
    print(f"kill: iters {a.iters}, unreadable {unreadable}, regressions {regressions}, "
          f"temps left {temps_left}")
    return 0 if unreadable == regressions == temps_left == 0 else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Simulated play from fresh folders: the bot plays from the title (menus and all) for a
stretch of game time per seed, then the invariants are checked: the summary's fields in
range, the save reloading to the progress the summary shows (a second, short run on the
same folder), nothing but the game's trace lines on stderr (sanitizer reports count). Peak
memory of a one-minute run and of the longest run is compared.

Prints: soak: H simulated hours, violations V, RSS start/end A/B MB
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

SCREENS = {"title", "map", "upgrades", "settings", "help", "fight", "complete", "failed"}
# Trace lines the game writes in ordinary play; anything else on stderr is a violation.
TRACE = re.compile(r"^(<color=|Skinu bosu zivot|Firebase event: )")
I32 = 2**31 - 1


def run_measured(exe, args, timeout, env=None):
    """(rc, stdout, stderr, peak RSS in MB) of one run."""
    p = subprocess.Popen([exe] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env or common.ENV)
    try:
        out, err = p.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        p.kill()
        out, err = p.communicate()
        return None, out.decode(errors="replace"), err.decode(errors="replace"), 0
    return p.returncode, out.decode(errors="replace"), err.decode(errors="replace"), p.maxrss / 1024


class Popen(subprocess.Popen):
    """Records the child's peak RSS (kB) when it is reaped."""
    maxrss = 0

    def _try_wait(self, wait_flags):
        try:
            pid, sts, ru = os.wait4(self.pid, wait_flags)
            if pid == self.pid:
                self.maxrss = ru.ru_maxrss
        except ChildProcessError:
            pid, sts = self.pid, 0
        return pid, sts


subprocess.Popen = Popen


def check_summary(s, seconds):
    bad = []
    u = s.get("upgrades", {})
    rules = [
        (0 <= s["level"] <= 30, "level"), (s["result"] in ("win", "lost", "timeout"), "result"),
        (0 <= s["stars"] <= 3, "stars"), (0 <= s["coins"] <= I32, "coins"), (s["misses"] <= 20, "misses"),
        (0 <= s["lives"] <= 10, "lives"), (s["combo"] >= 0, "combo"), (s["screen"] in SCREENS, "screen"),
        (0 <= s["totalStars"] <= 90, "totalStars"), (0 < s["seconds"] <= seconds + 1e-6, "seconds"),
        (abs(s["frames"] - s["seconds"] * 60) <= 1, "frames"),
        (0 <= u.get("life", -1) <= 7 and 0 <= u.get("range", -1) <= 10 and 0 <= u.get("income", -1) <= 10,
         "upgrades"),
    ]
    return [f"{name} out of range: {s}" for ok, name in rules if not ok]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", default=None)
    ap.add_argument("--seeds", type=int, default=4)
    ap.add_argument("--seconds", type=float, default=1800, help="game seconds per seed")
    a = ap.parse_args()
    exe = a.exe or common.default_exe()
    prices = common.load_prices()
    work = tempfile.mkdtemp(prefix="fg-soak-")
    violations, notes, hours = 0, [], 0.0
    rss_start = rss_end = 0.0

    def stderr_errors(err):
        return [l for l in err.splitlines() if l.strip() and not TRACE.match(l)]

    for seed in range(1, a.seeds + 1):
        d = os.path.join(work, f"s{seed}")
        rc, out, err, _ = run_measured(exe, ["--headless", "--data-dir", d, "--autoplay", "--seed", str(seed),
                                             "--seconds", str(a.seconds)], 3600 * 6)
        s = common.summary(out)
        problems = []
        if rc != 0 or s is None:
            problems.append(f"exit {rc}: {err.strip()[-400:]}")
        else:
            hours += s["seconds"] / 3600
            problems += check_summary(s, a.seconds)
            problems += [f"stderr: {l}" for l in stderr_errors(err)[:5]]
            try:
                saved = common.progress_of_file(common.save_path(d), prices)
                if saved != common.progress_of_summary(s, prices):
                    problems.append(f"save holds {saved}, summary shows {common.progress_of_summary(s, prices)}")
            except Exception as e:
                problems.append(f"save unreadable: {e}")
            # The next start must show the same progress.
            rc2, out2, err2, _ = run_measured(exe, ["--headless", "--data-dir", d, "--seconds", "1"], 60)
            s2 = common.summary(out2)
            if rc2 != 0 or s2 is None:
                problems.append(f"reload exit {rc2}: {err2.strip()[-300:]}")
            elif common.progress_of_summary(s2, prices) != common.progress_of_summary(s, prices):
                problems.append(f"reload shows {s2}, the run ended with {s}")
            problems += [f"reload stderr: {l}" for l in stderr_errors(err2)[:5]]
        violations += len(problems)
        notes += [f"seed {seed}: {p}" for p in problems]
        shutil.rmtree(d, ignore_errors=True)
    # Memory: a one-minute session against a whole one, with the sanitizer's quarantine of
    # freed blocks off (it alone grows by hundreds of MB over hours and hides real growth).
    quiet = dict(common.ENV, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") +
                 ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0")
    for length in (60, a.seconds):
        rc, _, err, rss = run_measured(exe, ["--headless", "--data-dir", os.path.join(work, f"m{length}"),
                                             "--autoplay", "--seed", "1", "--seconds", str(length)], 3600 * 6, quiet)
        if rc != 0:
            violations += 1
            notes.append(f"memory run of {length} s: exit {rc}: {err.strip()[-300:]}")
        rss_start, rss_end = (rss, rss_end) if length == 60 else (rss_start, rss)
    if rss_end > 1.5 * rss_start:
        violations += 1
        notes.append(f"peak memory grew from {rss_start:.0f} MB to {rss_end:.0f} MB")
    for n in notes:
        print(n, file=sys.stderr)
    shutil.rmtree(work, ignore_errors=True)
    print(f"soak: {hours:.1f} simulated hours, violations {violations}, "
          f"RSS start/end {rss_start:.0f}/{rss_end:.0f} MB")
    return 0 if violations == 0 else 1


if __name__ == "__main__":
    sys.exit(main())

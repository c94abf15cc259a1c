#!/usr/bin/env python3
"""The browser build's headless program against the native one: same flags,
same output.

  parity.py --native FIGHTGAME --web FIGHTGAME_JS --level N [--skills 1,0.4] [--seeds 1,2]

Runs `--headless --level N --autoplay=SKILL --seed SEED` in a fresh data folder
with both programs, for every skill and seed, and compares their whole stdout
(the summary line), their stderr (the log, with the data folder's name
masked), the exit status and every file each leaves in its data folder (the
save, the stored settings, the analytics files with their wall clock times
masked). The save's backup is left out: it holds the save written before the
last, and which saves the native writer thread writes depends on timing (a
newer save replaces the one waiting), so it differs between native runs too. Prints a row per run; exits 1 on any difference, 77
(skipped) when the web build has not been built.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

NODE = ["/usr/bin/node", "--no-experimental-fetch"]


def run(cmd, data_dir):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
    p = subprocess.run(cmd + ["--data-dir", data_dir], capture_output=True, text=True, env=env, timeout=600)
    return p.returncode, p.stdout, p.stderr


WALL_CLOCK = re.compile(rb'"time":"[^"]*"')


def saved_files(folder):
    """The files a run left in its data folder, by name, as bytes; the
    analytics lines' wall-clock times masked (the two runs are not at once)."""
    out = {}
    for root, _, files in os.walk(folder):
        for f in files:
            path = os.path.join(root, f)
            with open(path, "rb") as fh:
                data = fh.read()
            rel = os.path.relpath(path, folder)
            if rel.endswith(".bak"):
                continue
            if rel.startswith("analytics" + os.sep):
                data = WALL_CLOCK.sub(b'"time":"-"', data)
            out[rel] = data
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--native", required=True)
    ap.add_argument("--web", required=True)
    ap.add_argument("--level", type=int, required=True)
    ap.add_argument("--skills", default="1,0.4")
    ap.add_argument("--seeds", default="1,2")
    args = ap.parse_args()
    if not os.path.exists(args.web):
        print(f"parity: {args.web} is not built (./play.sh --web --build-only builds it)")
        return 77

    failures = 0
    for skill in args.skills.split(","):
        for seed in args.seeds.split(","):
            flags = ["--headless", "--level", str(args.level), f"--autoplay={skill}", "--seed", seed]
            with tempfile.TemporaryDirectory(prefix="parity-native-") as dn, \
                    tempfile.TemporaryDirectory(prefix="parity-web-") as dw:
                rn, outn, errn = run([args.native] + flags, dn)
                rw, outw, errw = run(NODE + [args.web] + flags, dw)
                filesn, filesw = saved_files(dn), saved_files(dw)
            row = f"level {args.level} skill {skill} seed {seed}"
            problems = []
            if rn != 0 or rw != 0:
                problems.append(f"exit status native {rn}, web {rw}")
            if outn != outw:
                problems.append(f"stdout differs:\n  native: {outn.strip()}\n  web:    {outw.strip()}")
            errn, errw = errn.replace(dn, "DATA"), errw.replace(dw, "DATA")
            if errn != errw:
                first = next(i for i, (a, b) in enumerate(zip(errn.splitlines() + [""], errw.splitlines() + [""]))
                             if a != b)
                problems.append(f"stderr differs from line {first + 1}:\n  native: "
                                f"{(errn.splitlines() + [''])[first]}\n  web:    {(errw.splitlines() + [''])[first]}")
            if not filesn:
                problems.append("the native run left no files")
            for name in sorted(set(filesn) | set(filesw)):
                if filesn.get(name) != filesw.get(name):
                    problems.append(f"{name} differs (native {len(filesn.get(name, b''))} bytes, "
                                    f"web {len(filesw.get(name, b''))} bytes)")
            if problems:
                failures += 1
                print(f"DIFF {row}: " + "; ".join(problems))
            else:
                print(f"same {row}: {outn.strip().splitlines()[-1] if outn.strip() else '(no output)'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

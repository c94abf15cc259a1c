#!/usr/bin/env python3
"""The browser build's headless program against the native one: same flags,
same output.

  parity.py --native FIGHTGAME --web FIGHTGAME_JS --level N [--skills 1,0.4] [--seeds 1,2]

Runs `--headless --level N --autoplay=SKILL --seed SEED` in a fresh data folder
with both programs, for every skill and seed, and compares their whole stdout
(the summary line) and the save file each leaves. Prints a row per run; exits
1 on any difference, 77 (skipped) when the web build has not been built.
"""
import argparse
import os
import subprocess
import sys
import tempfile

NODE = ["/usr/bin/node", "--no-experimental-fetch"]


def run(cmd, data_dir):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
    p = subprocess.run(cmd + ["--data-dir", data_dir], capture_output=True, text=True, env=env, timeout=600)
    return p.returncode, p.stdout, p.stderr


def saved_files(folder):
    """The files a run left in its data folder, by name, as bytes."""
    out = {}
    for root, _, files in os.walk(folder):
        for f in files:
            path = os.path.join(root, f)
            with open(path, "rb") as fh:
                out[os.path.relpath(path, folder)] = fh.read()
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--native", required=True)
    ap.add_argument("--web", required=True)
    ap.add_argument("--level", type=int, required=True)
    ap.add_argument("--skills", default="1,0.4")
    ap.add_argument("--seeds", default="1,2")
    ap.add_argument("--compare-files", default="save.json",
                    help="comma-separated data-folder files that must match byte for byte")
    args = ap.parse_args()
    if not os.path.exists(args.web):
        print(f"parity: {args.web} is not built (./play.sh --web --build-only builds it)")
        return 77

    must_match = [f for f in args.compare_files.split(",") if f]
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
            for name in must_match:
                if filesn.get(name) != filesw.get(name):
                    problems.append(f"{name} differs (native {len(filesn.get(name, b''))} bytes, "
                                    f"web {len(filesw.get(name, b''))} bytes)")
            if problems:
                failures += 1
                print(f"DIFF {row}: " + "; ".join(problems))
                for label, err in (("native", errn), ("web", errw)):
                    if err.strip():
                        print(f"  {label} stderr: " + err.strip().splitlines()[-1])
            else:
                print(f"same {row}: {outn.strip().splitlines()[-1] if outn.strip() else '(no output)'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

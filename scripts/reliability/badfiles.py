#!/usr/bin/env python3
"""Starts the game on broken save files: empty, truncated at offsets of a real save,
zero-filled, binary, too deep, too large, wrong types, missing members, duplicate keys, a
BOM, values at and past each range. Each start must exit 0 within 1 s (or, on a machine
so loaded that the typical start takes longer, within 5 typical starts; the slowest is timed
again alone before it counts) and load what the rules say: a refused file kept as .corrupt and the .bak (or new-player values) in use; an
accepted one mended.

Prints: badfiles: N tried, crashes C, slowest S s
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

LEVELS = 30  # levels in the shipped list; entries past it are dropped
I32 = 2**31 - 1
LIMIT = 1 << 20
RANGES = {"lives": (3, 10), "rangeDistance": (0, 1e6), "rageNum": (0, 10), "incomeUpgrade": (0, 10),
          "coinsNum": (0, I32), "levelReach": (0, I32)}
BOOLS = ["firstTimePlay", "finalLevelComplete", "lvl1Tutorial", "lvl2Tutorial", "lvl3Tutorial",
         "lvl4Tutorial", "upgradeTutorial"]
NEW_PLAYER = {"coins": 0, "stars": 0, "life": 0, "range": 0, "income": 0}


def clamp(x, lo, hi):
    return min(max(x, lo), hi)


def expected(doc):
    """What a start shows for a document the reader accepts: members mended as the rules say."""
    levels, seen = [], set()
    for e in doc.get("levels", []):
        i = e.get("lvlIndex", -1)
        if i < 0 or i in seen or i >= LEVELS:
            continue
        seen.add(i)
        levels.append(clamp(e.get("stars", 0), 0, 3))
    return {"coins": clamp(doc.get("coinsNum", 0), 0, I32), "stars": sum(levels),
            "life": clamp(doc.get("lives", 3), 3, 10) - 3, "range": clamp(doc.get("rageNum", 0), 0, 10),
            "income": int(clamp(doc.get("incomeUpgrade", 0), 0, 10))}


def shown(s):
    u = s["upgrades"]
    return {"coins": s["coins"], "stars": s["totalStars"], "life": u["life"], "range": u["range"],
            "income": u["income"]}


def cases(good_bytes, stride, rnd):
    """(name, bytes, kind, doc): kind 'corrupt', 'load' (doc is what loads) or 'either'."""
    good = json.loads(good_bytes)
    out = [("empty", b"", "corrupt", None)]
    for n in range(1, len(good_bytes), stride):
        t = good_bytes[:n]
        try:
            doc = json.loads(t)
            out.append((f"truncated at {n}", t, "load", doc))
        except ValueError:
            out.append((f"truncated at {n}", t, "corrupt", None))
    out.append(("zero-filled", b"\0" * len(good_bytes), "corrupt", None))
    out.append(("binary", bytes(rnd.randrange(256) for _ in range(len(good_bytes))), "corrupt", None))
    out.append(("not an object", b"[1, 2, 3]", "corrupt", None))
    out.append(("null", b"null", "corrupt", None))
    for depth, kind in ((62, "load"), (65, "corrupt"), (200000, "corrupt")):
        doc = dict(good)
        text = json.dumps(doc)[:-1] + ', "extra": ' + "[" * depth + "]" * depth + "}"
        out.append((f"nested {depth} deep", text.encode(), kind, doc))
    body = json.dumps(good).encode()
    out.append(("exactly 1 MiB", body + b" " * (LIMIT - len(body)), "load", good))
    out.append(("1 MiB and a byte", body + b" " * (LIMIT + 1 - len(body)), "corrupt", None))
    out.append(("100 MiB", body + b" " * (100 * LIMIT), "corrupt", None))
    for key in good:
        d = dict(good)
        del d[key]
        out.append((f"missing {key}", json.dumps(d).encode(), "load", d))
        for bad in ("x", None, [1], {"a": 1}) + ((1,) if key in BOOLS else (True,)):
            d = dict(good)
            d[key] = bad
            out.append((f"{key} = {json.dumps(bad)}", json.dumps(d).encode(), "corrupt", None))
    for key, (lo, hi) in RANGES.items():
        for v, kind in ((lo, "load"), (hi, "load"), (lo - 1, "load"), (hi + 1, "load"),
                        (-I32 - 1, "load"), (I32, "load"), (I32 + 1, "either"), (1e300, "either")):
            if key not in ("rangeDistance", "incomeUpgrade") and abs(v) > I32 + 1:
                v = int(v) if v != 1e300 else v
            d = dict(good)
            d[key] = v
            if kind == "load" and not (-I32 - 1 <= v <= I32):
                kind = "either"
            out.append((f"{key} = {v}", json.dumps(d).encode(), kind, d))
    for entry, kind in (({"stars": -1, "lvlIndex": 0}, "load"), ({"stars": 4, "lvlIndex": 0}, "load"),
                        ({"stars": 3, "lvlIndex": -1}, "load"), ({"stars": 3, "lvlIndex": LEVELS}, "load"),
                        ({"stars": 3}, "load"), ({"lvlIndex": 0}, "load"),
                        ({"stars": "3", "lvlIndex": 0}, "corrupt"), ({"stars": 1.5, "lvlIndex": 0}, "either")):
        d = dict(good)
        d["levels"] = [entry] + [e for e in good["levels"] if e.get("lvlIndex") != entry.get("lvlIndex", -1)]
        out.append((f"levels entry {json.dumps(entry)}", json.dumps(d).encode(), kind, d))
    d = dict(good)
    d["levels"] = good["levels"] + good["levels"]
    out.append(("every level entry twice", json.dumps(d).encode(), "load", d))
    text = json.dumps(good)
    out.append(("duplicate key", (text[:-1] + ', "coinsNum": 5}').encode(), "either", None))
    out.append(("BOM", b"\xef\xbb\xbf" + good_bytes, "either", good))
    out.append(("unknown member with bad UTF-8", (text[:-1]).encode() + b', "\xff\xfe": 1}', "either", good))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", default=None)
    ap.add_argument("--stride", type=int, default=25, help="truncate at every Nth offset (1: every one)")
    ap.add_argument("--jobs", type=int, default=2)
    a = ap.parse_args()
    exe = a.exe or common.default_exe()
    work = tempfile.mkdtemp(prefix="fg-badfiles-")
    src = os.path.join(work, "source")
    # A real save with levels, coins and upgrades, and its backup.
    rc, out, err, _ = common.run(exe, ["--headless", "--data-dir", src, "--autoplay", "--seconds", "900"])
    if rc != 0:
        sys.exit(f"badfiles: could not make the starting save: {err}")
    save = common.save_path(src)
    good_bytes = open(save, "rb").read()
    bak_bytes = open(save + ".bak", "rb").read()
    bak_expect = expected(json.loads(bak_bytes))

    jobs = []
    for name, data, kind, doc in cases(good_bytes, a.stride, random.Random(1)):
        jobs.append((name, data, kind, doc, True))
        if kind != "load":
            jobs.append((name + " (no .bak)", data, kind, doc, False))

    def one(i, job):
        name, data, kind, doc, with_bak = job
        d = os.path.join(work, f"c{i}")
        os.makedirs(os.path.join(d, "SaveData"))
        path = common.save_path(d)
        with open(path, "wb") as f:
            f.write(data)
        if with_bak:
            with open(path + ".bak", "wb") as f:
                f.write(bak_bytes)
        rc, out, err, wall = common.run(exe, ["--headless", "--data-dir", d, "--seconds", "1"], timeout=20)
        s = common.summary(out)
        problem = None
        if rc != 0 or s is None:
            problem = f"exit {rc}: {err.strip()[-300:]}"
        else:
            got = shown(s)
            fallback = bak_expect if with_bak else NEW_PLAYER
            kept = os.path.exists(path + ".corrupt") and open(path + ".corrupt", "rb").read() == data
            refused_ok = kept and got == fallback
            loaded_ok = not os.path.exists(path + ".corrupt") and doc is not None and got == expected(doc)
            if kind == "corrupt" and not refused_ok:
                problem = f"not refused as it should be: shows {got}, .corrupt kept {kept}"
            elif kind == "load" and not loaded_ok:
                problem = f"shows {got}, expected {expected(doc)}"
            elif kind == "either" and not (refused_ok or loaded_ok or (doc is None and not os.path.exists(path + ".corrupt"))):
                problem = f"neither refused nor loaded: shows {got}"
        shutil.rmtree(d, ignore_errors=True)
        return name, rc, wall, problem

    crashes, wrong, slowest, slow_name, slow_job = 0, 0, 0.0, "", None
    walls = []
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for (i, job), (name, rc, wall, problem) in zip(enumerate(jobs), pool.map(lambda p: one(*p), enumerate(jobs))):
            if rc is None or rc < 0 or rc == 1 or (rc != 0):
                crashes += 1
            if problem:
                wrong += 1
                print(f"{name}: {problem}", file=sys.stderr)
            walls.append(wall)
            if wall > slowest:
                slowest, slow_name, slow_job = wall, name, (i, job)
    # A slow file is one slower than the others, not a busy machine: the
    # slowest is timed once more alone before it counts.
    typical = sorted(walls)[len(walls) // 2] if walls else 0.0
    if slow_job and slowest >= max(1.0, 5 * typical):
        slowest = min(slowest, one(*slow_job)[2])
    print(f"slowest: {slow_name}; {wrong} with the wrong fallback", file=sys.stderr)
    shutil.rmtree(work, ignore_errors=True)
    print(f"badfiles: {len(jobs)} tried, crashes {crashes}, slowest {slowest:.2f} s")
    return 0 if crashes == wrong == 0 and slowest < max(1.0, 5 * typical) else 1


if __name__ == "__main__":
    sys.exit(main())

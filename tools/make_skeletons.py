#!/usr/bin/env python3
"""Writes the four character skeletons in data/skeletons/ (hero, enemy,
enemy_double, boss) from one shared humanoid rig, so the figures stay alike
and an animation is changed in one place. Run from anywhere:

    python3 tools/make_skeletons.py

The format is described in data/skeletons/README.md. The rig faces +x; the
enemies' root bone mirrors it (scaleX -1) so they face -x, the way the game
spawns them on the right. Nothing may rotate or move the root bone: its
setup scale is the mirror and the size, and such keys would not be mirrored
(scale keys multiply the setup scale, so the boss's teleport may scale it).
"""

import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "skeletons")

# ---------------------------------------------------------------- the rig

# name, parent, x, y, length; every limb hangs down (-y) in its setup pose.
BONES = [
    ("root", None, 0, 0, 0),
    ("hip", "root", 0, 1.35, 0.1),
    ("torso", "hip", 0, 0.05, 0.95),
    ("head", "torso", 0.02, 1.0, 0.5),
    ("upperArmL", "torso", -0.04, 0.88, 0.55),
    ("foreArmL", "upperArmL", 0, -0.55, 0.55),
    ("upperArmR", "torso", 0.04, 0.88, 0.55),
    ("foreArmR", "upperArmR", 0, -0.55, 0.55),
    ("thighL", "hip", -0.08, 0, 0.68),
    ("shinL", "thighL", 0, -0.68, 0.62),
    ("thighR", "hip", 0.08, 0, 0.68),
    ("shinR", "thighR", 0, -0.68, 0.62),
]

# Draw order, back to front. L is the far side of the figure, R the near side
# (the "r" events of the hero's strikes are the near arm or leg).
SLOTS = [
    ("upperArmL", "upperArmL", "sleeve"), ("foreArmL", "foreArmL", "skin"), ("fistL", "foreArmL", "glove"),
    ("thighL", "thighL", "pants"), ("shinL", "shinL", "pants"), ("footL", "shinL", "shoe"),
    ("torso", "torso", "shirt"), ("belt", "hip", "belt"),
    ("thighR", "thighR", "pants"), ("shinR", "shinR", "pants"), ("footR", "shinR", "shoe"),
    ("head", "head", "skin"), ("band", "head", "band"), ("eye", "head", "eye"),
    ("upperArmR", "upperArmR", "sleeve"), ("padR", "upperArmR", "pad"),
    ("foreArmR", "foreArmR", "skin"), ("fistR", "foreArmR", "glove"),
]


def rect(x, y, w, h, rot=0):
    a = {"type": "rect", "x": x, "y": y, "width": w, "height": h}
    if rot:
        a["rotation"] = rot
    return a


def ellipse(x, y, w, h):
    return {"type": "ellipse", "x": x, "y": y, "width": w, "height": h}


SHAPES = {
    "upperArmL": rect(0, -0.27, 0.2, 0.62), "upperArmR": rect(0, -0.27, 0.2, 0.62),
    "foreArmL": rect(0, -0.25, 0.17, 0.55), "foreArmR": rect(0, -0.25, 0.17, 0.55),
    "fistL": ellipse(0, -0.58, 0.25, 0.25), "fistR": ellipse(0, -0.58, 0.25, 0.25),
    "thighL": rect(0, -0.34, 0.27, 0.76), "thighR": rect(0, -0.34, 0.27, 0.76),
    "shinL": rect(0, -0.3, 0.23, 0.66), "shinR": rect(0, -0.3, 0.23, 0.66),
    "footL": rect(0.1, -0.62, 0.36, 0.13), "footR": rect(0.1, -0.62, 0.36, 0.13),
    "torso": {"type": "mesh", "vertices": [-0.24, -0.05, 0.24, -0.05, 0.33, 1.0, -0.33, 1.0],
              "triangles": [0, 1, 2, 0, 2, 3]},
    "belt": rect(0, 0.05, 0.52, 0.13),
    "head": ellipse(0, 0.27, 0.46, 0.52),
    "band": rect(0, 0.4, 0.48, 0.1),
    "eye": ellipse(0.13, 0.31, 0.07, 0.1),
    "padR": ellipse(0, -0.05, 0.34, 0.24),
}

# ---------------------------------------------------------------- poses

# A pose: bone -> angle (degrees from setup); "hipY"/"hipX" move the hip.
GUARD = {"upperArmR": 35, "foreArmR": 100, "upperArmL": 55, "foreArmL": 95,
         "thighR": 14, "shinR": -10, "thighL": -12, "shinL": -6, "torso": -4}
WALK_A = {"thighR": 28, "shinR": -8, "thighL": -22, "shinL": -30,
          "upperArmR": -25, "foreArmR": 30, "upperArmL": 25, "foreArmL": 40, "torso": -6}
WALK_B = {"thighR": -22, "shinR": -30, "thighL": 28, "shinL": -8,
          "upperArmR": 25, "foreArmR": 40, "upperArmL": -25, "foreArmL": 30, "torso": -6, "hipY": 0.04}
WALK_MID = {"thighR": 3, "shinR": -20, "thighL": 3, "shinL": -20, "upperArmR": 0, "foreArmR": 35,
            "upperArmL": 0, "foreArmL": 35, "torso": -6, "hipY": -0.05}


def pose(base, **over):
    p = dict(base)
    p.update(over)
    return p


def animation(frames, events=(), slots=None, duration=None):
    """frames: list of (time, pose). Every bone any frame names is keyed in
    every frame (missing ones at 0), so poses never leak between frames."""
    bones = {}
    names = sorted({k for _, p in frames for k in p if k not in ("hipX", "hipY")})
    for name in names:
        bones[name] = {"rotate": [{"time": t, "angle": p.get(name, 0)} for t, p in frames]}
    if any("hipX" in p or "hipY" in p for _, p in frames):
        bones.setdefault("hip", {})["translate"] = [
            {"time": t, "x": p.get("hipX", 0), "y": p.get("hipY", 0)} for t, p in frames]
    out = {}
    if duration is not None:
        out["duration"] = duration
    out["bones"] = bones
    if slots:
        out["slots"] = slots
    if events:
        out["events"] = [{"time": t, "name": n} for t, n in events]
    return out


def strike(windup, impact, events, length=0.45, end=GUARD):
    """Guard -> wind-up -> impact (events there) -> back to guard."""
    t_imp = 0.18
    frames = [(0, GUARD), (0.08, pose(GUARD, **windup)), (t_imp, pose(GUARD, **impact)),
              (0.3, pose(GUARD, **impact)), (length, end)]
    return animation(frames, [(t_imp, e) for e in events])


PUNCH_R = {"upperArmR": 92, "foreArmR": 0, "torso": -12}
PUNCH_L = {"upperArmL": 92, "foreArmL": 0, "torso": -10, "upperArmR": 20, "foreArmR": 120}
KICK_R = {"thighR": 95, "shinR": 0, "thighL": -10, "torso": 12}
KICK_L = {"thighL": 95, "shinL": 0, "thighR": -10, "torso": 12}


def hero_strikes():
    s = {}
    s["hit-1"] = strike({"upperArmR": 20, "foreArmR": 130}, PUNCH_R, ["rp"])
    s["hit-2"] = strike({"upperArmL": 30, "foreArmL": 130}, PUNCH_L, ["lp"])
    s["hit-3"] = strike({"thighR": 40, "shinR": -70}, KICK_R, ["rk"])
    s["hit-4"] = strike({"thighL": 40, "shinL": -70}, KICK_L, ["lk"])
    # Two punches: left then right.
    s["hit-5"] = animation([(0, GUARD), (0.1, pose(GUARD, **PUNCH_L)), (0.2, GUARD),
                            (0.3, pose(GUARD, **PUNCH_R)), (0.5, GUARD)], [(0.1, "lp"), (0.3, "rp")])
    s["hit-6"] = strike({"upperArmR": -10, "foreArmR": 60, "hipY": -0.1},
                        {"upperArmR": 150, "foreArmR": 20, "torso": 6, "hipY": 0.05}, ["rp"])
    s["hit-7"] = strike({"thighR": 50, "shinR": -80}, {"thighR": 120, "shinR": 0, "torso": 22}, ["rk"])
    s["hit-8"] = strike({"thighL": 20, "shinL": -90}, {"thighL": 70, "shinL": 0, "torso": 8, "hipY": -0.12}, ["lk"])
    # Punch, then kick.
    s["hit-9"] = animation([(0, GUARD), (0.1, pose(GUARD, **PUNCH_L)), (0.18, GUARD),
                            (0.3, pose(GUARD, **KICK_R)), (0.5, GUARD)], [(0.1, "lp"), (0.3, "rk")])
    s["hit-10"] = strike({"upperArmR": 60, "foreArmR": 150}, {"upperArmR": 80, "foreArmR": 140, "torso": -20}, ["rp"])
    # Jumping double kick.
    s["hit-11"] = animation([(0, GUARD), (0.1, pose(GUARD, hipY=0.35, thighR=60, shinR=-90, thighL=50, shinL=-90)),
                             (0.2, pose(GUARD, **KICK_R, hipY=0.45)), (0.3, pose(GUARD, **KICK_L, hipY=0.4)),
                             (0.5, GUARD)], [(0.2, "rk"), (0.3, "lk")])
    return s


def common(strikes_events):
    """Animations every fighter shares: hurt, fall, stagger."""
    ko = {"eye": {"attachment": [{"time": 0.3, "name": "eye-ko"}]}}
    fallen = pose(GUARD, torso=86, head=6, hipY=-1.18, hipX=-0.3, thighR=88, shinR=-4, thighL=84, shinL=4,
                  upperArmR=150, upperArmL=130, foreArmR=10, foreArmL=20)
    return {
        "damage": animation([(0, GUARD), (0.1, pose(GUARD, torso=16, head=14, upperArmR=70, foreArmR=40,
                                                     upperArmL=80, hipX=-0.12)), (0.45, GUARD)]),
        "death": animation([(0, GUARD), (0.25, pose(GUARD, torso=30, head=20, hipX=-0.1)),
                            (0.7, fallen), (1.0, fallen)], slots=ko),
        "idle2": animation([(0, GUARD), (0.12, pose(GUARD, torso=22, head=18, hipX=-0.3, thighR=30, shinR=-30,
                                                     upperArmR=70, upperArmL=90)), (0.5, GUARD)]),
    }


def hero_animations():
    a = {
        "idle": animation([(0, GUARD), (0.6, pose(GUARD, hipY=-0.05, upperArmR=40, upperArmL=60, torso=-2)),
                           (1.2, GUARD)]),
        "upgrade": animation([(0, GUARD), (0.15, pose(GUARD, hipY=-0.15, thighR=40, shinR=-60, thighL=30, shinL=-60)),
                              (0.3, pose(GUARD, hipY=0.5, upperArmR=170, foreArmR=0, upperArmL=165, foreArmL=0)),
                              (0.45, pose(GUARD, upperArmR=170, foreArmR=0, upperArmL=165, foreArmL=0)),
                              (0.6, GUARD)]),
    }
    a.update(hero_strikes())
    c = common(None)
    a["damage"], a["death"] = c["damage"], c["death"]
    return a


def enemy_animations(boss=False):
    a = {
        # Enemies play "idle" while they walk toward the hero: a walk cycle.
        "idle": animation([(0, WALK_A), (0.2, WALK_MID), (0.4, WALK_B), (0.6, WALK_MID), (0.8, WALK_A)]),
        # The boss's run after its first knock-back; it holds the last frame.
        "dash": animation([(0, WALK_A), (0.15, pose(WALK_B, torso=-18, thighR=-35, thighL=45, shinL=-10)),
                           (0.3, pose(WALK_A, torso=-18, thighR=45, shinR=-10, thighL=-35, hipX=0.1)),
                           (0.5, pose(GUARD, torso=-14))]),
        "hit-1": strike({"upperArmR": 20, "foreArmR": 130}, PUNCH_R, ["hit"], length=0.5),
        "hit-2": strike({"thighR": 40, "shinR": -70}, KICK_R, ["hit"], length=0.5),
    }
    a.update(common(None))
    del a["damage"]
    if boss:
        # Shrinks to a sliver and back: the teleport flash.
        a["teleport"] = {"bones": {"root": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.2, "x": 0.05, "y": 1.3},
                                                      {"time": 0.5, "x": 1, "y": 1}]}}}
    return a


# ---------------------------------------------------------------- characters

def skeleton(name, colours, animations, scale=1.0, mirror=False, pad=False, events=None):
    bones = []
    for bname, parent, x, y, length in BONES:
        b = {"name": bname}
        if parent:
            b["parent"] = parent
        if x:
            b["x"] = x
        if y:
            b["y"] = y
        if bname == "root" and (scale != 1 or mirror):
            b["scaleX"] = -scale if mirror else scale
            b["scaleY"] = scale
        if length:
            b["length"] = length
        bones.append(b)
    slots, skin = [], {}
    for sname, bone, part in SLOTS:
        if sname == "padR" and not pad:
            continue
        slots.append({"name": sname, "bone": bone, "attachment": sname})
        att = dict(SHAPES[sname])
        att["color"] = colours[part]
        skin[sname] = {sname: att}
    skin["eye"]["eye-ko"] = dict(rect(0.13, 0.31, 0.12, 0.03), color=colours["eye"])
    return {"name": name, "bones": bones, "slots": slots, "skins": {"default": skin},
            "events": events or {}, "animations": animations}


HERO = {"skin": "#f1c27d", "shirt": "#2d6cdf", "sleeve": "#2d6cdf", "pants": "#1f2a44", "belt": "#111111",
        "shoe": "#3b2a1a", "glove": "#d62828", "band": "#d62828", "eye": "#1a1a1a", "pad": "#000000"}
ENEMY = {"skin": "#c68642", "shirt": "#b23a3a", "sleeve": "#b23a3a", "pants": "#3a2a2a", "belt": "#e8c547",
         "shoe": "#1a1a1a", "glove": "#f5f5f5", "band": "#1a1a1a", "eye": "#1a1a1a", "pad": "#000000"}
DOUBLE = {"skin": "#8d5524", "shirt": "#6a3fa0", "sleeve": "#4b2c73", "pants": "#2a2238", "belt": "#c0c0c0",
          "shoe": "#1a1a1a", "glove": "#c0c0c0", "band": "#c0c0c0", "eye": "#1a1a1a", "pad": "#9e9e9e"}
BOSS = {"skin": "#7a9a5a", "shirt": "#2b2b2b", "sleeve": "#2b2b2b", "pants": "#141414", "belt": "#e0b400",
        "shoe": "#5a1010", "glove": "#e0b400", "band": "#b00000", "eye": "#ffdd00", "pad": "#e0b400"}


def fmt(v, indent=0):
    """JSON with one line per key and per small record, so diffs stay readable."""
    pad = "  " * indent
    if isinstance(v, dict):
        if all(not isinstance(x, (dict, list)) for x in v.values()) and len(v) <= 8:
            return json.dumps(v, separators=(", ", ": "))
        items = [f'{pad}  {json.dumps(k)}: {fmt(x, indent + 1)}' for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        if all(not isinstance(x, (dict, list)) for x in v):
            return json.dumps(v, separators=(", ", ": "))
        items = [f"{pad}  {fmt(x, indent + 1)}" for x in v]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    if isinstance(v, float):
        return json.dumps(round(v, 4))
    return json.dumps(v)


def main():
    chars = {
        "hero": skeleton("hero", HERO, hero_animations(),
                         events={"rp": {}, "lp": {}, "rk": {}, "lk": {}}),
        "enemy": skeleton("enemy", ENEMY, enemy_animations(), mirror=True, events={"hit": {}}),
        "enemy_double": skeleton("enemy_double", DOUBLE, enemy_animations(), scale=1.08, mirror=True, pad=True,
                                 events={"hit": {}}),
        "boss": skeleton("boss", BOSS, enemy_animations(boss=True), scale=1.35, pad=True, events={"hit": {}}),
    }
    for name, data in chars.items():
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            f.write(fmt(data) + "\n")


if __name__ == "__main__":
    main()

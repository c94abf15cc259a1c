#!/usr/bin/env python3
"""Writes each fuzz target's planted seeds and its dictionary.

For each target the base inputs are the files of fuzz/corpus/<target>/ not
named planted-*: real files of its format (the shipped data, a recorded
replay, a save). From each it writes planted-<base>-<what>: the base with one
number, spread over the file, replaced by a value at or past what a double,
a float, a 32-bit or a 64-bit integer holds (1e400 first), and the base nested one level
past the readers' limit. Each JSON target also gets the smallest such inputs
([1e400], {"<key>": 1e400}). The dictionary fuzz/dict/<target>.dict holds the
JSON tokens that matter (huge and tiny numbers, deep nesting, escapes) and
every key of the format: those in the bases and the name-like string literals
of the reader's sources.

Run it again when a format gains a field or a base changes; the output is the
same for the same inputs. Found inputs (crash-*, regression-*) are left alone.
"""
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")
DICTS = os.path.join(ROOT, "fuzz", "dict")

# target: (the reader's sources, whose name-like literals are keys; JSON or not; extra tokens)
TARGETS = {
    "fuzz_save": (["src/save/SaveFields.h", "src/save/SaveSystem.cpp"], True, []),
    "fuzz_settings": (["src/platform/FileSettingsStore.cpp"], True, ['"ZNRP_FTU"']),
    "fuzz_levels": (["src/fight/LevelData.cpp"], True, []),
    "fuzz_scenery": (["src/game/scenery/SceneryData.cpp"], True, ['"#FFFFFF"', '"#00000000"']),
    "fuzz_skeleton": (["src/platform/skeleton/SkeletonJson.cpp"], True, []),
    "fuzz_tunables": (["src/game/tuning/Tunables.cpp", "src/game/tuning/UpgradeTracks.cpp"], True, ['"#FFFFFF"']),
    "fuzz_theme": (["src/game/tuning/Theme.cpp"], True, ['"#FFFFFF"', '"#0D0F1AD1"']),
    "fuzz_replay": (["src/game/replay/Replay.cpp", "src/game/run/RunSummary.cpp"], True, ['"began"', '"moved"', '"ended"']),
    "fuzz_ad_history": ([], True, []),  # its keys are built below
    "fuzz_cli": (["src/desktop/CommandLine.cpp"], False, ['"\\x00"', '"="', '"-1"', '"1e400"', '"nan"']),
    "fuzz_taps": (["src/game/run/TapScript.cpp"], False, ['"L@"', '"R@"', '"P@"', '","', '":"', '"1e400"', '"nan"']),
}

# The ad history's keys: a placement's uniqueId with its suffixes, the split
# halves of the long counters, and the stored forms' pieces.
AD_KEYS = [f'"{p}{s}"' for p in ("p", "q") for s in
           ("_times", "_shownAmount_lowBits", "_shownAmount_highBits", "_impressions_lowBits", "_impressions_highBits")]
AD_TOKENS = ['"|"', '"Aw=="', '"AwAA"', '"0"', '"-1"', '"-9223372036854775808"', '"9223372036854775807"',
             '"4611686018427387904"', '"-4611686018427387904"', '"-8584744218154775808"', '"3155378975999999999"']

JSON_TOKENS = [
    # numbers past what a double, an int32, an int64 or a uint64 holds, and at the edges
    '"1e400"', '"-1e400"', '"1e-400"', '"1e308"', '"1.7976931348623157e308"', '"1.8e308"', '"4.9e-324"',
    '"3.4028235e38"', '"3.5e38"', '"2147483647"', '"2147483648"', '"-2147483648"', '"-2147483649"',
    '"4294967296"', '"9223372036854775807"', '"9223372036854775808"', '"-9223372036854775809"',
    '"18446744073709551616"', '"-0"', '"0.5"', '"1e30"', '"-1e30"', '"NaN"', '"Infinity"', '"-Infinity"',
    '"true"', '"false"', '"null"', '"\\"\\""', '"[]"', '"{}"', '":"', '","',
    # nesting and escapes
    '"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["', '"]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"', '"{\\"a\\":{\\"a\\":{\\"a\\":{\\"a\\":"',
    '"\\"\\\\u0000\\""', '"\\"\\\\ud800\\""', '"\\"\\\\udfff\\""', '"\\\\\\""', '"\\xef\\xbb\\xbf"', '"\\xff\\xfe"',
]

# Numbers planted in the bases: past a double first, then the integer and float edges
# (a counter at its limit too: the next one added must not overflow).
PLANTS = [("overflow", "1e400"), ("negoverflow", "-1e400"), ("tiny", "1e-400"), ("int32", "2147483648"),
          ("int32max", "2147483647"),
          ("int64", "9223372036854775808"), ("uint64", "18446744073709551616"), ("float", "3.5e38"),
          ("maxdouble", "1.7976931348623157e308")]
NUMBER = re.compile(r"-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][+-]?\d+)?")
NAME_LITERAL = re.compile(r'"([A-Za-z_][A-Za-z0-9_]{1,40})"')
OPTION_LITERAL = re.compile(r'"(-{1,2}[A-Za-z][A-Za-z0-9-]*|[A-Za-z_][A-Za-z0-9_]{1,40})"')


def number_spans(text):
    """Start and end of each number token outside strings."""
    spans, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            i += 1
            while i < n and text[i] != '"':
                i += 2 if text[i] == "\\" else 1
            i += 1
        elif c == "-" or c.isdigit():
            m = NUMBER.match(text, i)
            if m and m.end() > i:
                spans.append((i, m.end()))
                i = m.end()
            else:
                i += 1
        else:
            i += 1
    return spans


def keys_of(value, out):
    if isinstance(value, dict):
        for k, v in value.items():
            out.add(k)
            keys_of(v, out)
    elif isinstance(value, list):
        for v in value:
            keys_of(v, out)


def token(text):
    """A dictionary line's value for the bytes of `text`, in libFuzzer's quoting."""
    out = ""
    for b in text.encode():
        c = chr(b)
        out += "\\" + c if c in '"\\' else c if 0x20 <= b < 0x7F else f"\\x{b:02x}"
    return '"' + out + '"'


def ad_history_base():
    """A stored settings file with two placements' histories in the stored forms."""
    import base64
    import datetime

    def ticks(dt):  # 100 ns since 0001-01-01 UTC
        delta = dt - datetime.datetime(1, 1, 1, tzinfo=datetime.timezone.utc)
        return (delta.days * 86400 + delta.seconds) * 10_000_000 + delta.microseconds * 10

    def packed(dt):  # a local time: bit 63 set, the UTC ticks below
        v = ticks(dt) | (1 << 63)
        return str(v - (1 << 64))

    def array(texts):
        head = base64.b64encode(bytes([3] + [len(t) for t in texts])).decode()
        return head + "|" + "".join(texts)

    def split(key, value, out):
        bits = value & 0xFFFFFFFFFFFFFFFF
        for half, part in (("_lowBits", bits & 0xFFFFFFFF), ("_highBits", bits >> 32)):
            out[key + half] = part - (1 << 32) if part >= 1 << 31 else part

    utc = datetime.timezone.utc
    start = datetime.datetime(2026, 3, 14, 8, 0, tzinfo=utc)
    doc = {"ZNRP_FTU": 1}
    p_times = [packed(start + datetime.timedelta(minutes=7 * i)) for i in range(3)] + [packed(start)]
    doc["p_times"] = array(p_times)
    split("p_shownAmount", 2, doc)
    split("p_impressions", 3, doc)
    q_times = [packed(start + datetime.timedelta(hours=i)) for i in range(13)] + ["0"]
    doc["q_times"] = array(q_times)
    split("q_shownAmount", 0, doc)
    split("q_impressions", 13, doc)
    return json.dumps(doc, indent=2) + "\n"


def main():
    os.makedirs(DICTS, exist_ok=True)
    ad_base = os.path.join(CORPUS, "fuzz_ad_history", "history.json")
    os.makedirs(os.path.dirname(ad_base), exist_ok=True)
    with open(ad_base, "w") as f:
        f.write(ad_history_base())
    for target, (sources, is_json, extra) in TARGETS.items():
        folder = os.path.join(CORPUS, target)
        bases = sorted(n for n in os.listdir(folder)
                       if not n.startswith(("planted-", "crash-", "regression-", ".")))
        for n in os.listdir(folder):
            if n.startswith("planted-"):
                os.remove(os.path.join(folder, n))
        keys = set()
        for src in sources:
            with open(os.path.join(ROOT, src), encoding="utf-8") as f:
                keys.update((NAME_LITERAL if is_json else OPTION_LITERAL).findall(f.read()))
        first_key = "a"
        for base in bases:
            with open(os.path.join(folder, base), "rb") as f:
                text = f.read().decode("utf-8", "replace")
            if not is_json:
                continue
            try:
                doc = json.loads(text)
                keys_of(doc, keys)
                if isinstance(doc, dict) and doc:
                    first_key = next(iter(doc))
            except ValueError:
                pass
            spans = number_spans(text)
            stem = os.path.splitext(base)[0]
            for i, (what, value) in enumerate(PLANTS):
                if not spans:
                    break
                # Spread over the file: the first plant lands near the top, the others further down.
                s, e = spans[(i * 7919) % len(spans)] if i else spans[len(spans) // 3]
                write(folder, f"planted-{stem}-{what}", text[:s] + value + text[e:])
            # One level past the readers' nesting limits (64 here, 32 for skeletons).
            opening = text.lstrip()[:1]
            if opening in ("{", "["):
                at = text.index(opening) + 1
                member = '"deep": ' if opening == "{" else ""
                for depth in (32, 64):
                    write(folder, f"planted-{stem}-nested{depth}",
                          text[:at] + member + "[" * depth + "]" * depth + ", " + text[at:])
        if is_json and target != "fuzz_ad_history":
            write(folder, "planted-min-overflow", "[1e400]")
            write(folder, "planted-min-key-overflow", json.dumps({first_key: 0}).replace("0}", "1e400}"))
        if target == "fuzz_ad_history":
            write(folder, "planted-min-overflow", '{"p_impressions_lowBits": 1e400}')
            keys.update(k.strip('"') for k in AD_KEYS)
        tokens = list(JSON_TOKENS if is_json else []) + extra
        tokens += AD_TOKENS if target == "fuzz_ad_history" else []
        # A JSON key with its quotes, as it stands in a file; other formats' words bare.
        tokens += [token(f'"{k}"' if is_json else k) for k in sorted(keys)]
        with open(os.path.join(DICTS, target + ".dict"), "w") as f:
            f.write(f"# {target}: written by fuzz/seeds.py\n")
            for i, t in enumerate(dict.fromkeys(tokens)):
                f.write(f"t{i}={t}\n")
    return 0


def write(folder, name, text):
    with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Puts the page around a built game into its site folder.

stage_site.py SITE MAKE_ICON

SITE already holds the build's fightgame.js, .wasm and .data; this adds the
page (index.html, page.js, page.css), the web app manifest, the icons drawn by
make_icon (the native tool at MAKE_ICON) and the service worker, stamped with
a version made from every file it caches, so a new build is a new cache.
"""
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
PAGE = ["index.html", "page.js", "page.css", "manifest.webmanifest"]
GAME = ["fightgame.js", "fightgame.wasm", "fightgame.data"]
ICON_SIZES = [192, 512]


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: stage_site.py SITE MAKE_ICON")
    site, make_icon = pathlib.Path(argv[1]), argv[2]
    missing = [name for name in GAME if not (site / name).is_file()]
    if missing:
        sys.exit(f"stage_site.py: {site} lacks {', '.join(missing)}: build the game for the browser first")
    for name in PAGE:
        shutil.copyfile(HERE / name, site / name)
    icons = site / "icons"
    icons.mkdir(exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([make_icon, tmp] + [str(n) for n in ICON_SIZES], check=True)
        for n in ICON_SIZES:
            shutil.copyfile(pathlib.Path(tmp) / f"{n}x{n}" / "apps" / "fightgame.png", icons / f"fightgame-{n}.png")
    cached = PAGE + GAME + [f"icons/fightgame-{n}.png" for n in ICON_SIZES]
    digest = hashlib.sha256()
    for name in cached:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (HERE / "sw.js").read_text()
    worker = worker.replace("'@VERSION@'", json.dumps(digest.hexdigest()[:16]))
    worker = worker.replace("@FILES@", json.dumps(["./"] + cached))
    (site / "sw.js").write_text(worker)


if __name__ == "__main__":
    main(sys.argv)

#!/usr/bin/env python3
"""Puts the page around a built game into its site folder.

stage_site.py SITE ICONS

SITE already holds the build's index.html (web/index.html with the game's
script in it), index.js, index.wasm and index.data; this adds the page's
script and style, the web app manifest, the icons that tools/icon drew into
ICONS (ICONS/<N>x<N>/apps/fightgame.png) and the service worker, stamped with
a version made from every file it caches, so a new build is a new cache.
"""
import hashlib
import json
import pathlib
import shutil
import sys

HERE = pathlib.Path(__file__).resolve().parent
PAGE = ["page.js", "page.css", "manifest.webmanifest"]
GAME = ["index.html", "index.js", "index.wasm", "index.data"]
ICON_SIZES = [192, 512]


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: stage_site.py SITE ICONS")
    site, drawn = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    missing = [name for name in GAME if not (site / name).is_file()]
    if missing:
        sys.exit(f"stage_site.py: {site} lacks {', '.join(missing)}: build the game for the browser first")
    for name in PAGE:
        shutil.copyfile(HERE / name, site / name)
    icons = site / "icons"
    icons.mkdir(exist_ok=True)
    for n in ICON_SIZES:
        icon = drawn / f"{n}x{n}" / "apps" / "fightgame.png"
        if not icon.is_file():
            sys.exit(f"stage_site.py: no {n}x{n} icon at {icon}")
        shutil.copyfile(icon, icons / f"fightgame-{n}.png")
    cached = GAME + PAGE + [f"icons/fightgame-{n}.png" for n in ICON_SIZES]
    digest = hashlib.sha256()
    for name in cached:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (HERE / "sw.js").read_text()
    worker = worker.replace("'@VERSION@'", json.dumps(digest.hexdigest()[:16]))
    worker = worker.replace("@FILES@", json.dumps(["./"] + cached))
    (site / "sw.js").write_text(worker)


if __name__ == "__main__":
    main(sys.argv)

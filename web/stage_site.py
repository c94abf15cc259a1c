#!/usr/bin/env python3
"""Puts the page around a built game into its site folder.

stage_site.py SITE ICONS
stage_site.py --stamp SITE

SITE already holds the build's index.html (web/index.html with the game's
script in it), index.js, index.wasm and index.data; this adds the page's
script and style, the web app manifest, the icons that tools/icon drew into
ICONS (ICONS/<N>x<N>/apps/fightgame.png) and the service worker, stamped with
a version made from every file it caches, so a new build is a new cache.
--stamp only writes the worker anew for the files SITE holds now (a site
changed by hand, as the tests of a new build's takeover make one).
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
CACHED = GAME + PAGE + [f"icons/fightgame-{n}.png" for n in ICON_SIZES]


def stamp(site):
    """Writes SITE/sw.js: the worker, with the version of the files it caches."""
    missing = [name for name in CACHED if not (site / name).is_file()]
    if missing:
        sys.exit(f"stage_site.py: {site} lacks {', '.join(missing)}")
    digest = hashlib.sha256()
    for name in CACHED:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (HERE / "sw.js").read_text()
    worker = worker.replace("'@VERSION@'", json.dumps(digest.hexdigest()[:16]))
    worker = worker.replace("@FILES@", json.dumps(["./"] + CACHED))
    (site / "sw.js").write_text(worker)


def main(argv):
    if len(argv) == 3 and argv[1] == "--stamp":
        stamp(pathlib.Path(argv[2]))
        return
    if len(argv) != 3:
        sys.exit("usage: stage_site.py SITE ICONS | stage_site.py --stamp SITE")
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
    stamp(site)


if __name__ == "__main__":
    main(sys.argv)

#!/usr/bin/env python3
"""Runs the game against broken save folders: a full disk (a small tmpfs when this may
mount, and a file-size limit), a read-only save folder, a save file the process may not
read, a FIFO, a symlink loop, a save folder that is a file. Each run must end normally
(exit 0 with a summary) within its bound, leave the last good save byte-identical and say
what happened on stderr.

Prints: faults: cases N, changed C, hangs H
"""
import argparse
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

NOBODY = 65534
BOUND = 30  # seconds; a run of 120 game seconds takes well under one


def error_lines(err):
    return [l for l in err.splitlines() if l.strip() and not l.startswith("<color")]


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def as_nobody():
    os.setgroups([])
    os.setgid(NOBODY)
    os.setuid(NOBODY)


def permission_cases(fresh, owned, check, user, save_rel):
    d = owned(fresh("readonly"))
    os.chmod(os.path.join(d, "SaveData"), 0o555)
    check("read-only save folder", d, os.path.join(d, save_rel), preexec=user,
          cleanup=lambda d=d: os.chmod(os.path.join(d, "SaveData"), 0o755))

    d = owned(fresh("unreadable"))
    os.chmod(os.path.join(d, save_rel), 0o000)
    check("unreadable save file", d, os.path.join(d, save_rel), preexec=user,
          cleanup=lambda d=d: os.chmod(os.path.join(d, save_rel), 0o644))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", default=None)
    a = ap.parse_args()
    exe = a.exe or common.default_exe()
    root = os.geteuid() == 0
    work = tempfile.mkdtemp(prefix="fg-faults-")
    os.chmod(work, 0o755)
    template = os.path.join(work, "template")
    # Two won levels: a save and its backup, both good.
    for level in (1, 2):
        rc, out, err, _ = common.run(exe, ["--headless", "--data-dir", template, "--level", str(level),
                                           "--autoplay", "--seconds", "120"])
        if rc != 0:
            sys.exit(f"faults: could not make the starting save: {err}")
    save_rel = "SaveData/SaveGame.qv"

    cases, changed, hangs, failures, notes = 0, 0, 0, 0, []

    def fresh(name, parent=work):
        d = os.path.join(parent, name)
        shutil.copytree(template, d)
        return d

    def check(name, d, guarded, preexec=None, cleanup=None):
        nonlocal cases, changed, hangs, failures
        cases += 1
        before = read_bytes(guarded)
        rc, out, err, wall = common.run(exe, ["--headless", "--data-dir", d, "--level", "3", "--autoplay",
                                              "--seconds", "120"], timeout=BOUND, preexec=preexec)
        if cleanup:
            cleanup()
        errs = error_lines(err)
        if rc is None:
            hangs += 1
            notes.append(f"{name}: no end within {BOUND} s")
        elif rc != 0 or common.summary(out) is None:
            failures += 1
            notes.append(f"{name}: exit {rc}, stderr: {err.strip()[-400:]}")
        if not errs:
            failures += 1
            notes.append(f"{name}: nothing said on stderr")
        if read_bytes(guarded) != before:
            changed += 1
            notes.append(f"{name}: {guarded} changed")
        notes.append(f"{name}: exit {rc} in {wall:.2f} s; " + " | ".join(sorted(errs, key=lambda l: "SaveSystem" not in l)[:3]))

    # A full disk: a tmpfs filled to the last byte.
    mnt = os.path.join(work, "mnt")
    os.mkdir(mnt)
    mounted = root and subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", mnt],
                                      capture_output=True).returncode == 0
    if mounted:
        try:
            d = fresh("full", mnt)
            # The backup as a second name of the save: a save's first step then frees no space.
            os.remove(os.path.join(d, save_rel + ".bak"))
            os.link(os.path.join(d, save_rel), os.path.join(d, save_rel + ".bak"))
            try:
                with open(os.path.join(mnt, "filler"), "wb") as f:
                    while True:
                        f.write(b"\0" * 4096)
                        f.flush()
            except OSError:
                pass
            check("full disk (tmpfs)", d, os.path.join(d, save_rel))
        finally:
            subprocess.run(["umount", mnt])
    else:
        notes.append("full disk (tmpfs): skipped, cannot mount here")

    # A full disk as a file-size limit: writes past it fail with EFBIG.
    def size_limit():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (64, 64))
    d = fresh("fsize")
    check("file-size limit", d, os.path.join(d, save_rel), preexec=size_limit)

    # Permissions do not bind root: those cases run as nobody, when nobody can run the game.
    user = as_nobody if root else None

    def nobody_can_run():
        try:
            return common.run(exe, ["--help"], timeout=BOUND, preexec=as_nobody)[0] == 0
        except OSError:  # the build sits in a folder nobody may enter (a 0700 temporary clone)
            return False
    if root and not nobody_can_run():
        user = None
        notes.append("read-only folder, unreadable file: skipped, nobody cannot run " + exe)

    def owned(d):
        if root:
            for dirpath, dirs, files in os.walk(d):
                for n in dirs + files + ["."]:
                    os.lchown(os.path.join(dirpath, n), NOBODY, NOBODY)
        return d

    if user is not None or not root:
        permission_cases(fresh, owned, check, user, save_rel)

    d = fresh("fifo")
    os.remove(os.path.join(d, save_rel))
    os.mkfifo(os.path.join(d, save_rel))
    check("FIFO as the save", d, os.path.join(d, save_rel + ".bak"))

    d = fresh("loop")
    os.remove(os.path.join(d, save_rel))
    os.symlink("SaveGame.qv", os.path.join(d, save_rel))
    check("symlink loop as the save", d, os.path.join(d, save_rel + ".bak"))

    d = fresh("folderfile")
    good = read_bytes(os.path.join(d, save_rel))
    shutil.rmtree(os.path.join(d, "SaveData"))
    with open(os.path.join(d, "SaveData"), "wb") as f:
        f.write(good)
    check("save folder is a file", d, os.path.join(d, "SaveData"))

    for n in notes:
        print(n, file=sys.stderr)
    shutil.rmtree(work, ignore_errors=True)
    print(f"faults: cases {cases}, changed {changed}, hangs {hangs}")
    return 0 if changed == hangs == failures == 0 else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""make deb: the Debian binary package, dist/tesk-skin_<version>_<arch>.deb.

The package is built by dpkg-buildpackage -us -uc -b from a staged copy of
the source in build/deb/tesk-skin/, with packaging/debian/ as its debian/:
the source tree itself gets no debian/ folder and no build output. The
staged copy keeps its build folder between runs and only changed files are
copied again, so a second `make deb` rebuilds only what changed (the
package's own steps, debian/ included, always run afresh).

Refuses to build when packaging/debian/changelog and the project version of
CMakeLists.txt disagree. Environment: CMAKE_BUILD_PARALLEL_LEVEL bounds the
parallel build (default: every processor); DEB_BUILD_OPTIONS is passed on
(nocheck leaves the tests out).
"""
import os
import shutil
import subprocess
import sys

from project import ROOT, version as project_version
STAGE = os.path.join(ROOT, "build", "deb")
SOURCE = os.path.join(STAGE, "tesk-skin")
DIST = os.path.join(ROOT, "dist")
# Kept in the staged copy between runs: the build folder debhelper uses.
KEPT = ("obj-",)


def changelog_version():
    return subprocess.run(["dpkg-parsechangelog", "-l", os.path.join(ROOT, "packaging", "debian", "changelog"),
                           "-S", "Version"], check=True, capture_output=True, text=True).stdout.strip()


def source_files():
    """The files of the checkout (tracked and not ignored), relative paths."""
    run = subprocess.run(["git", "-C", ROOT, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                         capture_output=True)
    if run.returncode == 0:
        names = [n for n in run.stdout.decode().split("\0") if n]
    else:  # an unpacked tarball: everything but the build products
        names = []
        for folder, dirs, files in os.walk(ROOT):
            rel = os.path.relpath(folder, ROOT)
            if rel == ".":
                dirs[:] = [d for d in dirs if d not in (".git", "build", "dist")]
            names += [os.path.normpath(os.path.join(rel, f)) for f in files]
    return sorted(n for n in names if os.path.isfile(os.path.join(ROOT, n))
                  and not n.startswith("packaging/debian/"))


def same_file(a, b):
    try:
        sa, sb = os.stat(a), os.stat(b)
    except FileNotFoundError:
        return False
    return sa.st_size == sb.st_size and int(sa.st_mtime) == int(sb.st_mtime)


def stage_source():
    """Mirrors the checkout into SOURCE, copying only what changed."""
    wanted = set(source_files())
    os.makedirs(SOURCE, exist_ok=True)
    for folder, dirs, files in os.walk(SOURCE, topdown=True):
        rel = os.path.relpath(folder, SOURCE)
        if rel == ".":
            dirs[:] = [d for d in dirs if not d.startswith(KEPT)]
        for name in files:
            path = os.path.normpath(os.path.join(rel, name))
            if path not in wanted:
                os.remove(os.path.join(SOURCE, path))
    for name in wanted:
        src, dst = os.path.join(ROOT, name), os.path.join(SOURCE, name)
        if not same_file(src, dst):
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copy2(src, dst)
    shutil.rmtree(os.path.join(SOURCE, "debian"), ignore_errors=True)
    shutil.copytree(os.path.join(ROOT, "packaging", "debian"), os.path.join(SOURCE, "debian"))


def main():
    version, packaged = project_version(), changelog_version()
    if version != packaged:
        sys.exit(f"make deb: packaging/debian/changelog is at {packaged}, CMakeLists.txt at {version}: "
                 f"add a changelog entry for {version} (dch -v {version})")
    arch = subprocess.run(["dpkg", "--print-architecture"], check=True, capture_output=True,
                          text=True).stdout.strip()
    stage_source()
    for old in os.listdir(STAGE):
        if old.endswith((".deb", ".ddeb", ".buildinfo", ".changes")):
            os.remove(os.path.join(STAGE, old))
    jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "auto")
    # -nc: the staged copy's build folder is kept, so only changes rebuild.
    subprocess.run(["dpkg-buildpackage", "-us", "-uc", "-b", "-nc", "-J" + jobs], cwd=SOURCE, check=True)
    deb = f"tesk-skin_{version}_{arch}.deb"
    os.makedirs(DIST, exist_ok=True)
    shutil.copy2(os.path.join(STAGE, deb), os.path.join(DIST, deb))
    print(f"make deb: dist/{deb}")


if __name__ == "__main__":
    main()

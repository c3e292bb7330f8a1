#!/usr/bin/env python3
"""The Wine prefix of one test run: made fresh before the Wine tests (CTest's
fixture setup), removed after them (its cleanup).

Usage: wine_prefix.py create|remove PREFIX

Making a prefix (wineboot -i) takes most of ten seconds, so the run's Wine
tests share one; each test class ends the prefix's wineserver when it is done.
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_e2e import stop_wineserver, wine_env  # noqa: E402


def clean_env(prefix):
    # No display: wineboot then shows no windows and touches no one's desktop.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(wine_env(prefix))
    return env


def create(prefix):
    remove(prefix)
    os.makedirs(os.path.dirname(prefix), exist_ok=True)
    env = clean_env(prefix)
    start = time.monotonic()
    done = subprocess.run(["wineboot", "-i"], env=env, capture_output=True, timeout=300)
    if done.returncode != 0 or not os.path.isdir(os.path.join(prefix, "drive_c")):
        print(done.stderr.decode(errors="replace")[-4000:])
        raise SystemExit(f"wineboot -i failed ({done.returncode})")
    # Let the prefix settle (registry written) before the tests use it.
    stop_wineserver(prefix, env)
    print(f"Wine prefix {prefix} made in {time.monotonic() - start:.1f} s")


def remove(prefix):
    if os.path.isdir(prefix):
        stop_wineserver(prefix, clean_env(prefix))
        shutil.rmtree(prefix, ignore_errors=True)


if __name__ == "__main__":
    action, path = sys.argv[1], os.path.abspath(sys.argv[2])
    {"create": create, "remove": remove}[action](path)

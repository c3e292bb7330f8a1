"""What the packaging scripts read of the project: its version and release
date, from CMakeLists.txt (the one place they are written)."""
import datetime
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def _cmake_lists():
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        return f.read()


def version():
    """major.minor.patch: the version downloads and packages carry."""
    found = re.search(r"project\(\s*\w+\s+VERSION\s+(\d+)\.(\d+)\.(\d+)", _cmake_lists())
    if not found:
        raise SystemExit("no project(... VERSION x.y.z) in CMakeLists.txt")
    return ".".join(found.groups())


def release_epoch():
    """The time stamp of every file of a download: SOURCE_DATE_EPOCH when
    set, else midnight UTC of the release date, so that two builds of one
    version are byte-identical."""
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    found = re.search(r'set\(TESK_RELEASE_DATE "(\d{4})-(\d\d)-(\d\d)"\)', _cmake_lists())
    if not found:
        raise SystemExit("no TESK_RELEASE_DATE in CMakeLists.txt")
    day = datetime.datetime(*map(int, found.groups()), tzinfo=datetime.timezone.utc)
    return int(day.timestamp())

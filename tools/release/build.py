"""The release build: the tools for this machine first (the checker, which lints the bundle's
template, and launcher-brand, which checks the brand and converts it for the Windows trees),
then two fresh CMake trees for 32-bit and 64-bit Windows, built with one SOURCE_DATE_EPOCH so
that the same commit gives the same bytes anywhere."""

import json
import os
import re
import shutil

from common import (EXIT_FAILED, EXIT_USAGE, ReleaseError, need_tool, note, run, tail)
from messages import text
from pe_file import MACHINE_AMD64, MACHINE_I386, MACHINE_NAMES, read_header

WINDOWS_PROGRAMS = ("launcher.exe", "launcher-check.exe", "launcher-brand.exe", "try-stand-in.exe",
                    "launcher-brand-studio.exe")


class Tree:
    def __init__(self, name, description_id, toolchain, targets, compiler):
        self.name = name
        self.description_id = description_id
        self.toolchain = toolchain
        self.targets = targets
        self.compiler = compiler


NATIVE = Tree("native", "tree-native", None, ("launcher-check", "launcher-brand"), None)
WINDOWS = (
    Tree("win32", "tree-win32", "toolchain-mingw-i686.cmake",
         ("launcher", "launcher-check", "launcher-brand", "try-stand-in", "launcher-brand-studio"),
         "i686-w64-mingw32-g++"),
    Tree("win64", "tree-win64", "toolchain-mingw-x86_64.cmake",
         ("launcher", "launcher-check", "try-stand-in"), "x86_64-w64-mingw32-g++"),
)
TREES = (NATIVE,) + WINDOWS


class SourceState:
    """Which commit a release is made from, and the time that stands for it."""

    def __init__(self, epoch, commit, dirty):
        self.epoch = epoch
        self.commit = commit
        self.dirty = dirty


def source_state(root):
    """SOURCE_DATE_EPOCH from the environment, else the time of the last commit."""
    git = shutil.which("git")
    commit, dirty, commit_time = None, False, None
    if git:
        status, output = run([git, "-C", root, "log", "-1", "--format=%H %ct"])
        if status == 0 and re.fullmatch(r"[0-9a-f]{40} [0-9]+", output.strip()):
            commit, commit_time = output.split()
            status, output = run([git, "-C", root, "status", "--porcelain"])
            dirty = status != 0 or bool(output.strip())
    value = os.environ.get("SOURCE_DATE_EPOCH")
    if value is not None:
        if not re.fullmatch(r"[0-9]+", value):
            raise ReleaseError(EXIT_USAGE, "bad-epoch", value=value)
        epoch = int(value)
    elif commit_time is not None:
        epoch = int(commit_time)
    else:
        raise ReleaseError(EXIT_USAGE, "no-epoch", root=root)
    return SourceState(epoch, commit, dirty)


def brand_tool(build_dir):
    """The native launcher-brand the release checks and converts the brand with."""
    return build_dir / NATIVE.name / "launcher-brand"


def checked_brand(build_dir):
    """Where the release converts and checks the brand before anything is built: what it ships."""
    return build_dir / "brand"


def check_converted_brand(build_dir, brand):
    """The brand each Windows build converted from the brand folder must be the one the release
    checked: the same digest (the same files, byte for byte) and the same brand.res. A brand
    folder changed while the launchers were built stops the release."""
    checked = checked_brand(build_dir)
    wanted = _converted(checked)
    for tree in WINDOWS:
        if _converted(build_dir / tree.name / "brand") != wanted:
            raise ReleaseError(EXIT_FAILED, "brand-changed", brand=brand, tree=tree.name,
                               path=checked)


def _converted(folder):
    """(digest, brand.res bytes) of a converted brand; None for either that cannot be read."""
    try:
        digest = json.loads((folder / "brand.json").read_text(encoding="utf-8")).get("digest")
    except (OSError, ValueError):
        digest = None
    try:
        res = (folder / "brand.res").read_bytes()
    except OSError:
        res = None
    return (digest or None, res)


def build(root, build_dir, brand, epoch, trees=TREES):
    """Configure and build `trees`: the Windows ones from scratch, so that nothing of an earlier
    build reaches a program the bundle ships; the native one (whose programs are not shipped)
    as an ordinary build, which makes a second release start sooner."""
    cmake = need_tool("cmake")
    for tree in trees:
        if tree.compiler:
            need_tool(tree.compiler)
    env = dict(os.environ, SOURCE_DATE_EPOCH=str(epoch))
    logs = build_dir / "logs"
    logs.mkdir(parents=True, exist_ok=True)
    jobs = str(os.cpu_count() or 2)
    for tree in trees:
        path = build_dir / tree.name
        log = logs / f"{tree.name}.log"
        note("building", tree=tree.name, what=text(tree.description_id), path=path)
        if tree.toolchain:
            shutil.rmtree(path, ignore_errors=True)
        configure = [cmake, "-S", root, "-B", path, "-DCMAKE_BUILD_TYPE=Release"]
        if tree.toolchain:
            configure.append(f"-DCMAKE_TOOLCHAIN_FILE={root / 'cmake' / tree.toolchain}")
            configure.append(f"-DLAUNCHER_BRAND_TOOL={brand_tool(build_dir)}")
            if brand:
                configure.append(f"-DLAUNCHER_BRAND_DIR={brand}")
        steps = [configure, [cmake, "--build", path, "-j", jobs, "--target", *tree.targets]]
        with open(log, "w", encoding="utf-8") as out:
            for number, step in enumerate(steps):
                status, output = run(step, env=env)
                out.write(output)
                if status != 0:
                    raise ReleaseError(EXIT_FAILED, "build-failed", tree=tree.name, log=log,
                                       tail=tail(output, 25))
                if number == 0 and brand and tree.toolchain and not _knows_brand(path):
                    raise ReleaseError(EXIT_FAILED, "brand-unsupported")


def _knows_brand(tree):
    """Whether the project declares LAUNCHER_BRAND_DIR. CMake only warns about a -D variable no
    CMake file uses, and keeps it in the cache without a type."""
    cache = (tree / "CMakeCache.txt").read_text(encoding="utf-8", errors="replace")
    match = re.search(r"^LAUNCHER_BRAND_DIR:([A-Z]+)=", cache, re.M)
    return bool(match) and match.group(1) != "UNINITIALIZED"


class Programs:
    """The built programs a release takes, and the launcher version they were built as."""

    def __init__(self, build_dir):
        self.launcher32 = build_dir / "win32" / "launcher.exe"
        self.launcher64 = build_dir / "win64" / "launcher.exe"
        self.checker32 = build_dir / "win32" / "launcher-check.exe"
        self.checker64 = build_dir / "win64" / "launcher-check.exe"
        self.brand_tool32 = build_dir / "win32" / "launcher-brand.exe"
        self.stand_in32 = build_dir / "win32" / "try-stand-in.exe"
        self.brand_studio32 = build_dir / "win32" / "launcher-brand-studio.exe"
        self.native_checker = build_dir / "native" / "launcher-check"
        for path in (self.launcher32, self.launcher64, self.checker32, self.checker64,
                     self.brand_tool32, self.stand_in32, self.brand_studio32, self.native_checker):
            if not path.is_file():
                raise ReleaseError(EXIT_USAGE, "not-built", path=path)
        for path, machine in ((self.launcher32, MACHINE_I386), (self.checker32, MACHINE_I386),
                              (self.brand_tool32, MACHINE_I386), (self.stand_in32, MACHINE_I386),
                              (self.brand_studio32, MACHINE_I386),
                              (self.launcher64, MACHINE_AMD64), (self.checker64, MACHINE_AMD64)):
            header = read_header(path)
            found = header.machine if header else None
            if found != machine:
                raise ReleaseError(EXIT_FAILED, "wrong-machine", path=path,
                                   expected=MACHINE_NAMES[machine],
                                   found=MACHINE_NAMES.get(found, hex(found or 0)))
        versions = {name: read_version(build_dir / name) for name in ("win32", "win64", "native")}
        if len(set(versions.values())) != 1:
            raise ReleaseError(EXIT_FAILED, "versions-differ", details=", ".join(
                f"{name} {version}" for name, version in versions.items()))
        self.version = versions["win32"]


def read_version(tree):
    """The launcher version a build tree was configured with (cmake/version.cmake wrote it)."""
    header = tree / "generated" / "launcher_version.h"
    try:
        match = re.search(r'#define LAUNCHER_VERSION\s+"([0-9.]+)"', header.read_text())
    except OSError:
        match = None
    if not match:
        raise ReleaseError(EXIT_FAILED, "version-unreadable", path=header)
    return match.group(1)

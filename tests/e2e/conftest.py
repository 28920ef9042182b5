"""Fixtures of the Wine end-to-end tests: one display and Wine prefix per run, a probe and a
distribution folder per test, and launcher-brand.exe of the build laid out as the release bundle
has it."""

import contextlib
import subprocess
import sys

import pytest

import helpers

sys.path.insert(0, str(helpers.ROOT / "tests" / "brand"))
import brand_wine  # noqa: E402  (the bundle's layout of launcher-brand.exe)


def _check_prerequisites():
    missing = [str(p) for p in (helpers.LAUNCHER_EXE, helpers.TOOLS_DIR / "probe.exe",
                                helpers.TOOLS_DIR / "standin.exe") if not p.is_file()]
    if missing:
        pytest.fail("not built: " + ", ".join(missing) +
                    " (run BUILD_TARGETS=win64 scripts/build.sh)", pytrace=False)
    locales = subprocess.run(["locale", "-a"], stdout=subprocess.PIPE, text=True).stdout
    if "ja_JP.utf8" not in locales.split():
        pytest.fail("the ja_JP.UTF-8 locale is not generated; the launcher's texts need code "
                    "page 932 (see locale-gen)", pytrace=False)


@contextlib.contextmanager
def japanese_wine_session(bits=64):
    """A Wine session of the given bitness, closed at the end, whose ANSI code page is checked:
    every byte comparison of these tests assumes code page 932."""
    session = helpers.WineSession(bits=bits)
    try:
        probe = helpers.Probe(session)
        try:
            acp = probe.acp()
        finally:
            probe.close()
        if acp != 932:
            pytest.fail(f"Wine gives GetACP() = {acp}, not 932: every byte comparison of these "
                        "tests assumes the Japanese code page (LANG=ja_JP.UTF-8)", pytrace=False)
        yield session
    finally:
        session.close()


@pytest.fixture(scope="session")
def wine_session():
    _check_prerequisites()
    with japanese_wine_session() as session:
        yield session


@pytest.fixture
def probe(wine_session):
    probe = helpers.Probe(wine_session)
    yield probe
    probe.close()


@pytest.fixture
def dist(wine_session, probe, tmp_path):
    """A distribution folder with the launcher and the stand-in as setup\\setup.exe."""
    distribution = helpers.Distribution(wine_session, tmp_path)
    yield distribution
    distribution.cleanup(probe)


@pytest.fixture
def make_dist(wine_session, probe, tmp_path):
    """Distribution folders under chosen names: make_dist('ソフト', 'ソフト.exe')."""
    made = []

    def make(folder_name, launcher_name="launcher.exe", base=None):
        distribution = helpers.Distribution(wine_session, base or tmp_path, folder_name,
                                            launcher_name)
        made.append(distribution)
        return distribution

    yield make
    for distribution in made:
        distribution.cleanup(probe)


@pytest.fixture
def registry_key(request):
    """A registry path under HKLM\\Software that no other test uses."""
    name = request.node.name.replace("[", "_").replace("]", "").replace("-", "_")
    return f"HKLM\\Software\\LauncherE2E\\{name}"


@pytest.fixture(scope="session")
def brand_tool(tmp_path_factory):
    """launcher-brand.exe of the build under test, in a folder of its own with the sample brand
    and the fonts beside it, as the release bundle has them; its Unix path."""
    exe = helpers.BUILD_DIR / "launcher-brand.exe"
    if not exe.is_file():
        pytest.fail(f"not built: {exe} (run BUILD_TARGETS=win64 scripts/build.sh)", pytrace=False)
    return brand_wine.lay_out_brand_tool(exe, tmp_path_factory.mktemp("brand-tool"))

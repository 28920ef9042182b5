"""The brand tests run in English unless a test asks for Japanese, whatever the locale of the
machine that runs them: the tool takes its language from LC_ALL, LC_MESSAGES and LANG.

The Windows programs run under Wine in one prefix per bitness for the whole run (the fixture
`wine`). With --windows-tool, only the command-line cases run (the tests marked `cli`), a second
time, against the 64-bit launcher-brand.exe under Wine, laid out as the release bundle has it:
    python3 -m pytest tests/brand --windows-tool
A case marked `native_only` is about what only the Linux program does, and says why."""

import shlex

import pytest

import brand_wine


def pytest_addoption(parser):
    parser.addoption("--windows-tool", action="store_true",
                     help="run the command-line cases against launcher-brand.exe under the "
                          "64-bit Wine instead of the native program")


def pytest_configure(config):
    config.addinivalue_line("markers", "cli: drives launcher-brand through its command line; "
                                       "runs against launcher-brand.exe with --windows-tool")
    config.addinivalue_line("markers", "native_only(why): a command-line case that holds for "
                                       "the Linux program only")


def pytest_collection_modifyitems(config, items):
    if not config.getoption("--windows-tool"):
        return
    chosen, left = [], []
    for item in items:
        (chosen if item.get_closest_marker("cli") else left).append(item)
        only = item.get_closest_marker("native_only")
        if only:
            item.add_marker(pytest.mark.skip(reason="on Linux only: " + only.args[0]))
    if left:
        config.hook.pytest_deselected(items=left)
        items[:] = chosen


@pytest.fixture(autouse=True, scope="session")
def english_locale():
    with pytest.MonkeyPatch.context() as patch:
        patch.setenv("LC_ALL", "C.UTF-8")
        patch.delenv("LC_MESSAGES", raising=False)
        patch.setenv("LANG", "C.UTF-8")
        yield


@pytest.fixture(scope="session")
def wine():
    """The run's Wine prefixes: wine.get(64), wine.get(32); wine.brand_tool(bits) lays out
    launcher-brand.exe as the bundle does."""
    prefixes = brand_wine.Prefixes()
    yield prefixes
    prefixes.close()


@pytest.fixture(autouse=True, scope="session")
def windows_tool(request, english_locale):
    """With --windows-tool: the brand tool the tests start (LAUNCHER_BRAND, see brand_fixture)
    is launcher-brand.exe under the 64-bit Wine, with its output in UTF-8 (the tests read the
    characters; code page 932, its default in a file or a pipe, loses those it lacks and is
    tested on its own in tests/e2e)."""
    if not request.config.getoption("--windows-tool"):
        yield None
        return
    prefixes = request.getfixturevalue("wine")
    prefix = prefixes.get(64)
    program = prefixes.brand_tool(64)
    settings = [f"{k}={v}" for k, v in prefix.env.items()
                if k.startswith("WINE") or k == "QEMU_CPU"]
    command = ["env", "-u", "DISPLAY", *settings, *prefix.command(program), "--encoding", "utf-8"]
    with pytest.MonkeyPatch.context() as patch:
        patch.setenv("LAUNCHER_BRAND", shlex.join(command))
        yield program

"""The checker's tests against the real launcher use the Wine bench of tests/e2e: its helpers
and its fixtures (one display and Wine prefix per run, a probe and a distribution folder per
test)."""

import importlib.util
import os
import sys
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
E2E_DIR = ROOT / "tests" / "e2e"
if str(E2E_DIR) not in sys.path:
    sys.path.insert(0, str(E2E_DIR))

_source = importlib.util.spec_from_file_location("e2e_bench_fixtures", E2E_DIR / "conftest.py")
_bench = importlib.util.module_from_spec(_source)
_source.loader.exec_module(_bench)

wine_session = _bench.wine_session
probe = _bench.probe
dist = _bench.dist
registry_key = _bench.registry_key

NATIVE_CHECKER = Path(os.environ.get("CHECKER", ROOT / "build" / "native" / "launcher-check"))


@pytest.fixture(scope="session")
def checker():
    """The native launcher-check."""
    if not NATIVE_CHECKER.is_file():
        pytest.fail(f"not built: {NATIVE_CHECKER} (run BUILD_TARGETS=native scripts/build.sh)",
                    pytrace=False)
    return NATIVE_CHECKER

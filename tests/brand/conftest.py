"""The brand tests run in English unless a test asks for Japanese, whatever the locale of the
machine that runs them: the tool takes its language from LC_ALL, LC_MESSAGES and LANG."""

import pytest


@pytest.fixture(autouse=True, scope="session")
def english_locale():
    with pytest.MonkeyPatch.context() as patch:
        patch.setenv("LC_ALL", "C.UTF-8")
        patch.delenv("LC_MESSAGES", raising=False)
        patch.setenv("LANG", "C.UTF-8")
        yield

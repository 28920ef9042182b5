"""The release tool's message catalogue: every message in English and in Japanese with the same
placeholders, every message the code names exists, and each use fills exactly the placeholders
of its text, so that a message can neither be missing nor end in a KeyError when it is finally
shown, in either language."""

import ast
import re

import pytest

import build
import messages
import release
from conftest import ROOT

SOURCES = sorted((ROOT / "tools" / "release").glob("*.py"))
# The functions that take a message id (first argument, or second for ReleaseError).
TAKES_ID = {"text": 0, "note": 0, "warn": 0, "ReleaseError": 1, "text_in": 1}
# The same in both languages: nothing in them to translate.
NEUTRAL = {"checksum-line", "prefix-note", "name-checker32", "name-brand-tool32", "name-brand-studio32"}
JAPANESE = re.compile(r"[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]")


def uses():
    found = []
    for source in SOURCES:
        tree = ast.parse(source.read_text(), str(source))
        for node in ast.walk(tree):
            if not isinstance(node, ast.Call):
                continue
            name = getattr(node.func, "id", None) or getattr(node.func, "attr", None)
            if name not in TAKES_ID or len(node.args) <= TAKES_ID[name]:
                continue
            argument = node.args[TAKES_ID[name]]
            if not isinstance(argument, ast.Constant):
                continue    # an id chosen from data; see test_ids_in_data
            keywords = {k.arg for k in node.keywords}
            found.append((f"{source.name}:{node.lineno}", argument.value, keywords))
    return found


USES = uses()


def test_the_code_uses_the_catalogue():
    assert len(USES) > 40


@pytest.mark.parametrize("where, message_id, keywords", USES, ids=[u[0] for u in USES])
def test_each_use_fills_its_placeholders(where, message_id, keywords):
    assert message_id in messages.MESSAGES, f"{where}: no message {message_id}"
    assert keywords == messages.placeholders(message_id), where


IDS_IN_DATA = ({tree.description_id for tree in build.TREES} |
               set(release.PROGRAM_NAMES.values()))


@pytest.mark.parametrize("message_id", sorted(messages.MESSAGES))
def test_every_message_in_both_languages_with_the_same_placeholders(message_id):
    english, japanese = messages.MESSAGES[message_id]
    assert english.strip() and japanese.strip()
    assert messages.placeholders(message_id, "en") == messages.placeholders(message_id, "ja")
    assert not JAPANESE.search(english), "English text with Japanese in it: the pair is swapped?"
    if message_id in NEUTRAL:
        assert japanese == english
    else:
        assert JAPANESE.search(japanese), "not translated"
    values = {name: "X" for name in messages.placeholders(message_id)}
    english.format(**values)
    japanese.format(**values)


def test_ids_in_data():
    for message_id in IDS_IN_DATA:
        assert messages.placeholders(message_id) == set(), message_id


def test_every_message_is_used():
    used = {message_id for _, message_id, _ in USES} | IDS_IN_DATA
    assert set(messages.MESSAGES) - used == set()

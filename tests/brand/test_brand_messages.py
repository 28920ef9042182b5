"""launcher-brand's one message catalogue (src/brand/messages/brand_catalogue.h): every message in English
and in Japanese with the same placeholders; every use in the code names a message that exists
and fills exactly its placeholders, so that neither language can show a raw {name}; and no
message is left unused."""

import re

import pytest

import catalogue
from brand_fixture import ROOT

SOURCES = sorted(p for p in (ROOT / "src" / "brand").rglob("*.cpp")
                 if p.name not in ("brand_messages.cpp",))
JAPANESE = re.compile(r"[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]")
# Messages that read the same in both languages.
NEUTRAL = set()
# Braces a message shows as they are: the one placeholder a brand's texts may hold.
LITERAL = {"MSG_BRAND_BAD_PLACEHOLDER": {"maker_name"}}
# The calls that take a message and its values: Say(ID, {...}), AddError(problems, ID,
# {...}), AddWarning(problems, ID, {...}), AddProblem(problems, error, ID, {...}).
CALL = re.compile(r"\b(Say|AddError|AddWarning|AddProblem)\(")


def names_in(template):
    return set(re.findall(r"\{([a-z_]+)\}", template))


def balanced(text, start):
    """The text from `start` (an opening parenthesis or brace) to its partner, strings skipped."""
    depth, i, quote = 0, start, None
    while i < len(text):
        c = text[i]
        if quote:
            if c == "\\":
                i += 1
            elif c == quote:
                quote = None
        elif c in "\"'":
            quote = c
        elif c in "({":
            depth += 1
        elif c in ")}":
            depth -= 1
            if depth == 0:
                return text[start:i + 1]
        i += 1
    return text[start:]


def uses():
    """(where, message id, value names given) of every call with a message written out."""
    found = []
    for source in SOURCES:
        text = source.read_text(encoding="utf-8")
        for m in CALL.finditer(text):
            call = balanced(text, m.end() - 1)
            ids = re.findall(r"\bMSG_[A-Z0-9_]+", call.split("{", 1)[0])
            if len(ids) != 1:
                continue  # chosen at run time (a variable), or another call's
            values = call[call.index(ids[0]) + len(ids[0]):]
            brace = values.find("{")
            given = set()
            if brace >= 0:
                args = balanced(values, brace)[1:-1]
                # Only the outermost pairs: {"name", value}.
                depth = 0
                for part in re.finditer(r"[{}]|\"(?:[^\"\\]|\\.)*\"", args):
                    token = part.group(0)
                    if token == "{":
                        depth += 1
                    elif token == "}":
                        depth -= 1
                    elif depth == 1 and args[part.start() - 1] == "{":
                        given.add(token.strip('"'))
            line = text.count("\n", 0, m.start()) + 1
            found.append((f"{source.name}:{line}", ids[0], given))
    return found


USES = uses()


@pytest.mark.parametrize("name", sorted(catalogue.MESSAGES))
def test_every_message_in_both_languages_with_the_same_placeholders(name):
    english, japanese = catalogue.MESSAGES[name]
    assert english.strip() and japanese.strip()
    assert names_in(english) == names_in(japanese)
    assert not JAPANESE.search(english), "English with Japanese in it: the pair is swapped?"
    assert JAPANESE.search(japanese) or name in NEUTRAL, "not translated"


def test_the_code_uses_the_catalogue():
    assert len(USES) > 100


@pytest.mark.parametrize("where, name, given", USES, ids=[u[0] for u in USES])
def test_each_use_fills_its_placeholders(where, name, given):
    assert name in catalogue.MESSAGES, f"{where}: no message {name}"
    wanted = names_in(catalogue.template(name)) - LITERAL.get(name, set())
    assert given == wanted, where


def test_every_message_is_used():
    used = set()
    for source in SOURCES:
        used |= set(re.findall(r"\bMSG_[A-Z0-9_]+", source.read_text(encoding="utf-8")))
    assert sorted(set(catalogue.MESSAGES) - used) == []

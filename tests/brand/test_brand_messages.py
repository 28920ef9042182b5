"""The brand tools' one message catalogue (launcher-brand and brand-apply.exe): every message in
English and in Japanese with the same placeholders; every use in the code names a message that
exists and fills exactly its placeholders, so that neither language can end in a KeyError or
show a raw {name}; and no message is left unused."""

import ast
import re
import sys

import pytest

from brand_fixture import ROOT

sys.path.insert(0, str(ROOT / "tools" / "brand"))
from brandkit import messages  # noqa: E402
from bilingual import placeholders  # noqa: E402

PYTHON_SOURCES = sorted((ROOT / "tools" / "brand" / "brandkit").glob("*.py"))
PYTHON_SOURCES = [p for p in PYTHON_SOURCES if p.name != "messages.py"]
CPP_SOURCES = sorted((ROOT / "src" / "brand").glob("*_win.cpp"))
# The functions that take a message id, and where: messages.text and the problems' error and
# warning take it first, text_in second.
TAKES_ID = {"text": 0, "error": 0, "warning": 0, "text_in": 1}
# Messages chosen by a name made at run time: their families.
CHOSEN_AT_RUN_TIME = [r"cli\.usage_\w+", r"cli\.help_\w+", r"level\.\w+", r"report\.origin_\w+",
                      r"fit\.\w+", r"voice\.voice0[12]_long", r"sample\.[\w-]+",
                      r"summary\.failed\w*", r"summary\.checked\w*"]
JAPANESE = re.compile(r"[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]")


def python_uses():
    found = []
    for source in PYTHON_SOURCES:
        tree = ast.parse(source.read_text(encoding="utf-8"), str(source))
        for node in ast.walk(tree):
            if not isinstance(node, ast.Call):
                continue
            name = getattr(node.func, "id", None) or getattr(node.func, "attr", None)
            if name not in TAKES_ID or len(node.args) <= TAKES_ID[name]:
                continue
            argument = node.args[TAKES_ID[name]]
            if not isinstance(argument, ast.Constant) or not isinstance(argument.value, str):
                continue  # chosen at run time; see CHOSEN_AT_RUN_TIME
            if any(k.arg is None for k in node.keywords):
                continue  # values passed on as a whole (Problems.lines)
            found.append((f"{source.name}:{node.lineno}", argument.value,
                          {k.arg for k in node.keywords}))
    return found


def cpp_uses():
    """(where, message ids, value names, count given) of every MessageValue array and the call
    that follows it in brand-apply.exe. A message chosen at run time (no MSG_ in the call) is
    taken as any of those its function names."""
    found = []
    for source in CPP_SOURCES:
        text = source.read_text(encoding="utf-8")
        for match in re.finditer(r"MessageValue v\[\] = \{(.*?)\};(.*?);", text, re.S):
            names = re.findall(r'\{"(\w+)",', match.group(1))
            ids = [i for i in re.findall(r"\bMSG_\w+", match.group(2)) if not i.startswith("MSG_LEVEL_")]
            count = re.search(r"\bv, (\d+)\b", match.group(2))
            line = text[:match.start()].count("\n") + 1
            if not ids:
                function = text.rfind("\nstatic ", 0, match.start())
                ids = sorted(set(re.findall(r"\bMSG_\w+", text[function:match.start()])))
                # Each of them fills some of the values given.
                found.append((f"{source.name}:{line}", ids, names, int(count.group(1)), "some"))
                continue
            found.append((f"{source.name}:{line}", ids, names, int(count.group(1)) if count else None,
                          "all"))
    return found


PYTHON_USES = python_uses()
CPP_USES = cpp_uses()
HEADER_NAMES = {"MSG_" + key.replace(".", "_").upper(): key for key in messages.MESSAGES
                if key.startswith(("apply.", "level."))}


@pytest.mark.parametrize("message_id", sorted(messages.MESSAGES))
def test_every_message_in_both_languages_with_the_same_placeholders(message_id):
    english, japanese = messages.MESSAGES[message_id]
    assert english.strip() and japanese.strip()
    assert placeholders(english) == placeholders(japanese)
    assert not JAPANESE.search(english), "English text with Japanese in it: the pair is swapped?"
    assert JAPANESE.search(japanese), "not translated"
    # Both fill without an error, literal braces and all.
    values = {name: "X" for name in placeholders(english)}
    english.format(**values)
    japanese.format(**values)


@pytest.mark.parametrize("where, message_id, keywords", PYTHON_USES, ids=[u[0] for u in PYTHON_USES])
def test_each_use_in_launcher_brand_fills_its_placeholders(where, message_id, keywords):
    assert message_id in messages.MESSAGES, f"{where}: no message {message_id}"
    assert keywords == placeholders(messages.template(message_id, "en")), where


@pytest.mark.parametrize("where, ids, names, count, fills", CPP_USES, ids=[u[0] for u in CPP_USES])
def test_each_use_in_brand_apply_fills_its_placeholders(where, ids, names, count, fills):
    assert ids, where
    assert count == len(names), f"{where}: {count} values said, {len(names)} given"
    for name in ids:
        assert name in HEADER_NAMES, f"{where}: no message {name}"
        wanted = placeholders(messages.template(HEADER_NAMES[name], "en"))
        if fills == "all":
            assert set(names) == wanted, (where, name)
        else:
            assert wanted <= set(names), (where, name)


def test_the_code_uses_the_catalogue():
    assert len(PYTHON_USES) > 60 and len(CPP_USES) > 10


def test_every_message_is_used():
    python = "\n".join(p.read_text(encoding="utf-8") for p in PYTHON_SOURCES)
    cpp = "\n".join(p.read_text(encoding="utf-8") for p in sorted((ROOT / "src" / "brand").glob("*.cpp")))
    unused = []
    for message_id in messages.MESSAGES:
        header_name = "MSG_" + message_id.replace(".", "_").upper()
        if (f'"{message_id}"' in python or f"'{message_id}'" in python or re.search(rf"\b{header_name}\b", cpp) or
                any(re.fullmatch(family, message_id) for family in CHOSEN_AT_RUN_TIME)):
            continue
        unused.append(message_id)
    assert unused == []

"""The brand tool's message catalogue (src/brand/messages/brand_catalogue.h) read for the tests: every
message by id, in English and in Japanese, as the tool fills it. An id is written either as in
the source (MSG_PICTURE_SIZE) or by its dotted name (picture.size)."""

import re
import string
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SOURCE = ROOT / "src" / "brand" / "messages" / "brand_catalogue.h"

_ENTRY = re.compile(r"^MESSAGE\((MSG_[A-Z0-9_]+),\s*((?:\"(?:[^\"\\]|\\.)*\"\s*)+),\s*"
                    r"((?:\"(?:[^\"\\]|\\.)*\"\s*)+)\)", re.M | re.S)
_LITERAL = re.compile(r"\"((?:[^\"\\]|\\.)*)\"")


def _c_string(literals):
    """The text of adjacent C string literals, escapes read as the compiler reads them."""
    text = "".join(_LITERAL.findall(literals))
    return text.encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def _read():
    entries = {}
    for name, english, japanese in _ENTRY.findall(SOURCE.read_text(encoding="utf-8")):
        entries[name] = (_c_string(english), _c_string(japanese))
    return entries


MESSAGES = _read()


def name_of(message_id):
    if message_id.startswith("MSG_"):
        return message_id
    return "MSG_" + message_id.replace(".", "_").replace("-", "_").upper()


def template(message_id, language="en"):
    english, japanese = MESSAGES[name_of(message_id)]
    return japanese if language == "ja" else english


def placeholders(text):
    return {field for _, field, _, _ in string.Formatter().parse(text.replace("{{", "").replace("}}", ""))
            if field is not None}


def text_in(language, message_id, **values):
    """The message filled as the tool fills it: each {name} given a value replaced, any other
    left as written."""
    return re.sub(r"\{([^{}]*)\}", lambda m: str(values.get(m.group(1), m.group(0))),
                  template(message_id, language))


def fixed_part(message_id, language="en"):
    """The longest part of a message without a placeholder: what every use of it shows."""
    parts = re.split(r"\{[^{}]*\}", template(message_id, language))
    return max(parts, key=len)

#!/usr/bin/python3
"""Writes the C header of brand-apply.exe's messages from the one message catalogue
(brandkit/messages.py): every "apply.*" and "level.*" message, English and Japanese, as the
enumerator MSG_<ID> and its row of BRAND_MESSAGES.

    catalogue_header.py OUT.h

The header is ASCII whatever the compiler takes its source as: every other byte of the UTF-8
text is written as an octal escape."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from brandkit.messages import MESSAGES  # noqa: E402


def c_string(text):
    out = []
    for byte in text.encode("utf-8"):
        ch = chr(byte)
        if ch in '\\"?':  # "?" too: "??" could start a trigraph
            out.append("\\" + ch)
        elif ch == "\n":
            out.append("\\n")
        elif " " <= ch <= "~":
            out.append(ch)
        else:
            out.append("\\%03o" % byte)  # three digits: never runs into the next character
    return '"' + "".join(out) + '"'


def main():
    ids = [key for key in MESSAGES if key.startswith(("apply.", "level."))]
    names = ["MSG_" + key.replace(".", "_").upper() for key in ids]
    lines = ["// brand-apply.exe's messages in English and Japanese (UTF-8), made from",
             "// tools/brand/brandkit/messages.py by catalogue_header.py at build time. Do not edit.",
             "#pragma once", "", "enum BrandMessage {"]
    lines += [f"    {name}," for name in names]
    lines += ["    BRAND_MESSAGE_COUNT", "};", "",
              "// [message][language]: English, then Japanese.",
              "static const char* const BRAND_MESSAGES[BRAND_MESSAGE_COUNT][2] = {"]
    for key, name in zip(ids, names):
        english, japanese = MESSAGES[key]
        lines.append(f"    /* {name} */ {{{c_string(english)},")
        lines.append(f"        {c_string(japanese)}}},")
    lines += ["};", ""]
    data = "\n".join(lines)
    out = sys.argv[1]
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="ascii") as f:
        f.write(data)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()

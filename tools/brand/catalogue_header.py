#!/usr/bin/python3
"""Writes the C header of brand-apply.exe's messages from the one message catalogue
(brandkit/messages.py): every "apply.*" and "level.*" message as MSG_<ID> "text".

    catalogue_header.py OUT.h"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from brandkit.messages import MESSAGES  # noqa: E402


def c_string(text):
    out = []
    for ch in text:
        if ch in '\\"':
            out.append("\\" + ch)
        elif ch == "\n":
            out.append("\\n")
        elif " " <= ch <= "~":
            out.append(ch)
        else:
            raise SystemExit(f"catalogue_header: {ch!r} cannot go into the ASCII header")
    return '"' + "".join(out) + '"'


def main():
    lines = ["// brand-apply.exe's messages, made from tools/brand/brandkit/messages.py by",
             "// catalogue_header.py at build time. Do not edit.", "#pragma once", ""]
    for key, text in MESSAGES.items():
        if key.startswith(("apply.", "level.")):
            name = "MSG_" + key.replace(".", "_").upper()
            lines.append(f"#define {name} {c_string(text)}")
    data = "\n".join(lines) + "\n"
    out = sys.argv[1]
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="ascii") as f:
        f.write(data)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()

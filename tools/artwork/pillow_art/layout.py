"""The launcher's own numbers, read from its headers so that the tool and the program cannot
disagree: where the buttons and the dot strip sit, the picture size, and the widths of the
buffers the launcher reads its default caption and message line into."""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
SRC = os.path.join(REPO, "src")

_ENUMERATOR = re.compile(r"^\s*([A-Z][A-Z0-9_]*)\s*=\s*(\d+)\s*,?", re.M)


def _enumerators(relative):
    path = os.path.join(SRC, relative)
    with open(path, encoding="utf-8") as f:
        return {name: int(value) for name, value in _ENUMERATOR.findall(f.read())}


def _load():
    values = {}
    for header in ("artwork/layout.h", "config/settings.h", "handoff/product_check.h"):
        values.update(_enumerators(header))
    return values


_V = _load()

SCREEN_W = _V["SCREEN_WIDTH"]
SCREEN_H = _V["SCREEN_HEIGHT"]
# Button name -> (left, top) of its picture in the window.
BUTTON_ORIGIN = {
    "btn_cancel": (_V["CANCEL_LEFT"], _V["CANCEL_TOP"]),
    "btn_start_now": (_V["START_NOW_LEFT"], _V["START_NOW_TOP"]),
    "btn_custom": (_V["CUSTOM_LEFT"], _V["CUSTOM_TOP"]),
}
STRIP_POS = (_V["DOTS_LEFT"], _V["DOTS_TOP"])
STRIP_W, STRIP_H = _V["DOTS_WIDTH"], _V["DOTS_HEIGHT"]
STRIP_RECT = (STRIP_POS[0], STRIP_POS[1], STRIP_POS[0] + STRIP_W, STRIP_POS[1] + STRIP_H)
# The launcher keeps at most width - 1 bytes of these texts (code page 932).
CAPTION_MAX_BYTES = _V["TITLE_WIDTH"] - 1
MESSAGE_LINE_MAX_BYTES = _V["RULE_VALUE_WIDTH"] - 1

# The countdown: VOICE01 starts with the logo at 20, VOICE02 with the notice at 16, and the
# hand-off at 0 silences whatever plays; one tick a second.
VOICE01_SECONDS = 20 - 16
VOICE02_SECONDS = 16 - 0
VOICE_RATE = 44100

"""The brand studio reached from the keyboard: every label of its controls (a message of the
catalogue with an & in it) names one letter, in each language, and no two controls name the
same one, so that Alt and that letter reach each of them. Play and Stop are one button, and so
is a clip's button with or without its clip."""

import re

import pytest

import catalogue

# Texts of one control: the button reads Play or Stop; a clip's button says whether it has one.
ONE_CONTROL = [{"MSG_STUDIO_PLAY", "MSG_STUDIO_STOP"}, {"MSG_STUDIO_VOICE", "MSG_STUDIO_NO_VOICE"}]


def labels(language):
    """(message, text) of every control label, a voice's filled for each of the two clips."""
    found = []
    for name in sorted(catalogue.MESSAGES):
        if not name.startswith("MSG_STUDIO_"):
            continue
        text = catalogue.template(name, language)
        if "&" not in text:
            continue
        if "{number}" in text:
            found += [(name, catalogue.text_in(language, name, number=n)) for n in (1, 2)]
        else:
            found.append((name, text))
    return found


@pytest.mark.parametrize("language", ["ja", "en"])
def test_each_control_has_a_letter_of_its_own(language):
    letters = {}
    for name, text in labels(language):
        marks = re.findall(r"&(.)", text)
        assert len(marks) == 1, (name, text)
        letter = marks[0].lower()
        same_control = any(name in group and letters.get(letter, name) in group for group in ONE_CONTROL)
        assert letter not in letters or same_control, f"{name} and {letters[letter]} both take Alt+{letter}"
        letters.setdefault(letter, name)
    assert len(letters) >= 14

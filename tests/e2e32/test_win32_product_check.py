"""The 32-bit launcher's installed-product check under the 32-bit Wine. It opens its keys with
KEY_READ alone, so Windows' redirection gives it the 32-bit view of HKEY_LOCAL_MACHINE\\Software:
a key or value only in the 64-bit view is not seen."""

import pytest

from helpers import cp932
from win32_support import EXIT_TIMEOUT, start_to_message_box

GUIDE_LINE = "ご不明な点は「スタートガイド」をご覧ください。"


def ini_key(registry_key):
    """The KEY value of a rule: the path below HKEY_LOCAL_MACHINE."""
    return registry_key.split("\\", 1)[1]


def ends_without_window(run, probe, dist):
    probe.press_ok()
    assert run.wait(EXIT_TIMEOUT) == 0
    report = probe.watch_report()
    assert report["seen"] and not report["visible_ever"]
    assert dist.log.records() == []


def test_key_only_in_the_32_bit_view_matches_and_one_only_in_the_64_bit_view_is_not_seen(
        wine_session, dist, probe, registry_key):
    only_64 = registry_key + "\\Only64"
    only_32 = registry_key + "\\Only32"
    wine_session.reg_add(only_64, view=64)
    wine_session.reg_add(only_32, view=32)
    assert not wine_session.reg_exists(only_64, view=32)
    assert not wine_session.reg_exists(only_32, view=64)
    # Had the first rule's key been seen, its message would decide. The second rule's message
    # holds ソ (0x83 0x5C): only the real backslash after it breaks the line.
    dist.write_ini(f"[APP1]\nKEY={ini_key(only_64)}\nACTION=MSG\nPARAM=seen in the 64-bit view\n"
                   f"[APP2]\nKEY={ini_key(only_32)}\nACTION=MSG\n"
                   "PARAM=ソフト\\を閉じてください\n")
    run, box = start_to_message_box(dist, probe)
    assert box.text == cp932("ソフト\nを閉じてください")
    assert box.icons == 1 and box.buttons == 1
    assert box.owner_class == "INSTALLER4_WIN32" and not box.owner_visible
    ends_without_window(run, probe, dist)


@pytest.mark.parametrize("values, ini, text", [
    # The same key in both views with different data: the 32-bit view's decides.
    pytest.param([(32, "Version", "REG_SZ", "1.0"), (64, "Version", "REG_SZ", "2.0")],
                 "[APP1]\nKEY={key}\nNAME=Version\nVALUE=2.0\nACTION=MSG\nPARAM=one\n"
                 "[APP2]\nKEY={key}\nNAME=Version\nVALUE=1.0\nACTION=MSG\nPARAM=two\n",
                 b"two", id="value-of-the-32-bit-view"),
    # A number is compared as the bytes it is stored in, which are not its decimal text.
    pytest.param([(32, "Version", "REG_DWORD", "1")],
                 "[APP1]\nKEY={key}\nNAME=Version\nVALUE=1\nACTION=MSG\nPARAM=one\n"
                 "[APP2]\nKEY={key}\nACTION=MSG\nPARAM=two\n",
                 b"two", id="value-is-a-number"),
    pytest.param([(32, "DisplayName", "REG_SZ", "製品 X"),
                  (64, "DisplayName", "REG_SZ", "Other")],
                 "[APP1]\nKEY={key}\nACTION=\n[SWITCH]\nMSGBOX=1\n",
                 cp932(f"すでに\n製品 X\nがインストールされています。\n{GUIDE_LINE}"),
                 id="installed-product-name-of-the-32-bit-view"),
])
def test_values_are_read_from_the_32_bit_view(wine_session, dist, probe, registry_key, values,
                                              ini, text):
    for view, name, kind, data in values:
        wine_session.reg_add(registry_key, name, data, view=view, kind=kind)
    dist.write_ini(ini.format(key=ini_key(registry_key)))
    run, box = start_to_message_box(dist, probe)
    assert box.text == text
    ends_without_window(run, probe, dist)

"""The real launcher against hostile input under Wine: installer.ini files that are broken, in
another encoding, too big, not a file or locked; control characters in a value; a rule list
thousands long; registry data of every type and of sizes around its buffer; program folders at
the limits of the paths built from them. Whatever it meets, the launcher shows its window with
the values it could read (defaults for the rest), shows a message, hands off or closes, and
every run ends by itself with exit code 0."""

import contextlib

import pytest

from helpers import cp932, ini_bytes, win_path
from hostile_support import (DEFAULT_CAPTION, DEFAULT_CLIENT, garbage, locked, nested_name,
                             run_out_countdown, windows_folder_length)
from path_forms_support import ansi_name, short_form

GUIDE_LINE = "ご不明な点は「スタートガイド」をご覧ください。"
INSTALLED_TAIL = "がインストールされています。"
ALREADY = "すでに"


def ini_key(registry_key):
    """The KEY value of a rule: the path below HKEY_LOCAL_MACHINE."""
    return registry_key.split("\\", 1)[1]


def hand_off_or_close(dist, probe, run):
    """Run the countdown out and give the installer's command line, or None when the launcher
    closed without starting it. setup.exe must be held (dist.hold) so that a started one is
    still running when we look."""
    run_out_countdown(probe)
    assert run.wait() == 0
    if probe.processes("setup.exe"):
        [start] = dist.log.wait_start("setup")
        return start.command_line
    assert dist.log.starts("setup") == []
    return None


# installer.ini files that are not what their writer meant. Each case lays out the folder's
# installer.ini (it may hold a lock through `stack`) and may give a step to take once the
# window is up.

LONG_LINE = (b"0123456789" * 104858)[:1 << 20]
JAPANESE_INI = "[WINDOW]\r\nTITLE=日本語タイトル\r\n[LINK]\r\nINSTALL=/enc ソフト\r\n"


def write_raw(data):
    def prepare(dist, session, stack):
        dist.write_ini(raw=data)
    return prepare


def folder_named_installer_ini(dist, session, stack):
    (dist.folder / "installer.ini").mkdir()
    (dist.folder / "installer.ini" / "installer.ini").write_bytes(
        ini_bytes("[WINDOW]\nTITLE=Inside\n"))


def locked_for_the_whole_run(dist, session, stack):
    dist.write_ini("[WINDOW]\nTITLE=Locked\nWIDTH=640\n[LINK]\nINSTALL=/locked\n")
    stack.enter_context(locked(session, dist.folder / "installer.ini"))


def locked_at_start_only(dist, session, stack):
    # The file is read again at the hand-off, not remembered from the start.
    locked_for_the_whole_run(dist, session, stack)
    return stack.close


@pytest.mark.parametrize("prepare, caption, client, command_line", [
    pytest.param(write_raw(b""), DEFAULT_CAPTION, DEFAULT_CLIENT, b"setup.exe", id="empty"),
    pytest.param(write_raw(garbage(4096, seed=9)), DEFAULT_CAPTION, DEFAULT_CLIENT, b"setup.exe",
                 id="binary-garbage"),
    # Lines after the garbage still count: a NUL or a broken double-byte character does not
    # end the file.
    pytest.param(write_raw(garbage(4096, seed=9) + ini_bytes(
        "\n[WINDOW]\nTITLE=After garbage\n[LINK]\nINSTALL=/after\n")),
        b"After garbage", DEFAULT_CLIENT, b"setup.exe /after", id="garbage-then-sections"),
    pytest.param(write_raw(b"[WINDOW]\r\nTITLE=" + LONG_LINE + ini_bytes(
        "\nWIDTH=640\n[LINK]\nINSTALL=/after-long-line\n")),
        LONG_LINE[:99], (640, 300), b"setup.exe /after-long-line", id="1-mb-line"),
    pytest.param(write_raw(LONG_LINE), DEFAULT_CAPTION, DEFAULT_CLIENT, b"setup.exe",
                 id="1-mb-file-of-one-line"),
    # The system's reader converts a file with a byte-order mark into the ANSI code page.
    pytest.param(write_raw(b"\xef\xbb\xbf" + JAPANESE_INI.encode("utf-8")), cp932("日本語タイトル"),
                 DEFAULT_CLIENT, b"setup.exe " + cp932("/enc ソフト"), id="utf-8-with-bom"),
    pytest.param(write_raw(("\ufeff" + JAPANESE_INI).encode("utf-16-le")), cp932("日本語タイトル"),
                 DEFAULT_CLIENT, b"setup.exe " + cp932("/enc ソフト"), id="utf-16-le-with-bom"),
    pytest.param(folder_named_installer_ini, DEFAULT_CAPTION, DEFAULT_CLIENT, b"setup.exe",
                 id="folder-named-installer-ini"),
    pytest.param(locked_for_the_whole_run, DEFAULT_CAPTION, DEFAULT_CLIENT, b"setup.exe",
                 id="locked"),
    pytest.param(locked_at_start_only, DEFAULT_CAPTION, DEFAULT_CLIENT, b"setup.exe /locked",
                 id="locked-at-start-only"),
    # A NUL ends the value; the lines after it are read as usual.
    pytest.param(write_raw(b"[WINDOW]\r\nTITLE=Nul\0hidden\r\nWIDTH=640\r\n"), b"Nul", (640, 300),
                 b"setup.exe", id="nul-inside-a-value"),
    # The system's reader converts whole characters only: a cut that would fall inside a
    # double-byte character keeps one byte less, and no half character reaches the caption
    # or the installer (the launcher's buffers start out cleared).
    pytest.param(write_raw(ini_bytes("[WINDOW]\nTITLE=XX" + "日本" * 40 + "\n"
                                     "[LINK]\nINSTALL=/x" + "日" * 200 + "\n")),
                 cp932("XX" + "日本" * 24), DEFAULT_CLIENT, b"setup.exe " + cp932("/x" + "日" * 126),
                 id="values-cut-inside-a-character"),
    # No use for a window of no size: the defaults stand in.
    pytest.param(write_raw(ini_bytes("[WINDOW]\nWIDTH=-640\nHEIGHT=0\nTITLE=Sizes\n")), b"Sizes",
                 DEFAULT_CLIENT, b"setup.exe", id="negative-and-zero-size"),
])
def test_damaged_ini(wine_session, dist, probe, prepare, caption, client, command_line):
    with contextlib.ExitStack() as stack:
        after_window = prepare(dist, wine_session, stack)
        dist.hold("setup")
        run = dist.start()
        window = probe.find_window()
        assert (window.caption, window.client_size) == (caption, client)
        if after_window is not None:
            after_window()
        assert hand_off_or_close(dist, probe, run) == command_line


def test_link_value_with_control_characters_reaches_the_installer_as_read(dist, probe):
    # Blanks around the value are trimmed; every other byte, control characters included,
    # reaches the installer unchanged. (A value cannot hold CR or LF: they end its line.)
    value = "/tab\there\x01one\x7fdel\x01"
    dist.write_ini(f"[LINK]\nINSTALL=\t {value}\t \n")
    dist.hold("setup")
    run = dist.start()
    probe.find_window()
    assert hand_off_or_close(dist, probe, run) == b"setup.exe " + value.encode("ascii")


RULE_COUNT = 3000


@pytest.mark.parametrize("last_rule_matches", [False, True])
def test_thousands_of_rules_are_walked_to_the_end(wine_session, dist, probe, registry_key,
                                                  last_rule_matches):
    # Rules 1 to 2999 name keys that do not exist. The last one either does not exist either
    # (the walk ends at the missing APP3001 and the window appears) or exists and says so.
    if last_rule_matches:
        wine_session.reg_add(registry_key, view=32)
    rules = [f"[APP{n}]\nKEY={ini_key(registry_key)}\\Absent{n}\n" for n in range(1, RULE_COUNT)]
    last_key = ini_key(registry_key) if last_rule_matches else f"{ini_key(registry_key)}\\Absent"
    rules.append(f"[APP{RULE_COUNT}]\nKEY={last_key}\nACTION=MSG\nPARAM=rule {RULE_COUNT}\n")
    dist.write_ini("[WINDOW]\nTITLE=Many rules\n" + "".join(rules))
    if last_rule_matches:
        probe.watch_start()
    run = dist.start()
    if last_rule_matches:
        box = probe.message_box(timeout=120)
        assert box.text == f"rule {RULE_COUNT}".encode()
        probe.press_ok()
        assert run.wait() == 0
        assert not probe.watch_report()["visible_ever"]
    else:
        window = probe.find_window(timeout=120)
        assert window.caption == b"Many rules"
        probe.close_window()
        assert run.wait() == 0


# Registry data compared with VALUE: as text that ends at its first NUL, whatever the type,
# and only when the data fits the 260-byte buffer (with a NUL inside it or room for one).
FILL = "x"


def multi_sz_of_size(size):
    """REG_MULTI_SZ "1.0", then a second string, `size` bytes with the closing NULs."""
    return "1.0\\0" + FILL * (size - len("1.0") - 3)


def binary_of_size(size, text=b"1.0\0"):
    return (text + FILL.encode() * (size - len(text))).hex()


@pytest.mark.parametrize("kind, data, value, matches", [
    pytest.param("REG_SZ", "1.0", "1.0", True, id="sz"),
    # Read as stored: a variable stays unexpanded.
    pytest.param("REG_EXPAND_SZ", "%SystemRoot%\\x", "%SystemRoot%\\x", True, id="expand-sz"),
    pytest.param("REG_MULTI_SZ", "1.0\\0second", "1.0", True, id="multi-sz-first-string"),
    pytest.param("REG_MULTI_SZ", "1.0\\0second", "1.0second", False, id="multi-sz-not-joined"),
    # Numbers are compared as the bytes they are stored in: 0x00302E31 is "1.0" and a NUL.
    pytest.param("REG_DWORD", "0x00302E31", "1.0", True, id="dword-whose-bytes-spell-it"),
    pytest.param("REG_DWORD", "1", "1", False, id="dword-one"),
    pytest.param("REG_QWORD", "0x302E31", "1.0", True, id="qword-whose-bytes-spell-it"),
    pytest.param("REG_BINARY", "312e3000", "1.0", True, id="binary-with-nul"),
    # Data without a NUL still ends at the buffer's room for one.
    pytest.param("REG_BINARY", "312e30", "1.0", True, id="binary-without-nul"),
    pytest.param("REG_BINARY", "312e3031", "1.0", False, id="binary-longer"),
    # reg.exe stores REG_NONE text as UTF-16: its bytes read as the text "1".
    pytest.param("REG_NONE", "1.0", "1.0", False, id="none-utf16-not-text"),
    pytest.param("REG_NONE", "1.0", "1", True, id="none-utf16-first-byte"),
    # Around the buffer: 259 and 260 bytes fit, 261 do not and count as empty.
    pytest.param("REG_MULTI_SZ", multi_sz_of_size(259), "1.0", True, id="multi-sz-259-bytes"),
    pytest.param("REG_MULTI_SZ", multi_sz_of_size(260), "1.0", True, id="multi-sz-260-bytes"),
    pytest.param("REG_MULTI_SZ", multi_sz_of_size(261), "1.0", False, id="multi-sz-261-bytes"),
    pytest.param("REG_BINARY", binary_of_size(259), "1.0", True, id="binary-259-bytes"),
    pytest.param("REG_BINARY", binary_of_size(260), "1.0", True, id="binary-260-bytes"),
    pytest.param("REG_BINARY", binary_of_size(261), "1.0", False, id="binary-261-bytes"),
    # A full buffer without a NUL is not a text.
    pytest.param("REG_BINARY", binary_of_size(260, b""), FILL * 255, False,
                 id="binary-260-bytes-without-nul"),
    # Texts of 259, 260 and 261 bytes with their NUL. VALUE keeps at most 255 bytes, and the
    # whole text is compared, not its beginning: none of them matches.
    pytest.param("REG_SZ", FILL * 258, FILL * 258, False, id="sz-259-bytes"),
    pytest.param("REG_SZ", FILL * 259, FILL * 259, False, id="sz-260-bytes"),
    pytest.param("REG_SZ", FILL * 260, FILL * 260, False, id="sz-261-bytes"),
])
def test_registry_value_of_every_type_and_size(wine_session, dist, probe, registry_key, kind,
                                               data, value, matches):
    # APP1 tests the value; APP2, the same key without a value test, catches every miss.
    wine_session.reg_add(registry_key, "Version", data, view=32, kind=kind)
    dist.write_ini(f"[APP1]\nKEY={ini_key(registry_key)}\nNAME=Version\nVALUE={value}\n"
                   "ACTION=MSG\nPARAM=match\n"
                   f"[APP2]\nKEY={ini_key(registry_key)}\nACTION=MSG\nPARAM=no match\n")
    run = dist.start()
    box = probe.message_box()
    assert box.text == (b"match" if matches else b"no match")
    probe.press_ok()
    assert run.wait() == 0


def installed_message(name):
    return cp932(ALREADY) + b"\n" + name + b"\n" + cp932(INSTALLED_TAIL + "\n" + GUIDE_LINE)


# Everything but the name: すでに, the tail and the guide line with their three line feeds.
FIXED_BYTES = len(installed_message(b""))
NAME_ROOM = 999 - FIXED_BYTES


@pytest.mark.parametrize("display_name, shown_name", [
    pytest.param("Product X", b"Product X", id="short"),
    # Fits the 1024-byte buffer but not the message: the name is shortened at a character
    # boundary (ソ is 0x83 0x5C; a cut between them would leave half a character).
    pytest.param("X" + "ソ" * 494, cp932("X" + "ソ" * ((NAME_ROOM - 1) // 2)),
                 id="989-bytes-double-byte"),
    pytest.param("N" * 1023, b"N" * NAME_ROOM, id="1023-bytes"),
    # 1025 bytes with the NUL do not fit the buffer: no name at all.
    pytest.param("N" * 1024, b"", id="1024-bytes"),
    pytest.param("N" * 1100, b"", id="1100-bytes"),
])
def test_long_display_name_keeps_the_message_whole(wine_session, dist, probe, registry_key,
                                                   display_name, shown_name):
    wine_session.reg_add(registry_key, "DisplayName", display_name, view=32)
    dist.write_ini(f"[APP1]\nKEY={ini_key(registry_key)}\n[SWITCH]\nMSGBOX=1\n")
    run = dist.start()
    box = probe.message_box()
    assert box.text == installed_message(shown_name)
    assert len(box.text) <= 999
    probe.press_ok()
    assert run.wait() == 0


# Program folders near the limits of the paths built from them: installer.ini, first form
# (folder + "\installer.ini", 255 bytes: folder up to 241), and the installer
# (folder + "\setup\setup.exe", 255 bytes: folder up to 239); the own path itself must fit 255
# bytes, or the system cuts it. Past these limits the launcher works from the folder's short
# form (8.3 names, which Wine makes up for long names), so installer.ini is read and the
# installer started; a path the system cut is never used.
FOLDER_INI = "[WINDOW]\nTITLE=Long folder\n[LINK]\nINSTALL=/long-folder\n"
DECOY_INI = "[WINDOW]\nTITLE=Decoy\n[LINK]\nINSTALL=/decoy\n"
WINE_MAX_PATH = 260
WINE_LONG_PATH = ("Wine cannot start a program whose long path reaches MAX_PATH (260 characters), "
                  "even by its short form: CreateProcess fails with ERROR_INVALID_NAME. Windows "
                  "starts it by the short form the launcher passes")


def wine_cannot_start(path):
    return len(win_path(path)) >= WINE_MAX_PATH


@pytest.mark.parametrize("length, exe_name", [
    pytest.param(239, "launcher.exe", id="239"),
    pytest.param(240, "launcher.exe", id="240"),
    pytest.param(241, "launcher.exe", id="241"),
    pytest.param(242, "launcher.exe", id="242"),
    # Own path exactly 255 bytes, in a folder too long for setup\setup.exe.
    pytest.param(243, "launcher.exe", id="243-own-path-255"),
    # Own path 256 bytes, which the system cuts, in a folder that would do as it is: a cut path
    # is not used.
    pytest.param(239, "launcher-nnnn.exe", id="239-own-path-256-cut"),
])
def test_program_folder_length(wine_session, make_dist, tmp_path, probe, length, exe_name):
    dist = make_dist(nested_name(tmp_path, length))
    assert windows_folder_length(dist.folder) == length
    if exe_name != "launcher.exe":
        dist.install_program(exe_name, dist.folder / "launcher.exe")
    # What a path cut to 255 bytes would name for a folder of 240: never to be started.
    dist.add_standin("setup/setup.ex")
    installer = dist.folder / "setup" / "setup.exe"
    # Every program here is one Wine can start, so that a wrong start shows.
    assert not any(wine_cannot_start(p) for p in dist.standins), WINE_LONG_PATH
    dist.write_ini(FOLDER_INI)
    dist.hold("setup")
    run = dist.start(program=dist.folder / exe_name)
    window = probe.find_window()
    assert (window.caption, window.client_size) == (b"Long folder", DEFAULT_CLIENT)
    assert hand_off_or_close(dist, probe, run) == b"setup.exe /long-folder"
    [start] = dist.log.starts("setup")
    assert start.module == ansi_name(wine_session, installer)
    assert probe.processes("setup.ex") == []


@pytest.mark.parametrize("cut_inside", ["file-name", "folder-name"])
def test_own_path_cut_by_the_system_is_not_used(wine_session, make_dist, tmp_path, probe,
                                                cut_inside):
    # The first 255 bytes of the own path would name a folder with an installer.ini and a
    # setup\setup.exe: this one when the cut falls in the file name, its parent when it falls
    # in the last folder name. Neither is taken from the cut path: the launcher works from the
    # short form of its whole path.
    parent = nested_name(tmp_path, 200)
    decoy = None
    if cut_inside == "file-name":
        dist = make_dist(parent + "/d")
        exe_name = "launcher-" + "n" * 60 + ".exe"
    else:
        # A name of double-byte characters: the cut, in bytes, falls inside it, while the
        # installer's long path, in characters, stays one that Wine can start.
        dist = make_dist(parent + "/" + "あ" * 40)
        exe_name = "launcher.exe"
        decoy = make_dist(parent)
        decoy.write_ini(DECOY_INI)
        assert windows_folder_length(decoy.folder) < 255 < windows_folder_length(dist.folder)
    if exe_name != "launcher.exe":
        dist.install_program(exe_name, dist.folder / "launcher.exe")
    dist.write_ini(FOLDER_INI)
    # Held, a started stand-in is still running when we look: the decoy's too, which would log
    # into this run's log (it inherits the launcher's environment).
    dist.hold("setup")
    assert windows_folder_length(dist.folder) + len(exe_name) > 255
    installer = dist.folder / "setup" / "setup.exe"
    assert not wine_cannot_start(installer), WINE_LONG_PATH
    run = dist.start(program=dist.folder / exe_name)
    window = probe.find_window()
    assert (window.caption, window.client_size) == (b"Long folder", DEFAULT_CLIENT)
    assert hand_off_or_close(dist, probe, run) == b"setup.exe /long-folder"
    [start] = dist.log.starts("setup")
    assert start.module == ansi_name(wine_session, installer)
    assert probe.processes("setup.exe") == [start.pid]


@pytest.mark.parametrize("length", [
    # The preparatory step reads [SSS] through the second form (folder + "installer.ini",
    # 259 bytes: folder up to 246). Past the installer's limit (239) the launcher works from
    # the folder's short form, so the preparatory program runs on both sides of this one,
    # started by its short path.
    pytest.param(246, id="246"),
    pytest.param(247, id="247"),
])
def test_preparatory_program_at_the_second_form_limit(wine_session, make_dist, tmp_path, probe,
                                                      length):
    dist = make_dist(nested_name(tmp_path, length))
    dist.install_program("l.exe", dist.folder / "launcher.exe")
    dist.add_standin("p.exe")
    dist.write_ini("[SSS]\nLAUNCH=1\nLAUNCHEXE=p.exe\n")
    dist.hold("setup")
    release = dist.hold("p")
    run = dist.start(program=dist.folder / "l.exe")
    probe.find_window()
    # The launcher waits for the held program and takes no ticks meanwhile.
    handled, status = probe.tick(20, timeout=1.0)
    assert status == "timeout" and handled < 20
    [prep] = dist.log.wait_start("p")
    assert prep.command_line == short_form(wine_session, dist.folder) + b"\\p.exe"
    assert prep.module == ansi_name(wine_session, dist.folder / "p.exe")
    release()
    # The installer follows it. Its long path here passes what Wine can start (WINE_LONG_PATH),
    # so the hand-off itself is tried by the shorter folders above.
    assert run.wait() == 0

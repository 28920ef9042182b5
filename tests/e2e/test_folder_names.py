"""A launcher in a folder that its ANSI paths cannot name as it is: characters that code page 932
lacks (a Latin letter with diaeresis and Hangul; 𠮷, a surrogate pair in UTF-16), an own path
over 255 bytes, a folder too long for setup\\setup.exe. The launcher works from the folder's
short form (8.3 names, which Wine makes up for such names), so installer.ini is read and every
program is started from it; where no usable short form exists it says so before any window and
ends. Wine maps the Unix file names as UTF-8 under the Japanese locale: the Linux folder
"Zoë 한국" is the Windows folder of that name.

Wine names a program started by CreateProcess by its long path, whichever path started it, so
the short path shows in the command line of the preparatory program (which is its path); the
module names prove that the programs of this folder were started."""

import pytest

from helpers import cp932, win_path
from hostile_support import nested_name, windows_folder_length
from path_forms_support import ansi_name, short_form

START_NOW = (400, 220)
TICKS_TO_BUTTONS = 4
TICKS_TO_HAND_OFF = 20

INI = ("[WINDOW]\nTITLE=フォルダー名の試験\n[LINK]\nINSTALL=/typical two\n"
       "[SSS]\nLAUNCH=1\nLAUNCHPATH=tools\\\nLAUNCHEXE=prep.exe\n")
NOTICE = cp932("このフォルダーの場所（パス）に日本語と半角英数字以外の文字が含まれているか、"
               "場所が深すぎるため、インストールを開始できません。\n"
               "このフォルダーを、日本語と半角英数字だけを使った短い場所（たとえば C:\\ の直下）に"
               "コピーしてから、もう一度実行してください。")


def lay_out(make_dist, tmp_path, kind):
    """The distribution folder of a case and the launcher's file name in it."""
    if kind == "latin-and-hangul":
        return make_dist("Zoë 한국/dist"), "launcher.exe"
    if kind == "surrogate-pair":
        return make_dist("𠮷田/dist"), "launcher.exe"
    if kind == "own-path-over-255":
        # A folder of 230 bytes that would do as it is, and a long file name: the own path is
        # 273 bytes, which the system cuts for GetModuleFileNameA.
        dist = make_dist(nested_name(tmp_path, 230))
        exe_name = "launcher-" + "n" * 30 + ".exe"
    else:
        # A folder of 242 bytes: neither installer.ini (first form) nor setup\setup.exe fits.
        dist = make_dist(nested_name(tmp_path, 242))
        exe_name = "l.exe"
    dist.install_program(exe_name, dist.folder / "launcher.exe")
    return dist, exe_name


@pytest.mark.parametrize("trigger", ["countdown", "start-now"])
@pytest.mark.parametrize("kind", ["latin-and-hangul", "surrogate-pair", "own-path-over-255",
                                  "folder-242"])
def test_hands_off_through_the_short_form(wine_session, make_dist, tmp_path, probe, kind,
                                          trigger):
    dist, exe_name = lay_out(make_dist, tmp_path, kind)
    dist.write_ini(INI)
    dist.add_standin("tools/prep.exe")
    short_folder = short_form(wine_session, dist.folder)
    # Only the short form can be used: the folder as is holds what code page 932 lacks, or
    # passes the launcher's limits.
    if kind == "own-path-over-255":
        assert len(cp932(win_path(dist.folder / exe_name))) == 273
    if kind == "folder-242":
        assert windows_folder_length(dist.folder) == 242
    assert short_folder != dist.win_folder.encode("utf-8")

    run = dist.start(program=dist.folder / exe_name)
    window = probe.find_window()
    assert window.caption == cp932("フォルダー名の試験")
    if trigger == "countdown":
        handled, status = probe.tick(TICKS_TO_HAND_OFF)
        assert status == "gone" and handled < TICKS_TO_HAND_OFF
    else:
        assert probe.tick(TICKS_TO_BUTTONS) == (TICKS_TO_BUTTONS, "done")
        assert probe.mouse_move(*START_NOW) == "done"
        assert probe.mouse_down(*START_NOW) == "done"
        assert probe.mouse_up(*START_NOW) == "gone"
    assert run.wait() == 0

    [prep] = dist.log.wait_start("prep")
    assert prep.command_line == short_folder + b"\\tools\\prep.exe"
    assert prep.module == ansi_name(wine_session, dist.folder / "tools" / "prep.exe")
    [setup] = dist.log.wait_start("setup")
    assert setup.command_line == b"setup.exe /typical two"
    assert setup.module == ansi_name(wine_session, dist.folder / "setup" / "setup.exe")
    assert setup.time_ms >= dist.log.wait_end(prep.pid).time_ms


def test_switch_program_starts_from_the_short_form(wine_session, make_dist, probe, registry_key):
    wine_session.reg_add(registry_key, view=32)
    dist = make_dist("Zoë 한국/dist")
    key = registry_key.split("\\", 1)[1]
    dist.write_ini(f"[APP1]\nKEY={key}\n[SWITCH]\nMSGBOX=0\nLAUNCH=1\nLAUNCHPATH=tools\\\n"
                   "LAUNCHEXE=update.exe\n")
    dist.add_standin("tools/update.exe")
    probe.watch_start()
    run = dist.start()
    assert run.wait() == 0
    [update] = dist.log.wait_start("update")
    assert update.command_line == b"update.exe"
    assert update.module == ansi_name(wine_session, dist.folder / "tools" / "update.exe")
    assert not probe.watch_report()["visible_ever"]


# The drive whose root is a test's temporary folder, so that the lengths below are those of
# the names under it, wherever that folder lies.
DRIVE = "Q:\\"
# The short form of the folder without one that the launcher can use: past the 239 bytes that
# leave room for setup\setup.exe, while every program in it keeps a long path Wine can start.
DEEP_FOLDER_BYTES = 242


def names_kept_by_the_short_form(room):
    """Nested folder names that are 8.3 names already, so the short form keeps them as they are:
    `room` bytes with a backslash after each."""
    levels = -(-room // 9)
    letters = room - levels
    return "/".join("d" * (letters // levels + (1 if level < letters % levels else 0))
                    for level in range(levels))


def deep_folder(session, base, kind):
    """The name under `base` of a folder with no usable short form (DEEP_FOLDER_BYTES on DRIVE)."""
    short = len(DRIVE)
    lead = []
    if kind == "lossy-and-deep":
        lead = ["Zoë 한국"]
        (base / lead[0]).mkdir()
        short += len(short_form(session, base / lead[0]).rsplit(b"\\", 1)[1]) + 1
    return "/".join(lead + [names_kept_by_the_short_form(DEEP_FOLDER_BYTES - short)])


@pytest.mark.parametrize("kind", ["lossy-and-deep", "deep-short-names"])
def test_without_a_usable_short_form_says_so_and_ends(wine_session, make_dist, tmp_path, probe,
                                                      kind):
    dist = make_dist(deep_folder(wine_session, tmp_path, kind))
    dist.write_ini(INI)
    dist.add_standin("tools/prep.exe")
    dist.hold_all()
    unmap = wine_session.map_drive(DRIVE[0], tmp_path)
    try:
        def on_drive(path):
            return DRIVE + str(path.relative_to(tmp_path)).replace("/", "\\")

        assert len(short_form(wine_session, on_drive(dist.folder))) + 1 == DEEP_FOLDER_BYTES
        # So that a program started by mistake shows.
        assert all(len(on_drive(program)) < 260 for program in dist.standins)
        probe.watch_start()
        run = dist.start(program=on_drive(dist.folder / "launcher.exe"))

        box = probe.message_box()
        assert box.text == NOTICE
        # MB_OK and MB_ICONINFORMATION: one button, one icon, as the launcher's other messages.
        assert box.icons == 1 and box.buttons == 1
        # Before any window: no countdown runs, and nothing of the launcher is ever shown.
        assert box.owner_class == "-"
        assert probe.processes("launcher.exe") == [box.pid]
        probe.press_ok()
        assert run.wait() == 0
        assert not probe.watch_report()["seen"]
        dist.assert_nothing_started(probe)
    finally:
        unmap()

"""The installed-product check against keys in the registry, seen from outside the launcher."""

import pytest

from helpers import cp932
from sequence_support import WineTrace

GUIDE_LINE = "ご不明な点は「スタートガイド」をご覧ください。"


def ini_key(registry_key):
    """The KEY value of a rule: the path below HKEY_LOCAL_MACHINE."""
    return registry_key.split("\\", 1)[1]


def assert_window_never_shown(probe, run):
    # The check runs while the window is being made. A window that it destroys lives for a few
    # milliseconds, which the probe's watch can miss on a busy machine; the check's first read
    # of installer.ini shows that the launcher got that far.
    assert ("APP1", "KEY") in WineTrace(run.output_path).profile_reads(), \
        "the launcher never reached its check"
    assert not probe.watch_report()["visible_ever"]


def start_watched(dist, probe):
    """Start the launcher with the probe already watching for its window and the launcher's
    reads of installer.ini traced."""
    dist.extra_env["WINEDEBUG"] = "+profile"
    probe.watch_start()
    return dist.start()


@pytest.mark.parametrize("param, text", [
    pytest.param("First line\\Second line", b"First line\nSecond line", id="two-lines"),
    # ソ is 0x83 0x5C: only the real backslash after it breaks the line.
    pytest.param("ソフト\\を閉じてください", cp932("ソフト\nを閉じてください"), id="double-byte-0x5c"),
])
def test_msg_action_shows_the_message_and_ends_the_run(wine_session, dist, probe, registry_key,
                                                       param, text):
    wine_session.reg_add(registry_key, view=32)
    dist.write_ini(f"[APP1]\nKEY={ini_key(registry_key)}\nACTION=MSG\nPARAM={param}\n")
    dist.hold_all()
    run = start_watched(dist, probe)
    box = probe.message_box()
    assert box.text == text
    assert box.icons == 1 and box.buttons == 1
    assert box.owner_class == "INSTALLER4_WIN32" and not box.owner_visible
    assert run.running()
    probe.press_ok()
    assert run.wait() == 0
    assert_window_never_shown(probe, run)
    dist.assert_nothing_started(probe)


@pytest.mark.parametrize("msg, last_line", [
    pytest.param("", GUIDE_LINE, id="guide-text"),
    pytest.param("Call 0120\\Support", "Call 0120\\Support", id="own-text-keeps-backslash"),
])
def test_installed_product_message(wine_session, dist, probe, registry_key, msg, last_line):
    wine_session.reg_add(registry_key, "DisplayName", "Product X", view=32)
    dist.write_ini(f"[APP1]\nKEY={ini_key(registry_key)}\nACTION=\n"
                   f"[SWITCH]\nMSGBOX=1\nMSG={msg}\nLAUNCH=1\nLAUNCHPATH=tools\\\n"
                   "LAUNCHEXE=update.exe\n")
    # The message comes first: the [SWITCH] program is not started.
    dist.add_standin("tools/update.exe")
    dist.hold_all()
    run = start_watched(dist, probe)
    box = probe.message_box()
    assert box.text == cp932(f"すでに\nProduct X\nがインストールされています。\n{last_line}")
    probe.press_ok()
    assert run.wait() == 0
    assert_window_never_shown(probe, run)
    dist.assert_nothing_started(probe)


def test_installed_product_with_nothing_to_do_runs_normally(wine_session, dist, probe,
                                                           registry_key):
    wine_session.reg_add(registry_key, "DisplayName", "Product X", view=32)
    dist.write_ini(f"[APP1]\nKEY={ini_key(registry_key)}\nACTION=\n"
                   "[SWITCH]\nMSGBOX=0\nLAUNCH=0\n")
    run = dist.start()
    window = probe.find_window()
    assert window.visible
    assert probe.tick(3) == (3, "done")
    probe.close_window()
    assert run.wait() == 0


@pytest.mark.parametrize("program_present", [True, False])
def test_launch_action_starts_the_command_line_and_ends_the_run(wine_session, dist, probe,
                                                                registry_key, program_present):
    wine_session.reg_add(registry_key, view=32)
    if program_present:
        dist.add_standin("tools/rule.exe")
    dist.hold_all()
    release = dist.hold("rule")
    command_line = f"{dist.win_folder}\\tools\\rule.exe /from rule"
    dist.write_ini(f"[APP1]\nKEY={ini_key(registry_key)}\nACTION=LAUNCH\nPARAM={command_line}\n")
    run = start_watched(dist, probe)
    assert run.wait() == 0
    assert_window_never_shown(probe, run)
    if program_present:
        # Started without waiting: it still runs after the launcher has gone.
        [start] = dist.log.wait_start("rule")
        assert start.command_line == cp932(command_line)
        assert probe.is_alive(start.pid)
        release()
        dist.log.wait_end(start.pid)
        assert probe.processes("setup.exe") == []
    else:
        dist.assert_nothing_started(probe)


@pytest.mark.parametrize("launch_exe, started", [
    pytest.param("update.exe", True, id="update-exe"),
    pytest.param("", False, id="empty-name"),
])
def test_switch_launch_replaces_the_launcher(wine_session, dist, probe, registry_key, launch_exe,
                                             started):
    wine_session.reg_add(registry_key, view=32)
    dist.write_ini(f"[APP1]\nKEY={ini_key(registry_key)}\n"
                   f"[SWITCH]\nMSGBOX=0\nLAUNCH=1\nLAUNCHPATH=tools\\\nLAUNCHEXE={launch_exe}\n")
    dist.add_standin("tools/update.exe")
    # What an empty name would start if it stood for setup.exe, as an empty [SSS] LAUNCHEXE does.
    dist.add_standin("tools/setup.exe")
    dist.hold_all()
    run = start_watched(dist, probe)
    assert run.wait() == 0
    assert_window_never_shown(probe, run)
    if started:
        [start] = dist.log.wait_start("update")
        assert start.command_line == b"update.exe"
        assert start.module == cp932(dist.win_folder + "\\tools\\update.exe")
        assert probe.processes("setup.exe") == []
    else:
        dist.assert_nothing_started(probe)


def test_key_only_in_the_64_bit_view_is_not_seen(wine_session, dist, probe, registry_key):
    wine_session.reg_add(registry_key, view=64)
    assert not wine_session.reg_exists(registry_key, view=32)
    dist.write_ini(f"[APP1]\nKEY={ini_key(registry_key)}\nACTION=MSG\nPARAM=seen\n")
    run = dist.start()
    window = probe.find_window()
    assert window.visible
    probe.close_window()
    assert run.wait() == 0


@pytest.mark.parametrize("rules, values, text", [
    # The first rule's key cannot be opened: it is skipped and the second decides.
    pytest.param([("Absent", "", "", "one"), ("Present", "", "", "two")], [], b"two",
                 id="first-key-absent"),
    pytest.param([("Present", "Version", "1.0", "equal")], [("Version", "REG_SZ", "1.0")],
                 b"equal", id="value-equal"),
    pytest.param([("Present", "Version", "1.0", "one"), ("Present", "", "", "two")],
                 [("Version", "REG_SZ", "1.00")], b"two", id="value-differs"),
    # A number is compared as the bytes it is stored in, which are not its decimal text.
    pytest.param([("Present", "Version", "1", "one"), ("Present", "", "", "two")],
                 [("Version", "REG_DWORD", "1")], b"two", id="value-is-a-number"),
])
def test_rule_walk_reads_the_registry(wine_session, dist, probe, registry_key, rules, values,
                                      text):
    present = registry_key + "\\Present"
    wine_session.reg_add(present, view=32)
    for name, kind, data in values:
        wine_session.reg_add(present, name, data, view=32, kind=kind)
    dist.write_ini("".join(
        f"[APP{number}]\nKEY={ini_key(registry_key)}\\{key}\nNAME={name}\nVALUE={value}\n"
        f"ACTION=MSG\nPARAM={param}\n"
        for number, (key, name, value, param) in enumerate(rules, start=1)))
    run = start_watched(dist, probe)
    assert probe.message_box().text == text
    probe.press_ok()
    assert run.wait() == 0
    assert_window_never_shown(probe, run)

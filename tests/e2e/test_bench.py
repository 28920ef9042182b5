"""The bench's own assumptions about Wine, which every other test here builds on."""

from helpers import BUILT_ART, cp932, read_bmp, reference_cursors, settled_cursor, win_path


def test_wine_passes_the_exit_code_through(dist):
    dist.extra_env["STANDIN_EXIT_CODE"] = "7"
    run = dist.start(program=dist.folder / "setup" / "setup.exe")
    assert run.wait() == 7


def test_standin_records_how_it_was_started(dist, tmp_path):
    work = tmp_path / "work"
    work.mkdir()
    run = dist.start(program=dist.folder / "setup" / "setup.exe", cwd=work, args=["/a", "b"])
    assert run.wait() == 0
    [start] = dist.log.starts("setup")
    assert start.module == cp932(dist.win_folder + "\\setup\\setup.exe")
    assert start.command_line.endswith(b" /a b")
    assert start.current_dir == cp932(win_path(work))
    [end] = dist.log.ends("setup")
    assert end.time_ms >= start.time_ms


def test_folder_names_reach_windows_programs_in_code_page_932(make_dist):
    # Wine maps file names as UTF-8 under this locale: the Linux folder ソフト is the Windows
    # folder ソフト, whose first character's second byte is 0x5C.
    soft = make_dist("ソフト")
    run = soft.start(program=soft.folder / "setup" / "setup.exe")
    assert run.wait() == 0
    [start] = soft.log.starts("setup")
    assert b"\\\x83\x5c\x83\x74\x83\x67\\setup\\setup.exe" in start.module


def test_pointer_shape_is_read_from_the_screen(wine_session, dist, probe):
    # Wine gives no other process the cursor a window set, so the shape is read from the X
    # server and compared with the system's hand and arrow shown by the probe itself.
    references = reference_cursors(probe, wine_session.display)
    assert references["hand"] != references["arrow"]
    run = dist.start()
    probe.find_window()
    assert probe.tick(4) == (4, "done")  # the buttons are live
    probe.real_move(400, 220)  # over Start now
    assert settled_cursor(wine_session.display, expected=references["hand"]) == references["hand"]
    probe.real_move(100, 100)
    assert settled_cursor(wine_session.display, expected=references["arrow"]) == references["arrow"]
    probe.close_window()
    assert run.wait() == 0


def test_capture_shows_the_client_area_as_painted(dist, probe, tmp_path):
    # In the hint band (counter 10 to 1) only the dot strip changes from tick to tick, so the
    # rest of the picture must equal the hint screen's artwork, pixel for pixel, whatever the
    # launcher's own timer has done meanwhile.
    run = dist.start()
    probe.find_window()
    assert probe.tick(12) == (12, "done")
    width, height, rows = read_bmp(probe.capture_settled(tmp_path / "hint.bmp"))
    assert (width, height) == (500, 300)
    _, _, artwork = read_bmp(BUILT_ART / "screen_hint.bmp")
    changing = [(372, 47, 473, 80), (312, 207, 473, 240), (312, 242, 473, 275),
                (110, 175, 399, 197)]
    differing = [(x, y) for y in range(height) for x in range(width)
                 if rows[y][x] != artwork[y][x] and
                 not any(l <= x < r and t <= y < b for l, t, r, b in changing)]
    assert differing == []
    for x, y in [(0, 0), (499, 0), (0, 299), (250, 150)]:
        assert probe.pixel(x, y) == rows[y][x]
    probe.close_window()
    assert run.wait() == 0

#!/usr/bin/python3
"""Writes each fuzz target's starting corpus into tests/fuzz/corpus/<target>/.

Each seed is a real case in the input layout its target describes at its top. The files are
committed; run this again after changing a layout or adding a case."""
import os
import shutil
import struct

import brand_seeds

HERE = os.path.dirname(os.path.abspath(__file__))
NUL = b"\0"


def cp932(text):
    return text.encode("cp932")


ALREADY = cp932("すでに")
TAIL = cp932("がインストールされています。")
GUIDE = cp932("ご不明な点は「スタートガイド」をご覧ください。")
SO = cp932("ソ")  # its second byte is the code of a backslash


def ini(*lines):
    return b"".join((line if isinstance(line, bytes) else line.encode()) + b"\r\n" for line in lines)


def folder_of(length):
    """A drive and directory of exactly `length` bytes, ending in a backslash."""
    middle = length - 4
    return b"C:\\" + b"a" * middle + b"\\"


def program_folder():
    return {
        "usual": b"C:\\Program Files\\App\\launcher.exe",
        "drive_root": b"D:\\launcher.exe",
        "network": b"\\\\server\\share\\app\\launcher.exe",
        "slashes": b"C:/media/disc/launcher.exe",
        "trail_byte_5c": b"C:\\" + cp932("ソフト") + b"\\launcher.exe",
        "folder_241": folder_of(241) + b"launcher.exe",
        "folder_242": folder_of(242) + b"launcher.exe",
        "folder_250": folder_of(250) + b"launcher.exe",
        "no_separator": b"launcher.exe",
        "narrow_width_loose_dir": b"C:\\media\\launcher.exe" + NUL + b"20" + NUL + b"\\media",
        "loose_dir_ends_in_so": b"E:\\x.exe" + NUL + b"300" + NUL + b"\\" + SO,
        "launch_tools_prepare": b"C:\\media\\launcher.exe" + NUL + b"256" + NUL + NUL
        + b"tools\\" + NUL + b"prepare.exe",
        "launch_without_backslash": b"D:\\launcher.exe" + NUL + b"20" + NUL + NUL + b"tools"
        + NUL + b"prep.exe",
        "network_launch_250": b"\\\\server\\share\\" + b"s" * 232 + b"\\launcher.exe" + NUL
        + b"256" + NUL + NUL + NUL + b"update.exe",
    }


def ini_reader():
    def case(section, key, default, width, text):
        return section + NUL + key + NUL + default + NUL + str(width).encode() + NUL + text

    usual = ini("[WINDOW]", "WIDTH=500", "HEIGHT=300", "TITLE=" + "x" * 20, "[LINK]",
                "INSTALL=/typical", "CUSTUM=/custom")
    return {
        "link_install": case(b"LINK", b"INSTALL", b"", 256, usual),
        "title_quoted_blanks": case(b"WINDOW", b"TITLE", cp932("自動インストール"), 100,
                                    ini("[WINDOW]", b'  TITLE \t=  "' + cp932("自動") + b'"  ')),
        "lower_case_names": case(b"LINK", b"INSTALL", b"", 256, ini("[link]", "install=/x")),
        "integer_with_unit": case(b"WINDOW", b"WIDTH", b"", 16, ini("[WINDOW]", "WIDTH=640px")),
        "utf8_mark": case(b"LINK", b"INSTALL", b"", 256, b"\xef\xbb\xbf" + ini("[LINK]", "INSTALL=/u")),
        "utf16_mark": case(b"LINK", b"INSTALL", b"", 256,
                           b"\xff\xfe" + "[LINK]\r\nINSTALL=/w\u3042\r\n".encode("utf-16-le")),
        "value_300_bytes": case(b"LINK", b"INSTALL", b"", 256, ini("[LINK]", "INSTALL=" + "v" * 300)),
        "duplicates_comments_cr": case(b"SSS", b"LAUNCH", b"", 8,
                                       b"; note\r[SSS]\rLAUNCH=1\rLAUNCH=2\r[SSS]\rLAUNCH=3\r"),
        "width_zero": case(b"LINK", b"INSTALL", b"d", 0, usual),
        "missing_key_default_cut": case(b"WINDOW", b"TITLE", b"default title", 5, usual),
    }


def command_line():
    def case(mask, slack, *fields):
        return bytes([mask, slack]) + NUL.join(fields)

    return {
        "installer_exists": case(0x10, 0, b"C:\\media\\\\setup\\setup.exe", b"/typical"),
        "empty_link": case(0x10, 1, b"C:\\media\\\\setup\\setup.exe", b""),
        "two_words": case(0x10, 2, b"D:\\\\setup\\setup.exe", b"two words"),
        "bat_after_com_exe": case(0x0C, 3, b"C:\\app\\\\tools\\update"),
        "nothing_exists": case(0x00, 5, b"C:\\app\\run"),
        "dot_in_folder_only": case(0x02, 0, b"C:\\" + SO + b".d\\run"),
        "network_path": case(0x01, 7, b"\\\\server\\share\\prog", b"a", b"", b"b"),
        "long_path_255": case(0x1F, 6, b"C:\\" + b"p" * 252),
    }


def installed_message():
    def case(width, already, name, tail, last, reg):
        return NUL.join([width, already, name, tail, last, reg])

    return {
        "product_x": case(b"1000", ALREADY, b"Product X", TAIL, GUIDE, b"Product X\0"),
        "msg_two_lines": case(b"1000", ALREADY, b"First line\\Second line", TAIL,
                              cp932("ソフト") + b"\\" + cp932("表示"), b"1.0\0"),
        "long_name_shortened": case(b"1000", ALREADY, cp932("ア") * 490, TAIL, GUIDE,
                                    b"x" * 260),
        "reg_fills_buffer_no_nul": case(b"260", ALREADY, b"n", TAIL, b"m", b"y" * 260),
        "reg_read_failed": case(b"260x", ALREADY, b"n", TAIL, b"m", b"1.0\0"),
        "tiny_width": case(b"7", ALREADY, SO * 3, TAIL, GUIDE, b""),
    }


def product_check():
    def case(path, registry, text):
        return path + NUL + registry + NUL + text

    media = b"C:\\media\\launcher.exe"
    product = b"SOFTWARE\\Maker\\Product"
    return {
        "absent_then_existing": case(
            media, b"SOFTWARE\\Here",
            ini("[APP1]", "KEY=SOFTWARE\\Gone", "ACTION=MSG", "PARAM=one",
                "[APP2]", "KEY=SOFTWARE\\Here", "ACTION=MSG", "PARAM=First line\\Second line")),
        "gap_ends_rules": case(
            media, b"SOFTWARE\\Third",
            ini("[APP1]", "KEY=SOFTWARE\\Gone", "[APP3]", "KEY=SOFTWARE\\Third", "ACTION=MSG")),
        "value_match_installed_msgbox": case(
            media, product + b"|Version|1.0\n" + product + b"|DisplayName|Product X",
            ini("[APP1]", b"KEY=" + product, "NAME=Version", "VALUE=1.0",
                "[SWITCH]", "MSGBOX=1", "MSG=")),
        "dword_never_matches_text": case(
            media, product + b"|Version|#01000000",
            ini("[APP1]", b"KEY=" + product, "NAME=Version", "VALUE=1", "ACTION=LAUNCH",
                "PARAM=x")),
        "lower_case_msg_switch_launch": case(
            media, product,
            ini("[APP1]", b"KEY=" + product, "ACTION=msg", "PARAM=p",
                "[SWITCH]", "MSGBOX=0", "LAUNCH=1", "LAUNCHPATH=tools\\", "LAUNCHEXE=update.exe")),
        "launch_command": case(
            b"D:\\launcher.exe", product,
            ini("[APP1]", b"KEY=" + product, "ACTION=LAUNCH", 'PARAM="C:\\Tools\\fix.exe" /q')),
        "long_display_name": case(
            media, product + b"|DisplayName|" + cp932("ア") * 511,
            ini("[APP1]", b"KEY=" + product, "[SWITCH]", "MSGBOX=1", b"MSG=" + SO + b"\\end")),
        "switch_path_too_long": case(
            folder_of(250) + b"launcher.exe", product,
            ini("[APP1]", b"KEY=" + product, "[SWITCH]", "LAUNCH=1", "LAUNCHEXE=update.exe")),
        "value_of_261_bytes": case(
            media, product + b"|Version|" + b"v" * 260,
            ini("[APP1]", b"KEY=" + product, "NAME=Version", "VALUE=" + "v" * 255)),
    }


def countdown_buttons():
    def case(counter, stage, events):
        return struct.pack("<ii", counter, stage) + bytes(events)

    paint, tick, release = 0, 1, 4

    def move(regions):
        return 2 + 5 * regions

    press = 3
    whole_run = [paint] + [tick, paint] * 20
    start_now = [paint] + [tick, paint] * 5 + [move(2), press, release, paint]
    leave_and_return = [paint] + [tick] * 4 + [move(1), press, move(0), move(1), release]
    overlapping = [paint] + [tick] * 6 + [move(7), press, press, press, release]
    return {
        "whole_run": case(20, 1, whole_run),
        "start_now": case(20, 1, start_now),
        "leave_and_return": case(16, 2, leave_and_return),
        "overlapping_regions": case(0, 3, overlapping),
        "extremes": case(-2147483648, 2147483647, [tick, paint]),
    }


def reg_file():
    def lines(*rows, end="\r\n"):
        return end.join(rows) + end

    product = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Product]"
    regedit4 = lines("REGEDIT4", "", product, '"DisplayName"="製品 X"', '"Version"="1.0"',
                     '"Build"=dword:00000001', '@="default"')
    regedit5 = lines("Windows Registry Editor Version 5.00", "", product,
                     '"DisplayName"="ソフト"',
                     '"Expand"=hex(2):25,00,50,00,41,00,54,00,48,00,25,00,00,00',
                     '"Multi"=hex(7):61,00,00,00,62,00,00,00,00,00',
                     '"Big"=hex(b):01,00,00,00,00,00,00,00')
    wow64 = lines("Windows Registry Editor Version 5.00", "",
                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Maker\\Product]",
                  '"DisplayVersion"="2.0"', "",
                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\SixtyFour]", '"x"="y"', "",
                  "[HKEY_LOCAL_MACHINE\\SYSTEM\\Shared]", '"z"=dword:0000ffff')
    removals = lines("REGEDIT4", "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Gone]",
                     "[HKEY_CURRENT_USER\\Software\\Elsewhere]", '"a"="b"', product,
                     '"Old"=-', '"Path"="C:\\\\Program Files\\\\App\\\\"',
                     '"Quote"="a \\"b\\""', '"Bytes"=hex:01,02,\\', "  03,04", "; comment",
                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Broken", '"v" "no equals"')
    sizes = lines("REGEDIT4", product, '"Fits"="' + "a" * 258 + '"', '"Full"="' + "b" * 259 + '"',
                  '"Over"="' + "c" * 260 + '"')
    return {
        "regedit4_cp932": regedit4.encode("cp932"),
        "regedit5_utf16": b"\xff\xfe" + regedit5.encode("utf-16-le"),
        "wow64_export": b"\xff\xfe" + wow64.encode("utf-16-le"),
        "removals_escapes_continuation": removals.encode("cp932"),
        "sizes_259_260_261": sizes.encode(),
        "lone_cr_ends": lines("REGEDIT4", product, '"k"="v"', end="\r").encode(),
        "not_an_export": b"[LINK]\r\nINSTALL=/x\r\n",
        # Found by fuzzing: key paths spelled with doubled or trailing backslashes, and a
        # Wow6432Node below Wow6432Node.
        "doubled_backslash_key": lines("REGEDIT4", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\\\Maker\\Product]",
                                       '"Version"="1.0"').encode(),
        "trailing_backslash_key": lines("REGEDIT4", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Product\\]",
                                        '"Version"="1.0"').encode(),
        "nested_wow6432node": lines("REGEDIT4", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Maker]",
                                    '"v"="plain"',
                                    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Wow6432Node\\Maker]",
                                    '"v"="nested"').encode(),
    }


def voice():
    def chunk(tag, body):
        return tag + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")

    def fmt(tag, channels, rate, bits, extensible=False):
        align = channels * bits // 8
        body = struct.pack("<HHIIHH", 0xFFFE if extensible else tag, channels, rate, rate * align,
                           align, bits)
        if extensible:
            # cbSize, valid bits, no speaker positions, the subformat GUID
            body += struct.pack("<HHIH", 22, bits, 0, tag) + bytes.fromhex("000000001000800000aa00389b71")
        return chunk(b"fmt ", body)

    def riff(*chunks):
        body = b"WAVE" + b"".join(chunks)
        return b"RIFF" + struct.pack("<I", len(body)) + body

    ramp = bytes(range(0, 256, 4))
    ogg = open(os.path.join(HERE, "..", "unit", "brand", "voice", "voices", "tone_44k_mono.ogg"), "rb").read()
    return {
        "wave_stereo_16": b"\0" + riff(fmt(1, 2, 48000, 16), chunk(b"data", ramp)),
        "wave_launcher": b"\0" + riff(fmt(1, 1, 44100, 16), chunk(b"data", ramp)),
        "wave_extensible_float": b"\0" + riff(fmt(3, 1, 96000, 32, True), chunk(b"data", ramp)),
        "wave_8bit_data_first": b"\0" + riff(chunk(b"data", ramp[:9]), chunk(b"LIST", b"INFO"),
                                             fmt(1, 1, 8000, 8)),
        "wave_24bit_6ch": b"\0" + riff(fmt(1, 6, 192000, 24, True), chunk(b"data", ramp[:36])),
        "ogg_vorbis": b"\1" + ogg,
        "flac": b"\0fLaC\0\0\0\x22",
    }


def pe_resources():
    """The built launchers, small: their headers, the first 512 bytes of their code, their whole
    resource directory with each resource of 1 KB or more cut to 48 bytes (the string blocks,
    the version block and the icon group stay whole), and their relocations; the sections keep
    their addresses, the file is laid out with 512-byte alignment. None when the launchers are
    not built."""
    root = os.path.dirname(os.path.dirname(HERE))
    seeds = {}
    for name in ("win64", "win32"):
        path = os.path.join(root, "build", name, "launcher.exe")
        if not os.path.isfile(path):
            return None
        with open(path, "rb") as f:
            seeds[f"launcher_{name}"] = small_launcher(f.read())
    # And one cut inside its resources.
    seeds["launcher_cut_in_resources"] = seeds["launcher_win64"][:0x700]
    return seeds


def small_launcher(d):
    pe = struct.unpack_from("<I", d, 0x3C)[0]
    count, opt_size = struct.unpack_from("<H", d, pe + 6)[0], struct.unpack_from("<H", d, pe + 20)[0]
    opt = pe + 24
    dirs = opt + (112 if struct.unpack_from("<H", d, opt)[0] == 0x20B else 96)
    table = opt + opt_size
    sections = [list(struct.unpack_from("<8sIIIIIIHHI", d, table + 40 * i)) for i in range(count)]
    rsrc_rva = struct.unpack_from("<I", d, dirs + 16)[0]

    def offset(rva):
        for s in sections:
            if s[2] <= rva < s[2] + max(s[1], s[3]):
                return s[4] + rva - s[2]
        raise ValueError(hex(rva))

    # The resource section: its tables, entries and names up to the first data, then the data.
    base = offset(rsrc_rva)
    leaves = []

    def walk(at, level):
        named, ids = struct.unpack_from("<HH", d, base + at + 12)
        for i in range(named + ids):
            name_field, target = struct.unpack_from("<II", d, base + at + 16 + 8 * i)
            if level < 2:
                walk(target & 0x7FFFFFFF, level + 1)
            else:
                leaves.append((target, name_field))
    walk(0, 0)
    entries = [struct.unpack_from("<II", d, base + e) for e, _ in leaves]
    directory_end = min(rva for rva, _ in entries) - rsrc_rva
    rsrc = bytearray(d[base:base + directory_end])
    for (entry, _), (rva, size) in zip(leaves, entries):
        data = d[offset(rva):offset(rva) + size]
        keep = data if size < 1024 else data[:48]
        while len(rsrc) % 8:
            rsrc.append(0)
        struct.pack_into("<II", rsrc, entry, rsrc_rva + len(rsrc), len(keep))
        rsrc += keep

    file_alignment = 0x200
    headers = bytearray(d[:0x400])
    struct.pack_into("<I", headers, opt + 36, file_alignment)
    struct.pack_into("<I", headers, opt + 60, 0x400)
    struct.pack_into("<I", headers, dirs + 16 + 4, len(rsrc))
    body = bytearray()
    for i, s in enumerate(sections):
        name = s[0].rstrip(b"\0")
        content = b""
        if name == b".text":
            content = d[s[4]:s[4] + 0x200]
        elif name == b".rsrc":
            content = bytes(rsrc)
            s[1] = len(rsrc)
        elif name == b".reloc":
            content = d[s[4]:s[4] + s[1]]
        raw = len(content) + (-len(content)) % file_alignment
        s[3], s[4] = raw, (0x400 + len(body)) if content else 0
        body += content + b"\0" * (raw - len(content))
        struct.pack_into("<8sIIIIIIHHI", headers, table + 40 * i, *s)
    return bytes(headers + body)


def main():
    targets = {
        "voice_fuzz": voice(),
        "program_folder_fuzz": program_folder(),
        "ini_reader_fuzz": ini_reader(),
        "command_line_fuzz": command_line(),
        "installed_message_fuzz": installed_message(),
        "product_check_fuzz": product_check(),
        "countdown_buttons_fuzz": countdown_buttons(),
        "reg_file_fuzz": reg_file(),
        "picture_decode_fuzz": brand_seeds.pictures(),
        "font_fuzz": brand_seeds.fonts(),
        "pe_resources_fuzz": pe_resources(),
    }
    for target, seeds in targets.items():
        if seeds is None:
            print(f"{target}: its seeds come from the built launchers; build them first (kept as is)")
            continue
        folder = os.path.join(HERE, "corpus", target)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for name, data in seeds.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()

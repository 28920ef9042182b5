#!/usr/bin/env python3
"""Static checks of the built launcher.exe files (both targets): what Windows will load beside
it, its subsystem, and its resource tree; and of the publisher tools, what they load and their
subsystem. Needs no Windows and no Wine, so the 32-bit build, which cannot run here, is checked
too. Prints 'N passed, N failed'.

    check_pe.py [--brand BRAND.json] launcher.exe...
    check_pe.py --tools launcher-check.exe launcher-brand.exe...
    check_pe.py --stand-ins try-stand-in.exe...
    check_pe.py --window-tools launcher-brand-studio.exe...

The brand's texts, product version and clip sizes are the sample's unless --brand names the
brand.json of the converted brand the exes were built with (or branded with)."""
import json
import re
import struct
import sys

# DLLs that Windows always takes from its system folder (KnownDLLs), plus the C runtime that
# mingw links against. Anything else could be planted beside the launcher.
ALWAYS_SYSTEM = {
    "advapi32.dll", "comdlg32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll",
    "ole32.dll", "oleaut32.dll", "psapi.dll", "rpcrt4.dll", "setupapi.dll", "shell32.dll",
    "shlwapi.dll", "user32.dll", "ws2_32.dll", "sechost.dll", "combase.dll",
}
RT_BITMAP, RT_ICON, RT_STRING, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 2, 3, 6, 14, 16, 24
LANG_JA = 1041
BITMAP_IDS = {129, 130, 131, 132, 139, 140, 141, 142, 145, 175} | set(range(146, 161))
STRINGS = {
    103: "installer4_win32",
    104: "がインストールされています。",
    105: "ご不明な点は「スタートガイド」をご覧ください。",
    106: "自動インストール",
    109: "INSTALLER4_WIN32",
    162: "すでに",
}


class Pe:
    def __init__(self, path):
        self.data = open(path, "rb").read()
        d = self.data
        pe = struct.unpack_from("<I", d, 0x3C)[0]
        assert d[pe:pe + 4] == b"PE\0\0", "not a PE file"
        nsec = struct.unpack_from("<H", d, pe + 6)[0]
        opt_size = struct.unpack_from("<H", d, pe + 20)[0]
        opt = pe + 24
        magic = struct.unpack_from("<H", d, opt)[0]
        self.is64 = magic == 0x20B
        self.subsystem = struct.unpack_from("<H", d, opt + 68)[0]
        dirs = opt + (112 if self.is64 else 96)
        self.dirs = [struct.unpack_from("<II", d, dirs + 8 * i) for i in range(16)]
        self.sections = []
        for i in range(nsec):
            off = opt + opt_size + 40 * i
            vsize, va, rsize, raw = struct.unpack_from("<IIII", d, off + 8)
            self.sections.append((va, max(vsize, rsize), raw))

    def off(self, rva):
        for va, size, raw in self.sections:
            if va <= rva < va + size:
                return raw + rva - va
        raise ValueError("rva %x outside sections" % rva)

    def cstr(self, rva):
        o = self.off(rva)
        return self.data[o:self.data.index(b"\0", o)].decode("ascii")

    def imports(self):
        rva = self.dirs[1][0]
        names = []
        while True:
            o = self.off(rva)
            ilt, _, _, name, iat = struct.unpack_from("<IIIII", self.data, o)
            if name == 0:
                return names
            names.append(self.cstr(name))
            rva += 20

    def resources(self):
        """(type, name, lang) -> bytes, with ids as ints and names as str."""
        base = self.off(self.dirs[2][0])
        d = self.data
        out = {}

        def entries(o):
            named, ids = struct.unpack_from("<HH", d, o + 12)
            for i in range(named + ids):
                n, target = struct.unpack_from("<II", d, o + 16 + 8 * i)
                if n & 0x80000000:
                    so = base + (n & 0x7FFFFFFF)
                    ln = struct.unpack_from("<H", d, so)[0]
                    n = d[so + 2:so + 2 + 2 * ln].decode("utf-16-le")
                yield n, target

        for t, t_off in entries(base):
            for n, n_off in entries(base + (t_off & 0x7FFFFFFF)):
                for lang, leaf in entries(base + (n_off & 0x7FFFFFFF)):
                    rva, size = struct.unpack_from("<II", d, base + leaf)
                    out[(t, n, lang)] = d[self.off(rva):self.off(rva) + size]
        return out


def string_table(res):
    strings = {}
    for (t, block, lang), data in res.items():
        if t != RT_STRING:
            continue
        o = 0
        for i in range(16):
            ln = struct.unpack_from("<H", data, o)[0]
            if ln:
                strings[(block - 1) * 16 + i] = data[o + 2:o + 2 + 2 * ln].decode("utf-16-le")
            o += 2 + 2 * ln
    return strings


# The sample brand's share of the resources; --brand replaces it.
SAMPLE_BRAND = {
    "version": {"company_name": "VELMORA CORPORATION", "file_description": "VELMORA インストーラー",
                "product_name": "VELMORA インストーラー", "product_version": [1, 1, 0, 0]},
    "texts": {"default_caption": "自動インストール",
              "installed_last_line": "ご不明な点は「スタートガイド」をご覧ください。"},
    "voices": {"VOICE01": {"bytes": 253484}, "VOICE02": {"bytes": 857532}},
}


def checks(path, brand=SAMPLE_BRAND):
    pe = Pe(path)
    res = pe.resources()
    yield "imports only always-system DLLs", \
        sorted(n for n in pe.imports() if n.lower() not in ALWAYS_SYSTEM) == [], pe.imports()
    yield "GUI subsystem", pe.subsystem == 2, pe.subsystem
    yield "every resource is Japanese (1041)", \
        {lang for (_, _, lang) in res} == {LANG_JA}, sorted({lang for (_, _, lang) in res})
    bitmaps = {n for (t, n, _) in res if t == RT_BITMAP}
    yield "the 25 bitmaps", bitmaps == BITMAP_IDS, sorted(bitmaps)
    waves = {n for (t, n, _) in res if t == "WAVE"}
    yield "WAVE VOICE01 and VOICE02 by name", waves == {"VOICE01", "VOICE02"}, waves
    sizes = {n: len(b) for (t, n, _), b in res.items() if t == "WAVE"}
    yield "clip sizes", sizes == {n: v["bytes"] for n, v in brand["voices"].items()}, sizes
    strings = string_table(res)
    expected = dict(STRINGS)
    expected.update({105: brand["texts"]["installed_last_line"], 106: brand["texts"]["default_caption"]})
    yield "string table", strings == expected, strings
    group = [b for (t, n, _), b in res.items() if t == RT_GROUP_ICON and n == 161]
    count = struct.unpack_from("<H", group[0], 4)[0] if group else 0
    yield "icon group 161 with eight images", count == 8, count
    yield "version block 1", (RT_VERSION, 1, LANG_JA) in res, None
    version = res.get((RT_VERSION, 1, LANG_JA), b"")
    v = brand["version"]
    for key, value in [("CompanyName", v["company_name"]),
                       ("FileDescription", v["file_description"]),
                       ("ProductName", v["product_name"]),
                       ("OriginalFilename", v.get("original_filename", "installe.exe")),
                       ("FileVersion", "1, 0, 1, 1"),
                       ("ProductVersion", ", ".join(map(str, v["product_version"])))]:
        needle = (key + "\0").encode("utf-16-le")
        i = version.find(needle)
        found = None
        if i >= 0:
            j = i + len(needle)
            j += (4 - j % 4) % 4
            k = j
            while version[k:k + 2] != b"\0\0":
                k += 2
            found = version[j:k].decode("utf-16-le")
        yield "version %s" % key, found == value, found
    yield "manifest 1", (RT_MANIFEST, 1, LANG_JA) in res, None
    manifest = res.get((RT_MANIFEST, 1, LANG_JA), b"")
    yield "manifest asks for administrator", b'level="requireAdministrator"' in manifest, None


def tool_checks(path):
    """The publisher tools (launcher-check.exe, launcher-brand.exe) run from wherever a publisher
    unpacked the bundle: only system DLLs, and a console program."""
    pe = Pe(path)
    yield "imports only always-system DLLs", \
        sorted(n for n in pe.imports() if n.lower() not in ALWAYS_SYSTEM) == [], pe.imports()
    yield "console subsystem", pe.subsystem == 3, pe.subsystem


def stand_in_checks(path):
    """The stand-in launcher-brand try puts where the launcher starts programs: only system DLLs,
    and a window program (a console program would bring a console window over the launcher's)."""
    pe = Pe(path)
    yield "imports only always-system DLLs", \
        sorted(n for n in pe.imports() if n.lower() not in ALWAYS_SYSTEM) == [], pe.imports()
    yield "window subsystem", pe.subsystem == 2, pe.subsystem


def window_tool_checks(path):
    """The publisher tools with a window (launcher-brand-studio.exe), double-clicked from where a
    publisher unpacked the bundle: only system DLLs (common controls are loaded at run time from
    the system folder), a window program (no console comes up), and a manifest that asks for
    common controls 6, per-monitor DPI awareness and no elevation."""
    pe = Pe(path)
    yield "imports only always-system DLLs", \
        sorted(n for n in pe.imports() if n.lower() not in ALWAYS_SYSTEM) == [], pe.imports()
    yield "GUI subsystem", pe.subsystem == 2, pe.subsystem
    resources = pe.resources() if pe.dirs[2][0] else {}
    manifests = [data for (kind, name, _), data in resources.items() if kind == RT_MANIFEST and name == 1]
    yield "one manifest", len(manifests) == 1, len(manifests)
    manifest = manifests[0] if manifests else b""
    yield "manifest asks for common controls 6", \
        re.search(rb'name="Microsoft\.Windows\.Common-Controls"\s+version="6\.0\.0\.0"', manifest) is not None, None
    yield "manifest is per-monitor DPI aware", \
        b"PerMonitorV2" in manifest and b"<dpiAware" in manifest and b"true/pm" in manifest, None
    yield "manifest runs as the person who starts it", b'level="asInvoker"' in manifest, None


def main(args):
    brand = SAMPLE_BRAND
    if args[:1] == ["--tools"]:
        return report({path: tool_checks(path) for path in args[1:]})
    if args[:1] == ["--stand-ins"]:
        return report({path: stand_in_checks(path) for path in args[1:]})
    if args[:1] == ["--window-tools"]:
        return report({path: window_tool_checks(path) for path in args[1:]})
    if args[:1] == ["--brand"]:
        with open(args[1], encoding="utf-8") as f:
            brand = json.load(f)
        args = args[2:]
    return report({path: checks(path, brand) for path in args})


def report(checks_of):
    passed = failed = 0
    for path, results in checks_of.items():
        for name, ok, seen in results:
            if ok:
                passed += 1
            else:
                failed += 1
                print("FAIL %s: %s (seen: %r)" % (path, name, seen))
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

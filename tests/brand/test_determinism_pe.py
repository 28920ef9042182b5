"""The brand core's resource code gives the same bytes on every build: pe_dump
(tests/brand/determinism/pe_dump.cpp) prints digests of brand.res written from the sample brand's
converted parts and of both built launchers branded with it (once as they are, once grown so that
their relocations move), natively, under the 64-bit Wine and under the 32-bit Wine (the run's
prefixes), and the lines must be the same. What the native build writes is read by others'
tools as well: windres compiles the brand.res and writes it back byte for byte; pefile finds
every branded launcher's checksum valid and in it the resources of the built launcher (the voice
that was grown excepted); osslsigncode finds nothing wrong with the checksum."""

import subprocess
import sys
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "static"))
import check_pe  # noqa: E402

DUMP = {"native": ROOT / "build" / "native" / "tests" / "brand" / "determinism" / "pe_dump",
        "win64": ROOT / "build" / "win64" / "tests" / "brand" / "determinism" / "pe_dump.exe",
        "win32": ROOT / "build" / "win32" / "tests" / "brand" / "determinism" / "pe_dump.exe"}
PARTS = ROOT / "build" / "native" / "brand"  # the sample brand, converted by the native build
LAUNCHERS = [ROOT / "build" / "win64" / "launcher.exe", ROOT / "build" / "win32" / "launcher.exe"]
TEXTS = {
    "default_caption": "自動インストール",
    "installed_last_line": "ご不明な点は「スタートガイド」をご覧ください。",
    "company_name": "VELMORA CORPORATION",
    "file_description": "VELMORA インストーラー",
    "product_name": "VELMORA インストーラー",
    "legal_copyright": "Copyright (C) VELMORA CORPORATION",
    "product_version": "1,1,0,0",
    "file_version": (ROOT / "VERSION").read_text().strip().replace(".", ","),
}


def windows(path):
    return "Z:" + str(path).replace("/", "\\")


@pytest.fixture(scope="module")
def native(tmp_path_factory):
    missing = [str(p) for p in [*DUMP.values(), *LAUNCHERS, PARTS / "brand.res"] if not p.is_file()]
    if missing:
        pytest.fail("not built: " + ", ".join(missing) + " (run scripts/build.sh)", pytrace=False)
    work = tmp_path_factory.mktemp("pe_dump")
    texts = work / "texts.txt"
    texts.write_text("".join(f"{k}={v}\n" for k, v in TEXTS.items()), encoding="utf-8")
    written = work / "written"
    written.mkdir()
    lines = subprocess.run(
        [str(DUMP["native"]), str(PARTS), str(texts), *map(str, LAUNCHERS), "--write", str(written)],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, check=True, timeout=300).stdout
    return {"lines": lines, "texts": texts, "written": written}


def test_the_native_build_brands_every_launcher_with_a_valid_checksum(native):
    lines = native["lines"].splitlines()
    assert len(lines) == 2 + 2 * 5 and all("checksum-valid 1" in line for line in lines
                                           if " checksum-valid " in line)


@pytest.mark.parametrize("build, bits", [("win64", 64), ("win32", 32)])
def test_every_build_gives_the_same_bytes(native, wine, build, bits):
    arguments = [windows(PARTS), windows(native["texts"]), *map(windows, LAUNCHERS)]
    result = wine.get(bits).run(DUMP[build], *arguments, timeout=600)
    assert result.returncode == 0, result.stderr.decode("utf-8", "replace")
    assert result.stdout.decode("ascii").replace("\r\n", "\n") == native["lines"]


def test_what_the_core_writes_is_read_by_other_tools(native, tmp_path):
    import pefile
    written = native["written"]
    res = written / "brand.res"
    for windres in ("x86_64-w64-mingw32-windres", "i686-w64-mingw32-windres"):
        subprocess.run([windres, "-J", "res", "-O", "coff", "-i", str(res), "-o", str(tmp_path / "res.o")],
                       check=True)
    subprocess.run(["x86_64-w64-mingw32-windres", "-J", "res", "-O", "res", "-i", str(res), "-o",
                    str(tmp_path / "again.res")], check=True)
    assert (tmp_path / "again.res").read_bytes() == res.read_bytes()

    for index, built in enumerate(LAUNCHERS):
        expected = check_pe.Pe(built).resources()
        for variant in ("", "-grown"):
            path = written / f"launcher{index}{variant}.exe"
            pe = pefile.PE(str(path))
            assert pe.verify_checksum(), path.name
            found = {}
            for t in pe.DIRECTORY_ENTRY_RESOURCE.entries:
                for n in t.directory.entries:
                    for lang in n.directory.entries:
                        key = (str(t.name) if t.name else t.id, str(n.name) if n.name else n.id, lang.id)
                        found[key] = pe.get_data(lang.data.struct.OffsetToData, lang.data.struct.Size)
            changed = sorted(key for key in expected if found.get(key) != expected[key])
            assert set(found) == set(expected), path.name
            assert changed == ([] if not variant else [("WAVE", "VOICE02", 1041)]), path.name
            verify = subprocess.run(["osslsigncode", "verify", "-in", str(path)], stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT, text=True).stdout
            assert "PE checksum" in verify and "invalid PE checksum" not in verify, verify

"""The release bundle, made from the programs scripts/build.sh built: what it holds, its
checksums, its installer.ini template, and the same bytes every time."""

import hashlib
import json
import re
import subprocess
import time
import zipfile
from pathlib import Path

import pytest

import bundle
import build as release_build
from common import ReleaseError
from conftest import ROOT, osslsigncode_verify, run_release
from pe_file import MACHINE_AMD64, MACHINE_I386, read_header

VERSION = (ROOT / "VERSION").read_text().strip()
TOP = f"launcher-{VERSION}"
EPOCH = 1700000000  # 2023-11-14 22:13:20 UTC

GUIDES = sorted(f"docs/{p.name}" for p in (ROOT / "docs").glob("*.md"))
# launcher-brand.exe, try's stand-in and the studio with the sample brand (as the source tree holds
# it), the fonts and libFLAC's licence.
BRAND_TOOL = (["launcher-brand/launcher-brand.exe", "launcher-brand/try-stand-in.exe",
               "launcher-brand/launcher-brand-studio.exe",
               "launcher-brand/LICENSE-libFLAC.txt",
               "launcher-brand/fonts/LICENSE-NotoSansCJK.txt",
               "launcher-brand/fonts/NotoSansCJK-Bold.ttc", "launcher-brand/fonts/NotoSansCJK-Regular.ttc"] +
              ["launcher-brand/sample/" + str(p.relative_to(ROOT / "brands" / "sample"))
               for p in (ROOT / "brands" / "sample").rglob("*") if p.is_file()])
LISTED = sorted([
    "32bit-for-all-windows/launcher.exe",
    "64bit-for-64bit-windows-only/launcher.exe",
    "launcher-check.exe",
    "installer.ini",
    "README.txt",
    "SHA256SUMS",
] + GUIDES + BRAND_TOOL)

# Keys the template leaves commented out, so that the launcher's own (its brand's) value holds.
COMMENTED_OUT = {("WINDOW", "TITLE")}
# Every key the launcher reads, by section.
KEYS = {
    "WINDOW": ["WIDTH", "HEIGHT", "TITLE"],
    "LINK": ["INSTALL", "CUSTUM"],
    "SSS": ["LAUNCH", "LAUNCHPATH", "LAUNCHEXE"],
    "APP1": ["KEY", "NAME", "VALUE", "ACTION", "PARAM"],
    "SWITCH": ["MSGBOX", "MSG", "LAUNCH", "LAUNCHPATH", "LAUNCHEXE"],
}


def make_bundle(built, out, *args):
    result = run_release("--no-build", "--build-dir", built.dir, "--out", out, *args,
                         env=_env(), password=None)
    assert result.returncode == 0, result.stderr.decode()
    return out / f"{TOP}.zip", result


def _env():
    import os
    return dict(os.environ, SOURCE_DATE_EPOCH=str(EPOCH))


@pytest.fixture(scope="module")
def made(built, tmp_path_factory):
    zip_path, result = make_bundle(built, tmp_path_factory.mktemp("bundle"))
    return zip_path, result


@pytest.fixture(scope="module")
def files(made):
    with zipfile.ZipFile(made[0]) as archive:
        return {info.filename: archive.read(info) for info in archive.infolist()}


@pytest.fixture(scope="module")
def unpacked(made, tmp_path_factory):
    """The bundle unpacked by Info-ZIP's unzip, not by the code that wrote it."""
    folder = tmp_path_factory.mktemp("unpacked")
    subprocess.run(["unzip", "-q", str(made[0]), "-d", str(folder)], check=True)
    return folder / TOP


def test_unpacks_to_the_listed_files(unpacked):
    found = sorted(str(p.relative_to(unpacked)) for p in unpacked.rglob("*") if p.is_file())
    assert found == LISTED


def test_checksums_match_sha256sums(unpacked):
    sums = (unpacked / "SHA256SUMS").read_text()
    listed = {}
    for line in sums.splitlines():
        digest, name = re.fullmatch(r"([0-9a-f]{64})  (\S+)", line).groups()
        listed[name] = digest
    assert sorted(listed) == [name for name in LISTED if name != "SHA256SUMS"]
    for name, digest in listed.items():
        assert hashlib.sha256((unpacked / name).read_bytes()).hexdigest() == digest, name
    # The check publishers run themselves.
    result = subprocess.run(["sha256sum", "--strict", "-c", "SHA256SUMS"], cwd=unpacked,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    assert result.returncode == 0, result.stdout.decode()


def test_the_programs_are_the_built_ones_in_the_right_folders(built, unpacked):
    for name, source, machine in (
            ("32bit-for-all-windows/launcher.exe", built.launcher32, MACHINE_I386),
            ("64bit-for-64bit-windows-only/launcher.exe", built.launcher64, MACHINE_AMD64),
            ("launcher-check.exe", built.checker32, MACHINE_I386),
            ("launcher-brand/launcher-brand.exe", built.brand_tool32, MACHINE_I386),
            ("launcher-brand/try-stand-in.exe", built.stand_in32, MACHINE_I386),
            ("launcher-brand/launcher-brand-studio.exe", built.brand_studio32, MACHINE_I386)):
        assert (unpacked / name).read_bytes() == source.read_bytes(), name
        assert read_header(unpacked / name).machine == machine, name


def test_every_program_carries_a_valid_checksum(unpacked):
    import pefile
    for name in (n for n in LISTED if n.endswith(".exe")):
        assert pefile.PE(str(unpacked / name), fast_load=True).verify_checksum(), name


def test_the_guides_are_the_ones_in_the_tree(unpacked):
    for name in GUIDES:
        assert (unpacked / name).read_bytes() == (ROOT / name).read_bytes()


def test_the_note_says_which_launcher_to_ship(unpacked):
    note = (unpacked / "README.txt").read_bytes()
    assert b"\n" not in note.replace(b"\r\n", b"")
    # UTF-8 with a byte-order mark, which every Notepad reads as UTF-8.
    assert note.startswith(b"\xef\xbb\xbf")
    text = note[3:].decode("utf-8")
    japanese, english = text.split("=" * 78)
    # Japanese first, for the release staff, saying the same.
    assert japanese.startswith(f"インストーラー ランチャー {VERSION}\r\n")
    assert "32bit-for-all-windows\\launcher.exe\r\n    こちらを出荷してください。" in japanese
    assert "64bit-for-64bit-windows-only\\launcher.exe\r\n    64 ビット Windows" in japanese
    assert "でのみ動作します" in japanese and "ARM64" in japanese
    assert "2023-11-14 にコミット" in japanese and "SOURCE_DATE_EPOCH=1700000000" in japanese
    assert "プログラムは署名なしです。" in japanese
    assert f"Installer launcher {VERSION}" in english
    assert "32bit-for-all-windows\\launcher.exe\r\n    Ship this one" in text
    assert "runs on every supported Windows" in text
    # Which program to double-click, and which is for the command line.
    for part in (japanese, english):
        assert "launcher-brand\\launcher-brand-studio.exe" in part
    assert "launcher-brand\\launcher-brand-studio.exe をダブルクリックしてください。" in japanese
    assert "Double-click launcher-brand\\launcher-brand-studio.exe." in english
    assert "64bit-for-64bit-windows-only\\launcher.exe\r\n    Runs ONLY on 64-bit Windows" in text
    assert "ARM64" in text
    assert "2023-11-14" in text and "SOURCE_DATE_EPOCH=1700000000" in text
    assert "not signed" in text


def test_the_template_is_cp932_with_crlf(unpacked):
    data = (unpacked / "installer.ini").read_bytes()
    assert not data.startswith((b"\xef\xbb\xbf", b"\xff\xfe", b"\xfe\xff"))
    assert b"\n" not in data.replace(b"\r\n", b"")
    assert data.decode("cp932").replace("\r\n", "\n") == \
        (ROOT / "samples" / "installer-template.ini").read_text(encoding="utf-8")


def test_the_template_is_lint_clean(built, unpacked, tmp_path):
    (tmp_path / "setup").mkdir()
    (tmp_path / "setup" / "setup.exe").write_bytes(b"MZ")
    (tmp_path / "installer.ini").write_bytes((unpacked / "installer.ini").read_bytes())
    result = subprocess.run([str(built.native_checker), "lint", str(tmp_path), "--json"],
                            stdout=subprocess.PIPE)
    assert result.returncode == 0
    assert json.loads(result.stdout)["findings"] == []


def test_the_template_explains_every_key_in_japanese(unpacked):
    text = (unpacked / "installer.ini").read_bytes().decode("cp932")
    sections = {}
    current = None
    for line in text.split("\r\n"):
        match = re.fullmatch(r"\[(\w+)\]", line)
        if match:
            current = match.group(1)
            sections[current] = []
        elif current:
            sections[current].append(line)
    assert list(sections) == list(KEYS)
    for section, keys in KEYS.items():
        lines = sections[section]
        for key in keys:
            # The caption is left to the launcher's brand: its line is there to uncomment.
            written = f";{key}=" if (section, key) in COMMENTED_OUT else f"{key}="
            assert written in [line.split("=")[0] + "=" for line in lines if "=" in line
                               and (written[0] == ";" or not line.startswith(";"))], (section, key)
            assert (written[0] == ";") == (f"{key}=" not in [line.split("=")[0] + "=" for line in lines])
            # The key's explanation comes before it: "; KEY: ...".
            explanation = [i for i, line in enumerate(lines) if line.startswith(f"; {key}: ")]
            setting = [i for i, line in enumerate(lines) if line.startswith(written)]
            assert explanation and explanation[0] < setting[0], (section, key)
    for term in ("レジストリ", "キー", "値", "既定値", "引数", "です。", "ます。"):
        assert term in text, term
    # Polite style throughout: no plain-form sentence ends in the explanations.
    assert not re.search(r"[^すん]る。|だ。|である。", text)


def test_the_same_inputs_give_the_same_zip_bytes(built, made, tmp_path):
    again, _ = make_bundle(built, tmp_path)
    assert again.read_bytes() == made[0].read_bytes()


def test_the_tools_language_leaves_the_bundle_as_it_is(built, made, tmp_path):
    for env, args in (({"LANG": "ja_JP.UTF-8", "LC_ALL": ""}, []), ({}, ["--lang", "ja"])):
        out = tmp_path / (env.get("LANG", "") + "-".join(args))
        result = run_release("--no-build", "--build-dir", built.dir, "--out", out, *args,
                             env=dict(_env(), **env), password=None)
        assert result.returncode == 0, result.stderr.decode()
        assert result.stdout.decode("utf-8").startswith(f"release: {out / TOP}.zip を書き込みました。\n")
        assert (out / f"{TOP}.zip").read_bytes() == made[0].read_bytes()


def test_the_guides_go_in_both_languages(unpacked):
    for name in ("make-it-yours", "releasing"):
        for guide in (f"docs/{name}.md", f"docs/{name}.ja.md"):
            assert (unpacked / guide).read_bytes() == (ROOT / guide).read_bytes()


def test_entries_have_fixed_order_times_and_permissions(made):
    with zipfile.ZipFile(made[0]) as archive:
        infos = archive.infolist()
    names = [info.filename for info in infos]
    assert names == sorted(names) == [f"{TOP}/{name}" for name in LISTED]
    stamp = time.gmtime(EPOCH)
    for info in infos:
        assert info.date_time == (stamp.tm_year, stamp.tm_mon, stamp.tm_mday, stamp.tm_hour,
                                  stamp.tm_min, stamp.tm_sec // 2 * 2)
        assert info.external_attr >> 16 == 0o100644
        assert info.create_system == 3
        assert info.extra == b""


def test_the_command_prints_each_checksum(made, files):
    printed = made[1].stdout.decode()
    for name, data in files.items():
        if not name.endswith("SHA256SUMS"):
            assert f"{hashlib.sha256(data).hexdigest()}  {name}" in printed


def test_a_signed_bundle(built, material, tmp_path):
    import pefile
    zip_path, _ = make_bundle(built, tmp_path, "--pkcs12", material.p12,
                              "--password-file", _password_file(tmp_path))
    folder = tmp_path / "unpacked"
    subprocess.run(["unzip", "-q", str(zip_path), "-d", str(folder)], check=True)
    for name in ("32bit-for-all-windows/launcher.exe", "64bit-for-64bit-windows-only/launcher.exe",
                 "launcher-check.exe", "launcher-brand/launcher-brand.exe",
                 "launcher-brand/try-stand-in.exe", "launcher-brand/launcher-brand-studio.exe"):
        assert osslsigncode_verify(folder / TOP / name, material.ca).returncode == 0, name
        assert pefile.PE(str(folder / TOP / name), fast_load=True).verify_checksum(), name
    note = (folder / TOP / "README.txt").read_bytes().decode("utf-8-sig")
    assert "The programs are signed by \"CN = Test Publisher signer" in note
    assert "プログラムは「CN = Test Publisher signer" in note and "」による署名付きです。" in note
    result = subprocess.run(["sha256sum", "-c", "SHA256SUMS"], cwd=folder / TOP,
                            stdout=subprocess.PIPE)
    assert result.returncode == 0


def _password_file(folder):
    from pki import PASSWORD
    path = folder / "password"
    path.write_text(PASSWORD + "\n")
    path.chmod(0o600)
    return path


@pytest.mark.parametrize("failure", ["expired-key", "time-stamp-server-unreachable",
                                     "time-stamp-server-fails-while-signing"])
def test_a_failed_signing_writes_no_bundle(built, material, tmp_path_factory, failure):
    # The expired key and a server that never answers are refused before anything is built or
    # staged; a server that answers the release's first request but fails while the staged
    # programs are being signed must not leave the staging folder either.
    from tsa import TimeStampServer, closed_port_url
    out = tmp_path_factory.mktemp("out")
    server = None
    if failure == "expired-key":
        signing = ["--pkcs12", material.expired_p12]
    elif failure == "time-stamp-server-unreachable":
        signing = ["--pkcs12", material.p12, "--timestamp", closed_port_url()]
    else:
        server = TimeStampServer(tmp_path_factory.mktemp("tsa"), material.tsa_key,
                                 material.tsa_cert, material.ca)
        server.answers = 1
        signing = ["--pkcs12", material.p12, "--timestamp", server.url, "--ca", material.ca]
    try:
        result = run_release("--no-build", "--build-dir", built.dir, "--out", out, *signing,
                             env=_env())
    finally:
        if server:
            server.close()
    stderr = result.stderr.decode("utf-8", "replace")
    assert result.returncode == 3, stderr
    assert list(out.iterdir()) == []
    if server:
        assert server.requests >= 2 and "the 32-bit launcher.exe" in stderr, stderr
        assert ".release-" not in stderr


def test_missing_programs_are_named(tmp_path):
    result = run_release("--no-build", "--build-dir", tmp_path / "nothing", "--out", tmp_path,
                         env=_env(), password=None)
    assert result.returncode == 2
    assert b"nothing/win32/launcher.exe is missing" in result.stderr
    assert [p.name for p in tmp_path.iterdir()] == []


def test_a_template_with_findings_stops_the_bundle(built):
    with pytest.raises(ReleaseError) as caught:
        bundle.lint_template(built.native_checker,
                             b"[LINK]\r\nCUSTOM=/custom\r\n", Path("template.ini"))
    assert caught.value.message_id == "template-lint"
    assert "CUSTUM" in caught.value.message()


@pytest.mark.parametrize("cache, known", [
    ("LAUNCHER_BRAND_DIR:UNINITIALIZED=/brands/x\n", False),
    ("LAUNCHER_BRAND_DIR:PATH=/brands/x\n", True),
    ("LAUNCHER_BRAND_DIR:STRING=/brands/x\n", True),
    ("OTHER:PATH=/x\n", False),
])
def test_a_brand_the_tree_cannot_build_is_refused(tmp_path, cache, known):
    (tmp_path / "CMakeCache.txt").write_text(cache)
    assert release_build._knows_brand(tmp_path) == known


@pytest.mark.parametrize("args, says", [
    (["--brand"], b"--brand needs a value"),
    (["--brand", "/nonexistent/brand"], b"/nonexistent/brand is not a folder"),
    (["--brand", ".", "--no-build"], b"--brand needs a build"),
    (["--timestamp", "http://127.0.0.1:1/"], b"--timestamp is a signing option, but no key"),
    (["stray"], b"unexpected argument stray"),
])
def test_command_line_mistakes(args, says):
    result = run_release(*args, password=None)
    assert result.returncode == 2
    assert says in result.stderr
    assert result.stdout == b""


@pytest.mark.parametrize("args, env, says", [
    (["--brand"], {"LANG": "ja_JP.UTF-8", "LC_ALL": ""}, "release: エラー: --brand には値が必要です。"),
    (["--lang", "ja", "stray"], {}, "release: エラー: 余分な引数 stray があります。"),
    (["--lang", "fr"], {}, "release: error: --lang takes ja or en, not fr\n"),
    (["--lang", "fr"], {"LANG": "ja_JP.UTF-8", "LC_ALL": ""},
     "release: エラー: --lang に指定できるのは ja か en です（指定された値: fr）。\n"),
    (["sign", "--lang=ja", "in.exe"], {}, "release: エラー: sign には入力の exe と出力のファイルが必要です"),
])
def test_command_line_mistakes_in_the_users_language(args, env, says):
    import os
    result = run_release(*args, env=dict(os.environ, **env), password=None)
    assert result.returncode == 2
    assert says in result.stderr.decode("utf-8")
    assert result.stdout == b""


def test_help_in_japanese():
    result = run_release("--help", "--lang", "ja", password=None)
    assert result.returncode == 0
    import messages
    assert result.stdout.decode("utf-8") == messages.text_in("ja", "usage")

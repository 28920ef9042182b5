"""The Japanese guides to making the launcher yours and to releasing: each beside its English
version, the two linked to each other and from the README, in polite documentation Japanese,
with every link leading somewhere. Whether they read well is checked by reading them."""

import re

import pytest

from conftest import ROOT

GUIDES = ["make-it-yours", "releasing"]
LINK = re.compile(r"\]\(([^)\s]+)\)")


def slug(heading):
    """The anchor GitHub makes of a heading."""
    return re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-")


def anchors(path):
    text = re.sub(r"```.*?```", "", path.read_text(encoding="utf-8"), flags=re.S)
    return {slug(m.group(1)) for m in re.finditer(r"^#+ (.+)$", text, re.M)}


def prose(path):
    """The text without code blocks and inline code."""
    text = re.sub(r"```.*?```", "", path.read_text(encoding="utf-8"), flags=re.S)
    return re.sub(r"`[^`]*`", "", text)


@pytest.mark.parametrize("name", GUIDES)
def test_each_guide_in_both_languages_linked_both_ways_and_from_the_readme(name):
    english, japanese = ROOT / "docs" / f"{name}.md", ROOT / "docs" / f"{name}.ja.md"
    assert f"]({name}.ja.md)" in english.read_text(encoding="utf-8")
    assert f"]({name}.md)" in japanese.read_text(encoding="utf-8")
    readme = (ROOT / "README.md").read_text(encoding="utf-8")
    assert f"](docs/{name}.ja.md)" in readme and f"](docs/{name}.md)" in readme


@pytest.mark.parametrize("name", GUIDES)
def test_japanese_guide_in_polite_style(name):
    # The sentences of the running text: tables and bold lead words left out, a closing
    # parenthesis looked through.
    text = "\n".join(line for line in prose(ROOT / "docs" / f"{name}.ja.md").splitlines()
                     if not line.startswith("|"))
    text = re.sub(r"\*\*[^*]*\*\*", "", text).replace("\n", "")
    sentences = [re.sub(r"（[^（）]*）。$", "。", s) for s in re.findall(r"[^。]+。", text)]
    assert len(sentences) > 40
    plain = [s for s in sentences if re.search(r"([^すん]る|だ|である|[^し]た)。$", s)]
    assert plain == []
    others = [s for s in sentences
              if not re.search(r"(です|ます|ません|ください|でした|ました)。$", s)]
    assert len(others) < 0.05 * len(sentences), others


def test_the_guides_use_the_usual_terms():
    text = "".join(prose(ROOT / "docs" / f"{name}.ja.md") for name in GUIDES)
    for term in ("レジストリ", "キー", "値", "既定値", "引数", "署名", "証明書", "タイムスタンプ"):
        assert term in text, term


@pytest.mark.parametrize("name", [f"{g}{suffix}" for g in GUIDES for suffix in (".md", ".ja.md")])
def test_every_link_leads_somewhere(name):
    path = ROOT / "docs" / name
    for target in LINK.findall(prose(path)):
        if target.startswith(("http://", "https://")):
            continue
        file, _, anchor = target.partition("#")
        linked = (path.parent / file) if file else path
        assert linked.is_file(), (name, target)
        if anchor:
            assert anchor in anchors(linked), (name, target)

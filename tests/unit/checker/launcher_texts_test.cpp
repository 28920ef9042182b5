// The launcher's own texts as the checker reads them from a launcher: the rule by which
// LoadStringA turns a string resource into code page 932 within its buffer (the expected bytes
// are what the launcher's LoadStringA gave under Wine in a Japanese prefix), texts from a
// program file into the dry run, and a launcher that cannot be read.
#include "checker/launcher_texts.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "pe/pe_fixture.h"
#include "checker/lint.h"
#include "checker/simulate.h"
#include "checker_files.h"
#include "config/settings.h"
#include "support/fake_registry.h"

namespace {

struct LoadCase {
    const char* name;
    std::u16string text;
    size_t width;
    std::string loaded;
};

TEST(LauncherTexts, LoadedAsLoadStringAGivesThem)
{
    const LoadCase cases[] = {
        {"plain", u"Setup", 100, "Setup"},
        {"japanese", u"\u81ea\u52d5\u30a4\u30f3\u30b9\u30c8\u30fc\u30eb", 100,  // 自動インストール
         "\x8e\xa9\x93\xae\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5b\x83\x8b"},
        {"trail-byte-0x5c", u"\u30bd", 100, "\x83\x5c"},                        // ソ
        {"hangul", u"a\ud55cb", 100, "a?b"},
        {"wave-dash-is-not-fullwidth-tilde", u"\u301c\uff5e", 100, "?\x81\x60"},
        // Outside the Basic Multilingual Plane: two units, each without a form.
        {"surrogate-pair", u"\U00020bb7\u7530", 100, "??\x93\x63"},                // 𠮷田
        {"lone-surrogate", std::u16string{char16_t(0xd842), u'x'}, 100, "?x"},
        {"cut-plain", u"abcdef", 4, "abc"},
        // あいう is six bytes: a buffer of 6 keeps two characters, not a lead byte of the third.
        {"double-byte-straddles-the-end", u"\u3042\u3044\u3046", 6, "\x82\xa0\x82\xa2"},
        {"double-byte-fits-exactly", u"\u3042\u3044\u3046", 7, "\x82\xa0\x82\xa2\x82\xa4"},
        {"double-byte-after-one", u"a\u3042b", 3, "a"},
        {"one-byte-buffer", u"abc", 1, ""},
        {"empty", u"", 100, ""},
    };
    for (const LoadCase& c : cases)
        EXPECT_EQ(LoadedString(c.text, c.width), c.loaded) << c.name;

    // The widths the launcher loads them with: the caption keeps 99 bytes, whole characters.
    std::u16string long_caption(60, u'\u3042');
    EXPECT_EQ(LoadedString(long_caption, TITLE_WIDTH).size(), 98u);
}

std::vector<uint8_t> StringBlock(const std::u16string& guide, const std::u16string& title)
{
    // Block 7 holds strings 96 to 111: 105 is its tenth, 106 its eleventh.
    std::vector<uint8_t> out;
    for (int i = 0; i < 16; ++i) {
        std::u16string text = i == 9 ? guide : i == 10 ? title : u"";
        out.push_back((uint8_t)text.size());
        out.push_back((uint8_t)(text.size() >> 8));
        for (char16_t c : text) {
            out.push_back((uint8_t)c);
            out.push_back((uint8_t)(c >> 8));
        }
    }
    return out;
}

std::string Launcher(const std::vector<pe_fixture::Resource>& resources)
{
    pe_fixture::Layout layout;
    layout.resources = resources;
    pe_fixture::Built built = pe_fixture::Build(layout);
    return std::string(built.image.begin(), built.image.end());
}

const char16_t BRAND_TITLE[] = u"\u30df\u30e9\u30a4 \u30aa\u30d5\u30a3\u30b9";   // ミライ オフィス
const char BRAND_TITLE_CP932[] = "\x83\x7e\x83\x89\x83\x43 \x83\x49\x83\x74\x83\x42\x83\x58";
const char16_t BRAND_GUIDE[] = u"Call \u30bd\u30d5\u30c8 0120";                 // Call ソフト 0120
const char BRAND_GUIDE_CP932[] = "Call \x83\x5c\x83\x74\x83\x67 0120";

TEST(LauncherTexts, ABrandedLauncherGivesTheDryRunItsTexts)
{
    std::string folder = MakeTempFolder("launcher_texts");
    MakeEntry(folder, "setup/setup.exe");
    std::string launcher = folder + "/launcher.exe";
    WriteBytes(launcher, Launcher({{pe_fixture::Id(6), pe_fixture::Id(7), pe_fixture::Id(1041),
                                    StringBlock(BRAND_GUIDE, BRAND_TITLE)}}));
    LauncherTexts texts = ReadLauncherTexts(launcher);
    ASSERT_EQ(texts.problem, LAUNCHER_TEXTS_READ);
    EXPECT_EQ(texts.file, launcher);
    EXPECT_EQ(texts.defaultTitle, BRAND_TITLE_CP932);
    EXPECT_EQ(texts.seeGuide, BRAND_GUIDE_CP932);

    // A normal run without TITLE takes the launcher's caption; with it, the file's.
    std::string ini = folder + "/installer.ini";
    FakeRegistryReset();
    static Simulation sim;
    SimulateRun(folder.c_str(), ini.c_str(), "C:\\dist\\", texts, &sim);
    EXPECT_EQ(sim.title, BRAND_TITLE_CP932);
    WriteBytes(ini, IniCp932("[WINDOW]\nTITLE=Own\n"));
    SimulateRun(folder.c_str(), ini.c_str(), "C:\\dist\\", texts, &sim);
    EXPECT_EQ(sim.title, "Own");

    // An installed product without [SWITCH] MSG: the launcher's last line closes the message.
    WriteBytes(ini, IniCp932("[APP1]\nKEY=SOFTWARE\\Maker\\Product\n[SWITCH]\nMSGBOX=1\n"));
    FakeRegistryAddKey("SOFTWARE");
    FakeRegistryAddKey("SOFTWARE\\Maker");
    FakeRegistryAddKey("SOFTWARE\\Maker\\Product");
    SimulateRun(folder.c_str(), ini.c_str(), "C:\\dist\\", texts, &sim);
    ASSERT_EQ(sim.outcome.kind, CHECK_INSTALLED_MESSAGE);
    std::string text = sim.outcome.text;
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), BRAND_GUIDE_CP932);
    FakeRegistryReset();
}

struct UnreadableCase {
    const char* name;
    std::string bytes;  // empty: no file at all
    int problem;
};

TEST(LauncherTexts, AnUnreadableLauncherIsAFindingAndTheSampleTextsStand)
{
    std::string image = Launcher({{pe_fixture::Id(6), pe_fixture::Id(7), pe_fixture::Id(1041),
                                   StringBlock(BRAND_GUIDE, BRAND_TITLE)}});
    std::string cut = image.substr(0, 0x200);  // headers whose sections lie past the end
    const UnreadableCase cases[] = {
        {"missing", "", LAUNCHER_FILE_MISSING},
        {"not-a-program", "[WINDOW]\r\nTITLE=x\r\n", LAUNCHER_NOT_PROGRAM},
        {"cut-short", cut, LAUNCHER_DAMAGED},
        {"other-strings", Launcher({{pe_fixture::Id(6), pe_fixture::Id(2), pe_fixture::Id(1041),
                                     StringBlock(u"a", u"b")}}),
         LAUNCHER_NO_STRINGS},
        {"no-resources", Launcher({}), LAUNCHER_NO_STRINGS},
    };
    LauncherTexts builtIn = BuiltInLauncherTexts();
    for (const UnreadableCase& c : cases) {
        std::string folder = MakeTempFolder("launcher_texts");
        MakeEntry(folder, "setup/setup.exe");
        std::string launcher = folder + "/launcher.exe";
        if (!c.bytes.empty())
            WriteBytes(launcher, c.bytes);
        LauncherTexts texts = ReadLauncherTexts(launcher);
        EXPECT_EQ(texts.problem, c.problem) << c.name;
        EXPECT_EQ(texts.file, launcher) << c.name;
        EXPECT_EQ(texts.defaultTitle, builtIn.defaultTitle) << c.name;
        EXPECT_EQ(texts.seeGuide, builtIn.seeGuide) << c.name;

        LintReport report;
        LintDistribution(folder.c_str(), nullptr, "C:\\dist\\", texts, &report);
        ASSERT_EQ(report.findings.size(), 2u) << c.name;  // no-ini, then this one
        const Finding& f = report.findings[1];
        EXPECT_EQ(f.code, "launcher-unreadable") << c.name;
        EXPECT_EQ(f.severity, SEVERITY_ERROR) << c.name;
        EXPECT_EQ(f.line, 0) << c.name;
        for (Language language : {LANG_EN, LANG_JA}) {
            EXPECT_NE(f.message.In(language).find(launcher), std::string::npos) << c.name;
            EXPECT_NE(f.message.In(language).find("--launcher"), std::string::npos) << c.name;
        }
    }

    // Larger than any launcher: refused without reading it all. A sparse file costs no disk.
    std::string folder = MakeTempFolder("launcher_texts");
    std::string big = folder + "/launcher.exe";
    WriteBytes(big, image);
    ASSERT_EQ(truncate(big.c_str(), (off_t)LAUNCHER_MAX_BYTES + 1), 0);
    EXPECT_EQ(ReadLauncherTexts(big).problem, LAUNCHER_FILE_TOO_BIG);
}

}  // namespace

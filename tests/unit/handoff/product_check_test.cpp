/*
 * Checks DecideInstalledProducts, which walks the numbered [APPn] rules of an installer.ini, tests
 * each rule's KEY, NAME and VALUE against a fake registry, and fills a CheckOutcome. The outcome
 * holds a kind, the deciding rule and any text, path or program. The fixture gives each test a
 * fresh temporary folder and an empty registry, along with a program folder and the message pieces
 * in code page 932. Every test then writes its ini, sets registry entries and calls Decide, and
 * TearDown checks the registry log. The suites cover the rule walk and its value reads, each
 * action's outcome, the [SWITCH] launch path limit, DisplayName's buffer and room, and two helpers
 * on their own.
 */
#include "handoff/product_check.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/fake_registry.h"

namespace {

// The message pieces in code page 932, as the launcher's string table holds them.
const std::string kAlready = "\x82\xb7\x82\xc5\x82\xc9";  // すでに
const std::string kInstalledTail =                         // がインストールされています。
    "\x82\xaa\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5b\x83\x8b\x82\xb3\x82\xea\x82\xc4\x82\xa2"
    "\x82\xdc\x82\xb7\x81\x42";
const std::string kSeeGuide =  // ご不明な点は「スタートガイド」をご覧ください。
    "\x82\xb2\x95\x73\x96\xbe\x82\xc8\x93\x5f\x82\xcd\x81\x75\x83\x58\x83\x5e\x81\x5b\x83\x67"
    "\x83\x4b\x83\x43\x83\x68\x81\x76\x82\xf0\x82\xb2\x97\x97\x82\xad\x82\xbe\x82\xb3\x82\xa2"
    "\x81\x42";
const std::string kSo = "\x83\x5c";     // ソ: its trail byte is the code of a backslash
const std::string kHyou = "\x95\x5c";   // 表, likewise
const std::string kA = "\x83\x41";      // ア

// Ends every line, the last one too, with CRLF. An empty list gives an empty file.
std::string Ini(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// With valueName empty only the key is created. The data goes in as raw bytes, so text without a
// NUL, or with bytes after one, can be stored.
struct RegEntry {
    std::string key;
    std::string valueName;  // empty: the key alone
    std::string data;
};

// Each test writes its own installer.ini into a fresh folder and starts from an empty registry.
// Whatever the path through the check, every key it opened must be closed again.
class ProductCheckFixture : public ::testing::Test {
protected:
    // mkdtemp rewrites the trailing XXXXXX in place, hence the writable copy with its NUL. The
    // message pieces point into file-level strings that outlive every test.
    void SetUp() override
    {
        FakeRegistryReset();
        std::string pattern = ::testing::TempDir() + "product_check_XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        ASSERT_NE(nullptr, mkdtemp(buffer.data()));
        dir_ = buffer.data();
        iniPath_ = dir_ + "/installer.ini";
        SetFolder("C:", "\\media\\");
        strings_.already = kAlready.c_str();
        strings_.installedTail = kInstalledTail.c_str();
        strings_.seeGuide = kSeeGuide.c_str();
    }

    // The ini is removed first because rmdir only removes an empty folder.
    void TearDown() override
    {
        const FakeRegistryLog& log = FakeRegistryRecord();
        EXPECT_EQ(0, FakeRegistryOpenHandles()) << "a registry key was left open";
        EXPECT_EQ(log.opens, log.closes);
        EXPECT_EQ(0, log.badCloses);
        EXPECT_EQ(0, log.badReads);
        unlink(iniPath_.c_str());
        rmdir(dir_.c_str());
    }

    // Binary mode writes the CRLF line ends byte for byte.
    void WriteIni(const std::string& text)
    {
        FILE* file = fopen(iniPath_.c_str(), "wb");
        ASSERT_NE(nullptr, file);
        fwrite(text.data(), 1, text.size(), file);
        fclose(file);
    }

    void SetRegistry(const std::vector<RegEntry>& entries)
    {
        for (const RegEntry& entry : entries) {
            if (entry.valueName.empty()) {
                FakeRegistryAddKey(entry.key);
            } else {
                FakeRegistrySetValue(entry.key, entry.valueName, entry.data);
            }
        }
    }

    // Zeroing first, together with the ASSERT_LT checks, leaves at least one NUL after each part.
    void SetFolder(const std::string& drive, const std::string& dir)
    {
        memset(&folder_, 0, sizeof(folder_));
        ASSERT_LT(drive.size(), sizeof(folder_.drive));
        ASSERT_LT(dir.size(), sizeof(folder_.dir));
        memcpy(folder_.drive, drive.data(), drive.size());
        memcpy(folder_.dir, dir.data(), dir.size());
    }

    // The 'Z' fill makes any field the decision leaves unterminated differ from its expected text.
    // Passing false hands the check no program folder.
    CheckOutcome Decide(bool withFolder = true)
    {
        CheckOutcome outcome;
        memset(&outcome, 'Z', sizeof(outcome));
        DecideInstalledProducts(iniPath_.c_str(), withFolder ? &folder_ : nullptr, &strings_,
                                &outcome);
        return outcome;
    }

    std::string dir_;
    std::string iniPath_;
    // Program folder as drive and dir; the [SWITCH] launch path is built from it.
    PathParts folder_;
    CheckStrings strings_;
};

// Four lines joined by "\n", with none after the last. name is the DisplayName line, and last is
// the [SWITCH] MSG or the guide sentence.
std::string InstalledMessage(const std::string& name, const std::string& last)
{
    return kAlready + "\n" + name + "\n" + kInstalledTail + "\n" + last;
}

// ---------------------------------------------------------------------------------------------
// The rule walk: which rule decides, and what is read from the registry on the way.

struct WalkCase {
    const char* name;
    std::string ini;
    std::vector<RegEntry> registry;
    int kind;
    // Number of the [APPn] section that decided, or 0 when none did.
    int rule;
    std::vector<std::string> reads;  // "key|value name", in order
    std::string neverOpened;         // a key the walk must not even ask for
};

class RuleWalkTest : public ProductCheckFixture,
                     public ::testing::WithParamInterface<WalkCase> {};

TEST_P(RuleWalkTest, FirstMatchingRuleDecides)
{
    const WalkCase& c = GetParam();
    WriteIni(c.ini);
    SetRegistry(c.registry);

    CheckOutcome outcome = Decide();

    EXPECT_EQ(c.kind, outcome.kind);
    EXPECT_EQ(c.rule, outcome.rule);
    // Only value reads are logged, so a rule testing the key alone adds nothing, while a value
    // tested by two rules is read once for each.
    EXPECT_EQ(c.reads, FakeRegistryRecord().reads);
    if (!c.neverOpened.empty()) {
        EXPECT_FALSE(FakeRegistryWasAskedFor(c.neverOpened));
    }
}

// One rule that matches only when Version equals value exactly, with action MSG.
std::string RuleWithValue(const std::string& value)
{
    return Ini({"[APP1]", "KEY=SOFTWARE\\Maker\\Product", "NAME=Version", "VALUE=" + value,
                "ACTION=MSG", "PARAM=found"});
}

// Nine rules whose keys do not exist, then a tenth that matches.
std::string TenRules()
{
    // APP10 must be reached, so section numbers are not limited to one digit.
    std::vector<std::string> lines;
    for (int n = 1; n <= 9; ++n) {
        lines.push_back("[APP" + std::to_string(n) + "]");
        lines.push_back("KEY=SOFTWARE\\Missing" + std::to_string(n));
    }
    lines.insert(lines.end(), {"[APP10]", "KEY=SOFTWARE\\Tenth", "ACTION=LAUNCH", "PARAM=x"});
    return Ini(lines);
}

const std::string kProduct = "SOFTWARE\\Maker\\Product";
// Format of one entry of FakeRegistryRecord().reads.
const std::string kVersionRead = kProduct + "|Version";
// With its NUL this takes 256 bytes. Padding up to 259 or 260 bytes still fits the 260-byte buffer
// and matches, and 255 bytes without a NUL leave room for one. 261 bytes do not fit and never
// match.
const std::string kA255(255, 'a');

// A missing key skips its rule, but a missing section number ends the walk, so APP3 after a gap is
// never asked for. KEY alone, or NAME or VALUE alone, decides on the key existing without reading
// a value. With both, the stored bytes up to the first NUL must equal VALUE in length and case
// whatever their type, so DWORD 1 does not match "1". An ACTION other than exact MSG or LAUNCH
// goes the [SWITCH] way: DisplayName is read, and with no [SWITCH] section the run is normal
// though rule 1 decided.
INSTANTIATE_TEST_SUITE_P(
    Cases, RuleWalkTest,
    ::testing::Values(
        WalkCase{"NoFileNoRule", "", {}, CHECK_NORMAL_RUN, 0, {}, ""},
        WalkCase{"AbsentKeySkippedNextRuleDecidesOnExistence",
                 Ini({"[APP1]", "KEY=SOFTWARE\\Gone", "ACTION=MSG", "PARAM=one",
                      "[APP2]", "KEY=SOFTWARE\\Here", "ACTION=MSG", "PARAM=two"}),
                 {{"SOFTWARE\\Here", "", ""}},
                 CHECK_SHOW_MESSAGE, 2, {}, ""},
        WalkCase{"GapEndsTheRules",
                 Ini({"[APP1]", "KEY=SOFTWARE\\Gone", "[APP3]", "KEY=SOFTWARE\\Third",
                      "ACTION=MSG", "PARAM=three"}),
                 {{"SOFTWARE\\Third", "", ""}},
                 CHECK_NORMAL_RUN, 0, {}, "SOFTWARE\\Third"},
        WalkCase{"FirstMatchStopsTheWalk",
                 Ini({"[APP1]", "KEY=SOFTWARE\\One", "ACTION=LAUNCH", "PARAM=x",
                      "[APP2]", "KEY=SOFTWARE\\Two", "ACTION=MSG", "PARAM=y"}),
                 {{"SOFTWARE\\One", "", ""}, {"SOFTWARE\\Two", "", ""}},
                 CHECK_LAUNCH_COMMAND, 1, {}, "SOFTWARE\\Two"},
        WalkCase{"RulesBeyondNineAreRead", TenRules(), {{"SOFTWARE\\Tenth", "", ""}},
                 CHECK_LAUNCH_COMMAND, 10, {}, ""},
        WalkCase{"EqualTextMatches", RuleWithValue("1.0"),
                 {{kProduct, "Version", RegText("1.0")}},
                 CHECK_SHOW_MESSAGE, 1, {kVersionRead}, ""},
        WalkCase{"LongerTextDoesNotMatch", RuleWithValue("1.0"),
                 {{kProduct, "Version", RegText("1.00")}},
                 CHECK_NORMAL_RUN, 0, {kVersionRead}, ""},
        WalkCase{"NumberDoesNotMatchItsDigits", RuleWithValue("1"),
                 {{kProduct, "Version", RegDword(1)}},
                 CHECK_NORMAL_RUN, 0, {kVersionRead}, ""},
        WalkCase{"TypeIsNotExamined", RuleWithValue("1.0"),
                 {{kProduct, "Version", RegDword(0x302e31)}},  // bytes "1.0" and a NUL
                 CHECK_SHOW_MESSAGE, 1, {kVersionRead}, ""},
        WalkCase{"LetterCaseCounts", RuleWithValue("abc"),
                 {{kProduct, "Version", RegText("ABC")}},
                 CHECK_NORMAL_RUN, 0, {kVersionRead}, ""},
        WalkCase{"AbsentValueNeverMatches", RuleWithValue("1.0"), {{kProduct, "", ""}},
                 CHECK_NORMAL_RUN, 0, {kVersionRead}, ""},
        WalkCase{"TextStoredWithoutNul", RuleWithValue("1.0"),
                 {{kProduct, "Version", "1.0"}},
                 CHECK_SHOW_MESSAGE, 1, {kVersionRead}, ""},
        WalkCase{"TextEndsAtFirstNul", RuleWithValue("1.0"),
                 {{kProduct, "Version", std::string("1.0\0junk", 8)}},
                 CHECK_SHOW_MESSAGE, 1, {kVersionRead}, ""},
        WalkCase{"NameWithoutValueTestsExistenceOnly",
                 Ini({"[APP1]", "KEY=" + kProduct, "NAME=Version", "ACTION=MSG", "PARAM=p"}),
                 {{kProduct, "", ""}},
                 CHECK_SHOW_MESSAGE, 1, {}, ""},
        WalkCase{"ValueWithoutNameTestsExistenceOnly",
                 Ini({"[APP1]", "KEY=" + kProduct, "VALUE=1.0", "ACTION=MSG", "PARAM=p"}),
                 {{kProduct, "", ""}},
                 CHECK_SHOW_MESSAGE, 1, {}, ""},
        WalkCase{"FailedValueTestGoesOnToNextRule",
                 Ini({"[APP1]", "KEY=" + kProduct, "NAME=Version", "VALUE=2.0", "ACTION=MSG",
                      "PARAM=new", "[APP2]", "KEY=" + kProduct, "NAME=Version", "VALUE=1.0",
                      "ACTION=MSG", "PARAM=old"}),
                 {{kProduct, "Version", RegText("1.0")}},
                 CHECK_SHOW_MESSAGE, 2, {kVersionRead, kVersionRead}, ""},
        WalkCase{"LowerCaseMsgReportsInstalled",
                 Ini({"[APP1]", "KEY=" + kProduct, "ACTION=msg", "PARAM=p"}),
                 {{kProduct, "DisplayName", RegText("Product X")}},
                 CHECK_NORMAL_RUN, 1, {kProduct + "|DisplayName"}, ""},
        WalkCase{"InstalledReadsDisplayNameAfterTheValue",
                 Ini({"[APP1]", "KEY=" + kProduct, "NAME=Version", "VALUE=1.0",
                      "[SWITCH]", "MSGBOX=1"}),
                 {{kProduct, "Version", RegText("1.0")}},
                 CHECK_INSTALLED_MESSAGE, 1, {kVersionRead, kProduct + "|DisplayName"}, ""},
        // Data read into the 260-byte buffer: text of 255 bytes (the longest VALUE) followed by
        // its NUL and padding up to the size named.
        WalkCase{"Data259BytesWithNul", RuleWithValue(kA255),
                 {{kProduct, "Version", kA255 + std::string(4, '\0')}},
                 CHECK_SHOW_MESSAGE, 1, {kVersionRead}, ""},
        WalkCase{"Data260BytesWithNul", RuleWithValue(kA255),
                 {{kProduct, "Version", kA255 + std::string(1, '\0') + "pad!"}},
                 CHECK_SHOW_MESSAGE, 1, {kVersionRead}, ""},
        WalkCase{"Data261BytesNeverMatches", RuleWithValue(kA255),
                 {{kProduct, "Version", kA255 + std::string(1, '\0') + "pad!!"}},
                 CHECK_NORMAL_RUN, 0, {kVersionRead}, ""},
        WalkCase{"Data255BytesWithoutNul", RuleWithValue(kA255),
                 {{kProduct, "Version", kA255}},
                 CHECK_SHOW_MESSAGE, 1, {kVersionRead}, ""}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The outcome of the deciding rule, with its text, path and program name.

struct OutcomeCase {
    const char* name;
    std::string ini;
    std::vector<RegEntry> registry;
    int kind;
    std::string text;
    std::string path;
    // LAUNCHEXE as written.
    std::string program;
};

class OutcomeTest : public ProductCheckFixture,
                    public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(OutcomeTest, GivesTheOutcomeWithItsText)
{
    const OutcomeCase& c = GetParam();
    WriteIni(c.ini);
    SetRegistry(c.registry);
    // Setting this value also makes kProduct exist, which lets rule 1 decide in every case, and
    // installed messages show "Product X" as their second line.
    FakeRegistrySetValue(kProduct, "DisplayName", RegText("Product X"));

    CheckOutcome outcome = Decide();

    EXPECT_EQ(c.kind, outcome.kind);
    EXPECT_EQ(1, outcome.rule);
    EXPECT_EQ(c.text, std::string(outcome.text));
    if (c.kind == CHECK_SWITCH_LAUNCH || c.kind == CHECK_CLOSE) {
        EXPECT_EQ(c.path, std::string(outcome.path));
        EXPECT_EQ(c.program, std::string(outcome.program));
    }
}

// One rule on kProduct with the given ACTION and PARAM; an empty ACTION sends it the [SWITCH] way.
std::string Rule(const std::string& action, const std::string& param)
{
    return Ini({"[APP1]", "KEY=" + kProduct, "ACTION=" + action, "PARAM=" + param});
}

std::string Installed(const std::vector<std::string>& switchLines)
{
    std::vector<std::string> lines = {"[APP1]", "KEY=" + kProduct, "ACTION=", "[SWITCH]"};
    lines.insert(lines.end(), switchLines.begin(), switchLines.end());
    return Ini(lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutcomeTest,
    ::testing::Values(
        OutcomeCase{"MsgBackslashBreaksLine", Rule("MSG", "First line\\Second line"), {},
                    CHECK_SHOW_MESSAGE, "First line\nSecond line", "", ""},
        OutcomeCase{"MsgDoubleByteTrailStaysWhole",
                    Rule("MSG", kSo + "\\" + kHyou + "\\end\\"), {},
                    CHECK_SHOW_MESSAGE, kSo + "\n" + kHyou + "\nend\n", "", ""},
        OutcomeCase{"MsgBackslashRightAfterDoubleByteChar",
                    Rule("MSG", "a" + kSo + "\\\\b"), {},
                    CHECK_SHOW_MESSAGE, "a" + kSo + "\n\nb", "", ""},
        OutcomeCase{"LaunchKeepsCommandLineAsWritten",
                    Rule("LAUNCH", "\"C:\\Program Files\\" + kSo + "\\x.exe\" /q\\"), {},
                    CHECK_LAUNCH_COMMAND, "\"C:\\Program Files\\" + kSo + "\\x.exe\" /q\\", "",
                    ""},
        OutcomeCase{"InstalledMessageWithGuide", Installed({"MSGBOX=1"}), {},
                    CHECK_INSTALLED_MESSAGE, InstalledMessage("Product X", kSeeGuide), "", ""},
        OutcomeCase{"InstalledMessageKeepsBackslashesOfSwitchMsg",
                    Installed({"MSGBOX=1", "MSG=Call us\\" + kSo}), {},
                    CHECK_INSTALLED_MESSAGE, InstalledMessage("Product X", "Call us\\" + kSo), "",
                    ""},
        OutcomeCase{"MessageBoxWinsOverLaunch",
                    Installed({"MSGBOX=1", "LAUNCH=1", "LAUNCHEXE=update.exe"}), {},
                    CHECK_INSTALLED_MESSAGE, InstalledMessage("Product X", kSeeGuide), "", ""},
        OutcomeCase{"NeitherSwitchRunsNormally", Installed({"MSGBOX=0", "LAUNCH=0"}), {},
                    CHECK_NORMAL_RUN, "", "", ""},
        OutcomeCase{"NoSwitchSectionRunsNormally", Rule("", "ignored"), {}, CHECK_NORMAL_RUN,
                    "", "", ""},
        OutcomeCase{"SwitchLaunchAddsOneMoreBackslash",
                    Installed({"LAUNCH=1", "LAUNCHPATH=tools\\", "LAUNCHEXE=update.exe"}), {},
                    CHECK_SWITCH_LAUNCH, "", "C:\\media\\\\tools\\update.exe", "update.exe"},
        OutcomeCase{"SwitchLaunchWithoutFolder",
                    Installed({"LAUNCH=1", "LAUNCHEXE=update.exe"}), {},
                    CHECK_SWITCH_LAUNCH, "", "C:\\media\\\\update.exe", "update.exe"},
        OutcomeCase{"SwitchLaunchWithEmptyExeStillLaunches",
                    Installed({"LAUNCH=1", "LAUNCHPATH=tools\\"}), {},
                    CHECK_SWITCH_LAUNCH, "", "C:\\media\\\\tools\\", ""},
        OutcomeCase{"SwitchLaunchNotANumber",
                    Installed({"LAUNCH=yes", "LAUNCHEXE=update.exe"}), {},
                    CHECK_NORMAL_RUN, "", "", ""}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) {
        return std::string(info.param.name);
    });

// Without a DisplayName value the installed message still shows, with an empty second line.
TEST_F(ProductCheckFixture, MissingDisplayNameLeavesSecondLineEmpty)
{
    WriteIni(Installed({"MSGBOX=1"}));
    FakeRegistryAddKey(kProduct);

    CheckOutcome outcome = Decide();

    EXPECT_EQ(CHECK_INSTALLED_MESSAGE, outcome.kind);
    EXPECT_EQ(InstalledMessage("", kSeeGuide), std::string(outcome.text));
}

// ---------------------------------------------------------------------------------------------
// [SWITCH] launch path and the program folder it is built from.

struct SwitchPathCase {
    const char* name;
    std::string drive;
    std::string dir;
    int kind;
    std::string path;
};

class SwitchPathTest : public ProductCheckFixture,
                       public ::testing::WithParamInterface<SwitchPathCase> {};

TEST_P(SwitchPathTest, PathIsStartedWholeOrNotAtAll)
{
    const SwitchPathCase& c = GetParam();
    SetFolder(c.drive, c.dir);
    WriteIni(Installed({"LAUNCH=1", "LAUNCHPATH=tools\\", "LAUNCHEXE=update.exe"}));
    FakeRegistryAddKey(kProduct);

    CheckOutcome outcome = Decide();

    EXPECT_EQ(c.kind, outcome.kind);
    EXPECT_EQ(c.path, std::string(outcome.path));
}

// Drive (2) + folder + "\" + "tools\" (6) + "update.exe" (10): a 236-byte folder gives 255.
const std::string kDir236 = "\\" + std::string(234, 'd') + "\\";
// One byte more makes 256 bytes, which don't fit with the NUL, so the check closes rather than
// launch a cut path.
const std::string kDir237 = "\\" + std::string(235, 'd') + "\\";

// A drive root, a network folder with no drive and a folder named with ソ all join the same way,
// each keeping the extra backslash after dir.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchPathTest,
    ::testing::Values(
        SwitchPathCase{"DriveRoot", "D:", "\\", CHECK_SWITCH_LAUNCH, "D:\\\\tools\\update.exe"},
        SwitchPathCase{"NetworkFolder", "", "\\\\server\\share\\", CHECK_SWITCH_LAUNCH,
                       "\\\\server\\share\\\\tools\\update.exe"},
        SwitchPathCase{"DoubleByteFolder", "C:", "\\" + kSo + "\\", CHECK_SWITCH_LAUNCH,
                       "C:\\" + kSo + "\\\\tools\\update.exe"},
        SwitchPathCase{"LongestPathThatFits", "C:", kDir236, CHECK_SWITCH_LAUNCH,
                       "C:" + kDir236 + "\\tools\\update.exe"},
        SwitchPathCase{"OneByteTooLongClosesInstead", "C:", kDir237, CHECK_CLOSE, ""}),
    [](const ::testing::TestParamInfo<SwitchPathCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(ProductCheckFixture, UnknownProgramFolderClosesInsteadOfLaunching)
{
    WriteIni(Installed({"LAUNCH=1", "LAUNCHEXE=update.exe"}));
    FakeRegistryAddKey(kProduct);

    // With no program folder a switch launch becomes a close with an empty path.
    CheckOutcome outcome = Decide(false);

    EXPECT_EQ(CHECK_CLOSE, outcome.kind);
    EXPECT_STREQ("", outcome.path);
}

// ---------------------------------------------------------------------------------------------
// DisplayName: the 1024-byte buffer, and a name too long for the 999-byte message.

struct DisplayNameCase {
    const char* name;
    // Raw DisplayName bytes read into a 1024-byte buffer. 1023 bytes without a NUL, or 1024 ending
    // in one, give a name; 1024 without a NUL, or any 1025, give an empty second line.
    std::string data;
    std::string nameLine;  // the second line of the message
};

class DisplayNameTest : public ProductCheckFixture,
                        public ::testing::WithParamInterface<DisplayNameCase> {};

TEST_P(DisplayNameTest, DataThatFitsBecomesTheSecondLine)
{
    const DisplayNameCase& c = GetParam();
    // "MSG=m" keeps the last line to one byte, leaving the name 961 bytes of room.
    WriteIni(Installed({"MSGBOX=1", "MSG=m"}));
    FakeRegistrySetValue(kProduct, "DisplayName", c.data);

    CheckOutcome outcome = Decide();

    ASSERT_EQ(CHECK_INSTALLED_MESSAGE, outcome.kind);
    EXPECT_EQ(InstalledMessage(c.nameLine, "m"), std::string(outcome.text));
}

// With a one-byte last line the message leaves 999 - 6 - 28 - 1 - 3 = 961 bytes for the name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayNameTest,
    ::testing::Values(
        DisplayNameCase{"Fits", RegText("Product X"), "Product X"},
        DisplayNameCase{"Data1023BytesWithoutNul", std::string(1023, 'N'),
                        std::string(961, 'N')},
        DisplayNameCase{"Data1024BytesWithNul", std::string(1023, 'N') + std::string(1, '\0'),
                        std::string(961, 'N')},
        DisplayNameCase{"Data1024BytesWithoutNulIsEmpty", std::string(1024, 'N'), ""},
        DisplayNameCase{"Data1025BytesIsEmpty",
                        std::string(1000, 'N') + std::string(25, '\0'), ""}),
    [](const ::testing::TestParamInfo<DisplayNameCase>& info) {
        return std::string(info.param.name);
    });

struct LongNameCase {
    const char* name;
    std::string msg;
    size_t nameBytes;  // bytes of the product name kept
};

class LongDisplayNameTest : public ProductCheckFixture,
                            public ::testing::WithParamInterface<LongNameCase> {};

// "A" and then double-byte characters, so every character boundary falls at an odd length.
TEST_P(LongDisplayNameTest, NameGivesWayAtCharacterBoundary)
{
    const LongNameCase& c = GetParam();
    // 1 + 500 × 2 = 1001 bytes, more than any room the message leaves.
    std::string displayName = "A";
    for (int i = 0; i < 500; ++i) {
        displayName += kA;
    }
    // An empty MSG counts as absent, so the guide becomes the last line.
    WriteIni(Installed({"MSGBOX=1", c.msg.empty() ? "MSG=" : "MSG=" + c.msg}));
    FakeRegistrySetValue(kProduct, "DisplayName", RegText(displayName));
    const std::string last = c.msg.empty() ? kSeeGuide : c.msg;

    CheckOutcome outcome = Decide();

    ASSERT_EQ(CHECK_INSTALLED_MESSAGE, outcome.kind);
    std::string text = outcome.text;
    EXPECT_LE(text.size(), 999u);
    EXPECT_EQ(InstalledMessage(displayName.substr(0, c.nameBytes), last), text);
}

// The fixed lines take 6 + 28 bytes plus three breaks, 37 in all. With the 46-byte guide 916 bytes
// remain, cut to 915 at a character boundary.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongDisplayNameTest,
    ::testing::Values(
        // 999 - 37 - 10 = 952 bytes of room, which ends in the middle of a character.
        LongNameCase{"RoomEndsInsideCharacter", std::string(10, 'm'), 951},
        LongNameCase{"RoomEndsOnBoundary", std::string(11, 'm'), 951},
        LongNameCase{"GuideAsLastLine", "", 915}),
    [](const ::testing::TestParamInfo<LongNameCase>& info) {
        return std::string(info.param.name);
    });

// ---------------------------------------------------------------------------------------------
// The pieces on their own.

struct DataCase {
    const char* name;
    std::string bytes;  // buffer content before the call, padded with 'Z' up to the width
    // Byte count the read reports, which may exceed the buffer width.
    size_t size;
    // Whether the read succeeded.
    bool ok;
    std::string text;
};

class RegistryDataAsTextTest : public ::testing::TestWithParam<DataCase> {};

// Data counts as text only when the read succeeded, size is above 0 and at most the width, and a
// NUL lies within the data or fits right after it; otherwise the buffer is emptied. With width 8,
// 7 bytes get a NUL written after them, 8 bytes without a NUL give "", and an early NUL cuts the
// text to "ab".
TEST_P(RegistryDataAsTextTest, UsableOnlyWithANulInsideTheBuffer)
{
    const DataCase& c = GetParam();
    const size_t width = 8;
    char guarded[width + 4];
    memset(guarded, 'Z', sizeof(guarded));
    // Only the case's bytes are copied, so past them the buffer keeps 'Z'.
    memcpy(guarded, c.bytes.data(), c.bytes.size());

    RegistryDataAsText(guarded, width, c.size, c.ok);

    EXPECT_EQ(c.text, std::string(guarded, strnlen(guarded, width)));
    EXPECT_EQ(std::string(4, 'Z'), std::string(guarded + width, 4)) << "wrote past the buffer";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryDataAsTextTest,
    ::testing::Values(
        DataCase{"TextWithNul", std::string("abc\0", 4), 4, true, "abc"},
        DataCase{"ShortWithoutNul", "abc", 3, true, "abc"},
        DataCase{"RoomForNulLeft", "abcdefg", 7, true, "abcdefg"},
        DataCase{"FullWithNul", std::string("abcdefg\0", 8), 8, true, "abcdefg"},
        DataCase{"FullWithEarlyNul", std::string("ab\0defgh", 8), 8, true, "ab"},
        DataCase{"FullWithoutNul", "abcdefgh", 8, true, ""},
        DataCase{"MoreThanFits", std::string("abc\0efgh", 8), 9, true, ""},
        DataCase{"FailedRead", std::string("abc\0", 4), 4, false, ""},
        DataCase{"NoData", "abc", 0, true, ""}),
    [](const ::testing::TestParamInfo<DataCase>& info) { return std::string(info.param.name); });

struct ComposeCase {
    const char* name;
    std::string nameText;
    size_t width;
    std::string expected;
};

class ComposeInstalledMessageTest : public ::testing::TestWithParam<ComposeCase> {};

// "AL", "TT", "LL" and three breaks take 9 bytes, so width 14 holds all of NAME with the NUL,
// width 12 leaves room for 2 bytes and width 10 for none. The name is cut at a character boundary:
// for x and two double-byte characters, room 2 keeps "x" and room 3 keeps x and one character.
TEST_P(ComposeInstalledMessageTest, LastTwoLinesSurvive)
{
    const ComposeCase& c = GetParam();
    char out[64];
    memset(out, 'Z', sizeof(out));

    ComposeInstalledMessage("AL", c.nameText.c_str(), "TT", "LL", out, c.width);

    EXPECT_EQ(c.expected, std::string(out));
    // Only the byte right after the width is checked.
    EXPECT_EQ('Z', out[c.width]) << "wrote past the buffer";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeInstalledMessageTest,
    ::testing::Values(
        ComposeCase{"Fits", "NAME", 20, "AL\nNAME\nTT\nLL"},
        ComposeCase{"ExactFit", "NAME", 14, "AL\nNAME\nTT\nLL"},
        ComposeCase{"NameShortened", "NAME", 12, "AL\nNA\nTT\nLL"},
        ComposeCase{"NameDropped", "NAME", 10, "AL\n\nTT\nLL"},
        ComposeCase{"RoomEndsInsideCharacter", "x" + kA + kA, 12, "AL\nx\nTT\nLL"},
        ComposeCase{"RoomEndsOnBoundary", "x" + kA + kA, 13, "AL\nx" + kA + "\nTT\nLL"},
        // A buffer too small for the fixed lines keeps what fits from the start.
        ComposeCase{"BufferTooSmallForFixedLines", "NAME", 8, "AL\nNAME"}),
    [](const ::testing::TestParamInfo<ComposeCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace

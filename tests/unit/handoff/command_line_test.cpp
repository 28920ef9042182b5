/*
 * Checks two helpers that prepare the start of a program. JoinCommandLine joins argument strings
 * with single spaces into a caller's buffer, whole or not at all, with no quoting.
 * ResolveProgramPath finds the file a program path names by asking an existence test passed in by
 * the caller. Here FakeExists answers from g_existing and records each path it is asked about in
 * g_tried, so every case checks the order and number of probes as well as the result. Output
 * buffers start filled with 'Z', so an expected empty string proves a NUL was written even on
 * failure.
 */
#include "handoff/command_line.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// JoinCommandLine

struct JoinCase {
    const char* name;
    std::vector<const char*> args;
    // Width handed to the join. It must not exceed COMMAND_LINE_WIDTH, the size of the test's
    // buffer.
    size_t width;
    bool ok;
    const char* expected;
};

class JoinCommandLineTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinCommandLineTest, JoinsWithSingleSpacesAndNoQuoting)
{
    const JoinCase& c = GetParam();
    char out[COMMAND_LINE_WIDTH];
    memset(out, 'Z', sizeof(out));
    ASSERT_LE(c.width, sizeof(out));

    bool ok = JoinCommandLine(c.args.data(), static_cast<int>(c.args.size()), out, c.width);

    EXPECT_EQ(c.ok, ok);
    EXPECT_STREQ(c.expected, out);
}

// An empty last argument adds no space, and quotes, backslashes and a double-byte character pass
// as they are. "setup.exe abc" is 13 bytes plus its NUL, so width 14 fits exactly and width 13
// fails with an empty result rather than a cut line. With width 10 the 9-byte "setup.exe" and its
// NUL fit, but the space after it does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoinCommandLineTest,
    ::testing::Values(
        JoinCase{"EmptyLinkLeavesNoTrailingSpace", {"setup.exe", ""}, COMMAND_LINE_WIDTH, true,
                 "setup.exe"},
        JoinCase{"LinkValueFollowsAfterOneSpace", {"setup.exe", "/typical"}, COMMAND_LINE_WIDTH,
                 true, "setup.exe /typical"},
        JoinCase{"InnerSpaceStaysUnquoted", {"setup.exe", "two words"}, COMMAND_LINE_WIDTH, true,
                 "setup.exe two words"},
        JoinCase{"QuotesAndBackslashesPassUntouched",
                 {"setup.exe", "\"C:\\a b\\\" \x83\x5c"}, COMMAND_LINE_WIDTH, true,
                 "setup.exe \"C:\\a b\\\" \x83\x5c"},
        JoinCase{"SingleProgramName", {"update.exe"}, COMMAND_LINE_WIDTH, true, "update.exe"},
        JoinCase{"EmptyProgramNameAlone", {""}, COMMAND_LINE_WIDTH, true, ""},
        JoinCase{"ExactFit", {"setup.exe", "abc"}, 14, true, "setup.exe abc"},
        JoinCase{"OneByteShortIsRefusedNotCut", {"setup.exe", "abc"}, 13, false, ""},
        JoinCase{"SeparatorItselfDoesNotFit", {"setup.exe", "a"}, 10, false, ""}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

TEST(JoinCommandLine, LongestLinkValueArrivesWhole)
{
    // "setup.exe " and 255 bytes make 265, so this passes only if COMMAND_LINE_WIDTH holds at
    // least 266 bytes with the NUL.
    const std::string kLong255(255, 'x');
    const char* args[] = {"setup.exe", kLong255.c_str()};
    char out[COMMAND_LINE_WIDTH];
    ASSERT_TRUE(JoinCommandLine(args, 2, out, sizeof(out)));
    EXPECT_EQ("setup.exe " + kLong255, std::string(out));
}

// ---------------------------------------------------------------------------------------------
// ResolveProgramPath

std::vector<std::string> g_existing;
// FakeExists is a plain function and reads both globals, so each case resets them before the call.
std::vector<std::string> g_tried;

// Records the path before looking it up, so probes of missing files show in g_tried too.
bool FakeExists(const char* path)
{
    g_tried.push_back(path);
    for (const std::string& existing : g_existing) {
        if (existing == path) {
            return true;
        }
    }
    return false;
}

struct ResolveCase {
    const char* name;
    std::string path;
    std::vector<std::string> existing;
    // Width of the output handed to ResolveProgramPath, at most the test's 512-byte buffer.
    size_t width;
    bool ok;
    std::string expected;
    std::vector<std::string> tries;  // every path handed to the existence test, in order
};

class ResolveProgramPathTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveProgramPathTest, FindsTheFileToStart)
{
    const ResolveCase& c = GetParam();
    // Set before the call, since FakeExists consults these while the resolver runs.
    g_existing = c.existing;
    g_tried.clear();
    char out[512];
    memset(out, 'Z', sizeof(out));
    ASSERT_LE(c.width, sizeof(out));

    bool ok = ResolveProgramPath(c.path.c_str(), FakeExists, out, c.width);

    EXPECT_EQ(c.ok, ok);
    EXPECT_EQ(c.expected, std::string(out));
    EXPECT_EQ(c.tries, g_tried);
}

const std::string kDir = "C:\\media\\";
// The trail byte of ソ (0x83 0x5C) is the code of a backslash.
const std::string kSo = "\x83\x5c";
// "C:\" is 3 bytes and the closing backslash 1, so 246 'd's make 250. With "abcde" and an
// extension the path reaches 259 bytes and fits RESOLVED_PATH_WIDTH with its NUL. "abcdef" would
// need 261, so no name is probed at all, not even a cut one.
const std::string kDir250 = "C:\\" + std::string(246, 'd') + "\\";  // 250 bytes

// A dot in the file part means the path alone is probed and used as it is, even when it is
// missing. Without one, .com, .exe, .bat and .cmd are tried in that order up to the first that
// exists, and the bare path is never tried. Only the part after the last '\' or '/' counts, and a
// trail byte equal to '\' is no separator. A dotted path too long for width 10, and an empty path,
// are never probed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveProgramPathTest,
    ::testing::Values(
        ResolveCase{"DotMeansThePathItself",
                    kDir + "setup\\setup.exe",
                    {kDir + "setup\\setup.exe", kDir + "setup\\setup.exe.com"},
                    RESOLVED_PATH_WIDTH, true, kDir + "setup\\setup.exe",
                    {kDir + "setup\\setup.exe"}},
        ResolveCase{"DotAndMissingFileTriesNothingElse",
                    kDir + "setup\\setup.exe",
                    {kDir + "setup\\setup.exe.exe"},
                    RESOLVED_PATH_WIDTH, false, "",
                    {kDir + "setup\\setup.exe"}},
        ResolveCase{"NoDotTriesExtensionsInOrder",
                    kDir + "tool",
                    {kDir + "tool.bat", kDir + "tool.cmd"},
                    RESOLVED_PATH_WIDTH, true, kDir + "tool.bat",
                    {kDir + "tool.com", kDir + "tool.exe", kDir + "tool.bat"}},
        ResolveCase{"ComComesBeforeExe",
                    kDir + "tool",
                    {kDir + "tool.exe", kDir + "tool.com"},
                    RESOLVED_PATH_WIDTH, true, kDir + "tool.com",
                    {kDir + "tool.com"}},
        ResolveCase{"BarePathItselfIsNeverTried",
                    kDir + "tool",
                    {kDir + "tool"},
                    RESOLVED_PATH_WIDTH, false, "",
                    {kDir + "tool.com", kDir + "tool.exe", kDir + "tool.bat",
                     kDir + "tool.cmd"}},
        ResolveCase{"DotInFolderOnlyDoesNotCount",
                    "C:\\app.v2\\tool",
                    {"C:\\app.v2\\tool.exe"},
                    RESOLVED_PATH_WIDTH, true, "C:\\app.v2\\tool.exe",
                    {"C:\\app.v2\\tool.com", "C:\\app.v2\\tool.exe"}},
        ResolveCase{"SlashSeparatesToo",
                    "C:\\app.v2/tool",
                    {"C:\\app.v2/tool.cmd"},
                    RESOLVED_PATH_WIDTH, true, "C:\\app.v2/tool.cmd",
                    {"C:\\app.v2/tool.com", "C:\\app.v2/tool.exe", "C:\\app.v2/tool.bat",
                     "C:\\app.v2/tool.cmd"}},
        // The file part is "v1.0ソtool": it holds a dot, so the path is used as it is. Taking
        // the trail byte of ソ for a separator would leave "tool" and try extensions instead.
        ResolveCase{"TrailByteOfDoubleByteCharIsNoSeparator",
                    "C:\\app\\v1.0" + kSo + "tool",
                    {"C:\\app\\v1.0" + kSo + "tool", "C:\\app\\v1.0" + kSo + "tool.exe"},
                    RESOLVED_PATH_WIDTH, true, "C:\\app\\v1.0" + kSo + "tool",
                    {"C:\\app\\v1.0" + kSo + "tool"}},
        ResolveCase{"DoubleByteFolderNameWithoutDot",
                    "C:\\" + kSo + "\\tool",
                    {"C:\\" + kSo + "\\tool.exe"},
                    RESOLVED_PATH_WIDTH, true, "C:\\" + kSo + "\\tool.exe",
                    {"C:\\" + kSo + "\\tool.com", "C:\\" + kSo + "\\tool.exe"}},
        ResolveCase{"LongestPathWithExtensionFits",
                    kDir250 + "abcde",  // 255 bytes, 259 with an extension
                    {kDir250 + "abcde.exe"},
                    RESOLVED_PATH_WIDTH, true, kDir250 + "abcde.exe",
                    {kDir250 + "abcde.com", kDir250 + "abcde.exe"}},
        ResolveCase{"ExtensionThatWouldNotFitIsNeverTriedCut",
                    kDir250 + "abcdef",  // 256 bytes, 260 with an extension
                    {kDir250 + "abcdef.com", kDir250 + "abcdef.co"},
                    RESOLVED_PATH_WIDTH, false, "",
                    {}},
        ResolveCase{"PathWithDotThatWouldNotFit",
                    kDir + "setup.exe",
                    {kDir + "setup.exe"},
                    10, false, "",
                    {}},
        ResolveCase{"EmptyPath", "", {""}, RESOLVED_PATH_WIDTH, false, "", {}}),
    [](const ::testing::TestParamInfo<ResolveCase>& info) {
        // The case name becomes the test name suffix, so it must stay a valid identifier.
        return std::string(info.param.name);
    });

}  // namespace

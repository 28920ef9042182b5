// A trial's record read back, and what it showed said: the hand-off and the button behind it,
// a window closed without one, a rule that ended the run.
#include "brand/trial/trial.h"
#include "brand/trial/trial_record.h"
#include "brand/trial/trial_report.h"

#include <gtest/gtest.h>

#include <string>

#include "brand/messages/brand_messages.h"
#include "handoff/product_check.h"

namespace {

// Every record line and every start path is built on this folder. Its trailing backslash lets a
// relative path be appended directly, e.g. kFolder + "setup\\setup.exe".
const std::string kFolder = "Z:\\tmp\\try\\dist\\";

// Puts each phrase in one language followed by "\n", so a test can search the whole explanation or
// compare it at once. An empty list gives "".
std::string Joined(const std::vector<Phrase>& lines, Language language)
{
    std::string text;
    for (const Phrase& line : lines) text += line.In(language) + "\n";
    return text;
}

// The record is written with the same line builders the trial uses, in the order folder, decision,
// one start, end. ParseTrialRecord must then restore each field, including the two-line text
// "a\nb".
TEST(TrialRecord, ReadsBackWhatWasWritten)
{
    // Bytes of code page 932 travel whole: ソ ends in the backslash's code.
    std::string so = "\x83\x5c";
    // The last two decision arguments are empty, and the parsed path must come back as "" rather
    // than be dropped or shifted.
    std::string text = TrialFolderLine(kFolder) + TrialDecisionLine(CHECK_SHOW_MESSAGE, 2, "a\nb", "", "") +
                       TrialStartLine(kFolder + so + "\\setup.exe", "setup.exe /x " + so, kFolder) +
                       TrialEndedLine(0, 2);
    TrialObservation seen;
    ASSERT_TRUE(ParseTrialRecord(text, &seen));
    EXPECT_EQ(kFolder, seen.folder);
    EXPECT_TRUE(seen.decided);
    EXPECT_EQ(CHECK_SHOW_MESSAGE, seen.outcome);
    EXPECT_EQ(2, seen.rule);
    EXPECT_EQ("a\nb", seen.text);
    EXPECT_EQ("", seen.path);
    ASSERT_EQ(1u, seen.starts.size());
    EXPECT_EQ("setup.exe /x " + so, seen.starts[0].commandLine);
    EXPECT_TRUE(seen.ended);
    // The second argument of TrialEndedLine comes back as the process count.
    EXPECT_EQ(2u, seen.processes);
}

// A known keyword with too few or non-numeric fields fails the whole parse. An unknown keyword,
// blank lines and "\r\n" endings are passed over, and the last line needs no newline.
TEST(TrialRecord, RefusesAMalformedLineAndPassesOverOthers)
{
    TrialObservation seen;
    EXPECT_FALSE(ParseTrialRecord("start 41 4\n", &seen));
    EXPECT_FALSE(ParseTrialRecord("ended 0\n", &seen));
    EXPECT_FALSE(ParseTrialRecord("decision x 1 - - -\n", &seen));
    EXPECT_TRUE(ParseTrialRecord("something new 1 2\r\n\r\nended 0 1", &seen));
    EXPECT_TRUE(seen.ended);
    // seen is reused across calls here, so these checks only show the fields the failed line sets:
    // failed, and failedCode taken from its second argument.
    EXPECT_TRUE(ParseTrialRecord(TrialFailedLine("launcher", 740), &seen));
    EXPECT_TRUE(seen.failed);
    EXPECT_EQ(740u, seen.failedCode);
}

// A normal run whose stand-ins saw these command lines.
TrialObservation NormalRun(const std::vector<std::pair<std::string, std::string>>& starts)
{
    // Builds the observation without the parser. Each pair is a path relative to kFolder and the
    // command line seen, and every start runs in kFolder. The run is ended with a normal-run
    // decision.
    TrialObservation seen;
    seen.haveFolder = true;
    seen.folder = kFolder;
    seen.decided = true;
    seen.outcome = CHECK_NORMAL_RUN;
    for (const auto& start : starts) seen.starts.push_back({kFolder + start.first, start.second, kFolder});
    seen.ended = true;
    return seen;
}

// One row of the hand-off test: ini is the launcher settings text given to FindLauncherStarts.
struct HandOffCase {
    const char* name;
    std::string ini;
    std::string commandLine;
    int message;  // the message that names how the installer was started
};

// Lets gtest print only the row's name in failure messages.
void PrintTo(const HandOffCase& c, std::ostream* os) { *os << c.name; }

class TrialHandOff : public ::testing::TestWithParam<HandOffCase> {};

// The plan found in ini is matched against the one installer start. The explanation must name the
// button through the row's message and echo the command line exactly as "command line: ...\n".
TEST_P(TrialHandOff, NamesTheButtonBehindIt)
{
    const HandOffCase& c = GetParam();
    LauncherStarts plan;
    FindLauncherStarts(c.ini, kFolder, &plan);
    TrialExplanation said;
    ExplainTrial(plan, NormalRun({{"setup\\setup.exe", c.commandLine}}), &said);
    EXPECT_EQ(TRIAL_INSTALLER_STARTED, said.outcome);
    std::string text = Joined(said.lines, LANG_EN);
    EXPECT_NE(std::string::npos, text.find(Say((BrandMessageId)c.message).In(LANG_EN))) << text;
    EXPECT_NE(std::string::npos, text.find("command line: " + c.commandLine + "\n")) << text;
}

// The two [LINK] entries supply the arguments that the start_now and custom rows use after
// setup.exe.
const char kLinks[] = "[LINK]\r\nINSTALL=/typical /lang=ja\r\nCUSTUM=/custom\r\n";

INSTANTIATE_TEST_SUITE_P(
    Trial, TrialHandOff,
    ::testing::Values(HandOffCase{"start_now", kLinks, "setup.exe /typical /lang=ja", MSG_TRY_HOW_START_NOW},
                      HandOffCase{"custom", kLinks, "setup.exe /custom", MSG_TRY_HOW_CUSTOM},
                      HandOffCase{"both_empty", "", "setup.exe", MSG_TRY_HOW_EITHER},
                      HandOffCase{"neither", kLinks, "setup.exe /other", MSG_TRY_HOW_NEITHER}),
    [](const ::testing::TestParamInfo<HandOffCase>& info) { return std::string(info.param.name); });

// With no starts seen, the only line must be the closed message, checked here in Japanese.
TEST(TrialExplanation, AWindowClosedWithoutAHandOff)
{
    LauncherStarts plan;
    FindLauncherStarts("[SSS]\r\nLAUNCH=1\r\nLAUNCHEXE=prep.exe\r\n", kFolder, &plan);
    TrialExplanation said;
    // The preparatory program runs at the hand-off only; a stand-in's start elsewhere is not one.
    ExplainTrial(plan, NormalRun({}), &said);
    EXPECT_EQ(TRIAL_CLOSED, said.outcome);
    EXPECT_EQ(Say(MSG_TRY_RESULT_CLOSED).In(LANG_JA) + "\n", Joined(said.lines, LANG_JA));
}

// LAUNCHPATH ends in a backslash and is joined with LAUNCHEXE into tools\prep.exe. The preparatory
// start before setup counts and is named with its section.
TEST(TrialExplanation, ThePreparatoryProgramBeforeTheInstaller)
{
    LauncherStarts plan;
    FindLauncherStarts("[SSS]\r\nLAUNCH=1\r\nLAUNCHPATH=tools\\\r\nLAUNCHEXE=prep.exe\r\n", kFolder, &plan);
    TrialExplanation said;
    ExplainTrial(plan, NormalRun({{"tools\\prep.exe", kFolder + "tools\\prep.exe"}, {"setup\\setup.exe", "setup.exe"}}),
                 &said);
    EXPECT_EQ(TRIAL_INSTALLER_STARTED, said.outcome);
    std::string text = Joined(said.lines, LANG_EN);
    EXPECT_NE(std::string::npos, text.find("the preparatory program of [SSS], tools\\prep.exe")) << text;
}

// Each line of the rule's text follows the message, indented as "  | ". A shown message brings no
// warnings.
TEST(TrialExplanation, ARuleThatShowsItsMessage)
{
    LauncherStarts plan;
    FindLauncherStarts("", kFolder, &plan);
    TrialObservation seen = NormalRun({});
    seen.outcome = CHECK_SHOW_MESSAGE;
    seen.rule = 2;
    seen.text = "first\nsecond";
    TrialExplanation said;
    ExplainTrial(plan, seen, &said);
    EXPECT_EQ(TRIAL_ENDED_BY_RULE, said.outcome);
    EXPECT_EQ(Say(MSG_TRY_RESULT_MESSAGE, {{"rule", "2"}}).In(LANG_EN) + "\n  | first\n  | second\n",
              Joined(said.lines, LANG_EN));
    EXPECT_TRUE(said.warnings.empty());
}

// The second line of an installed message is empty, which draws exactly one warning naming rule 1.
TEST(TrialExplanation, AnInstalledMessageWithoutTheProductsName)
{
    LauncherStarts plan;
    FindLauncherStarts("", kFolder, &plan);
    TrialObservation seen = NormalRun({});
    seen.outcome = CHECK_INSTALLED_MESSAGE;
    seen.rule = 1;
    seen.text = "A\n\nB\nC";  // すでに / (no DisplayName) / ... / ...
    TrialExplanation said;
    ExplainTrial(plan, seen, &said);
    EXPECT_EQ(TRIAL_ENDED_BY_RULE, said.outcome);
    ASSERT_EQ(1u, said.warnings.size());
    EXPECT_EQ(Say(MSG_TRY_EMPTY_DISPLAY_NAME, {{"rule", "1"}}).In(LANG_EN), said.warnings[0].In(LANG_EN));

    seen.text = "A\nProduct X\nB\nC";
    // said is reused, so the empty warnings show that ExplainTrial replaces earlier warnings
    // rather than adding to them.
    ExplainTrial(plan, seen, &said);
    EXPECT_TRUE(said.warnings.empty());
}

// A start was seen but the end line was not, so the run counts as not run, and TrialExitCode maps
// that outcome to 3.
TEST(TrialExplanation, ARunWithoutItsEndIsNoRun)
{
    LauncherStarts plan;
    FindLauncherStarts("", kFolder, &plan);
    TrialObservation seen = NormalRun({{"setup\\setup.exe", "setup.exe"}});
    seen.ended = false;
    TrialExplanation said;
    ExplainTrial(plan, seen, &said);
    EXPECT_EQ(TRIAL_NOT_RUN, said.outcome);
    EXPECT_EQ(3, TrialExitCode(said.outcome));
}

}  // namespace

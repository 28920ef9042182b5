// The dry run's judgement of the program folder an author names: as is, or the short form the
// launcher falls back to (which only the user's volume knows), and the paths shown for it.
#include "checker/simulate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_files.h"
#include "config/program_folder_form.h"
#include "console/cp932.h"
#include "support/fake_registry.h"

namespace {

struct JudgementCase {
    const char* name;
    std::string given;    // UTF-8, as typed
    bool lossless;        // code page 932 has every character
    int form;
    std::vector<unsigned> unmapped;
    size_t bytes;         // for a lossless folder
    std::string installer;  // the start-now path shown, UTF-8
};

void PrintTo(const JudgementCase& c, std::ostream* os) { *os << c.name; }

const std::string FOLDER_239 = "C:\\" + std::string(235, 'a') + "\\";
const std::string FOLDER_240 = "C:\\" + std::string(236, 'a') + "\\";

class FolderJudgementTest : public ::testing::TestWithParam<JudgementCase> {};

TEST_P(FolderJudgementTest, JudgesAndRunsFromTheFolderTheLauncherUses)
{
    const JudgementCase& c = GetParam();
    std::string folder = MakeTempFolder("judgement");
    MakeEntry(folder, "setup/setup.exe");
    FakeRegistryReset();
    std::string cp932;
    ASSERT_EQ(c.lossless, Utf8ToCp932(c.given, &cp932));

    static Simulation sim;
    SimulateRunInFolder(folder.c_str(), "", c.given, c.lossless ? &cp932 : nullptr, BuiltInLauncherTexts(),
                        &sim);
    EXPECT_TRUE(sim.folder.judged);
    EXPECT_EQ(c.form, sim.folder.form);
    EXPECT_EQ(c.unmapped, sim.folder.unmapped);
    if (c.lossless) {
        EXPECT_EQ(c.bytes, sim.folder.bytes);
    }
    EXPECT_EQ(c.given, sim.folder.given);
    // The launcher hands over in every case but the one without a short form.
    EXPECT_TRUE(sim.normalRun);
    EXPECT_TRUE(sim.startNow.built);
    EXPECT_TRUE(sim.startNow.found);
    EXPECT_EQ(c.installer, Cp932ToUtf8(sim.startNow.path));
    RemoveTree(folder);
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderJudgementTest, ::testing::Values(
    JudgementCase{"ordinary", "C:\\dist\\", true, FOLDER_AS_IS, {}, 8, "C:\\dist\\\\setup\\setup.exe"},
    JudgementCase{"trail_byte_5c", "D:\\ソフト", true, FOLDER_AS_IS, {}, 10,
                  "D:\\ソフト\\\\setup\\setup.exe"},
    JudgementCase{"folder_239", FOLDER_239, true, FOLDER_AS_IS, {}, 239,
                  FOLDER_239 + "\\setup\\setup.exe"},
    JudgementCase{"folder_240", FOLDER_240, true, FOLDER_SHORT_FORM, {}, 240,
                  "<short form>\\\\setup\\setup.exe"},
    JudgementCase{"latin_and_hangul", "C:\\Users\\Zoë 한국\\dist\\", false, FOLDER_SHORT_FORM,
                  {0xEB, 0xD55C, 0xAD6D}, 0, "<short form>\\\\setup\\setup.exe"},
    JudgementCase{"surrogate_pair", "C:\\Users\\𠮷田\\", false, FOLDER_SHORT_FORM, {0x20BB7}, 0,
                  "<short form>\\\\setup\\setup.exe"}),
    [](const ::testing::TestParamInfo<JudgementCase>& info) { return std::string(info.param.name); });

}  // namespace

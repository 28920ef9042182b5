// Branding a launcher from its bytes: a small program that carries the launcher's resources (those
// the build compiled, with a file version of its own) branded with brand.res, the signature rule,
// and programs that are no launcher.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "brand/resources/brand_launcher.h"
#include "pe/pe_fixture.h"
#include "pe/pe_image.h"
#include "pe/pe_resources.h"
#include "pe/pe_update.h"
#include "pe/res_writer.h"
#include "pe/version_info.h"
#include "resource.h"
#include "support/file_bytes.h"

namespace {

pe_fixture::Key KeyOf(const ResId& id)
{
    return id.isNumber ? pe_fixture::Id(id.number) : pe_fixture::Name(id.text);
}

class Launcher : public testing::Test {
protected:
    void SetUp() override
    {
        res = ReadFileBytes(std::string(BRAND_OUT_DIR) + "/brand.res");
        // launcher-brand writes it when the build converts the brand: no compiler is needed, and
        // none may excuse its absence.
        ASSERT_FALSE(res.empty()) << "no brand.res in " << BRAND_OUT_DIR
                                  << ": the build converts the brand with launcher-brand into it";
        ResProblem problem;
        count = ParseResFile(&res[0], res.size(), entries, RES_MAX_ENTRIES, &problem);
        ASSERT_GT(count, 0);
        // The launcher: every resource the build compiled, its version block with a file
        // version of its own.
        VersionBlockFields f = {{7, 8, 9, 10}, {1, 1, 0, 0}, u"OLD MAKER", u"old", u"7, 8, 9, 10", u"(C)",
                                u"installe.exe", u"OLD", u"1, 1, 0, 0"};
        ASSERT_TRUE(BuildVersionBlock(f, &ownVersion));
        pe_fixture::Layout layout;
        layout.is64 = false;
        for (int i = 0; i < count; ++i) {
            const ResEntry& e = entries[i];
            std::vector<uint8_t> data(e.data, e.data + e.size);
            if (ResIdIs(e.type, 16)) data = ownVersion;
            layout.resources.push_back({KeyOf(e.type), KeyOf(e.name), pe_fixture::Id(e.language), data});
        }
        launcher = pe_fixture::Build(layout).image;
    }

    BrandLauncherResult Brand(const std::vector<uint8_t>& exe, std::vector<uint8_t>* out, BrandLauncherOutcome* outcome)
    {
        return BrandLauncherImage(entries, count, &exe[0], exe.size(), &plan, out, outcome);
    }

    std::vector<uint8_t> res, ownVersion, launcher;
    ResEntry entries[RES_MAX_ENTRIES];
    int count = 0;
    ApplyPlan plan;
};

TEST_F(Launcher, BrandedFromItsOwnBytesKeepingItsFileVersion)
{
    // The brand's texts differ from the launcher's.
    std::vector<uint8_t> strings;
    ASSERT_TRUE(BuildStringBlock(7, {{IDS_CLASS_NAME, u"INSTALLER4_WIN32"}, {IDS_DEFAULT_TITLE, u"Old caption"}},
                                 &strings));
    PeProblem problem;
    std::vector<PeResourceUpdate> u = {{ResKeyNumber(6), ResKeyNumber(7), ResKeyNumber(1041), &strings[0],
                                        (uint32_t)strings.size()}};
    std::vector<uint8_t> old;
    ASSERT_TRUE(UpdatePeResources(&launcher[0], launcher.size(), u, &old, &problem));

    std::vector<uint8_t> out;
    BrandLauncherOutcome outcome;
    ASSERT_EQ(Brand(old, &out, &outcome), BRAND_LAUNCHER_OK) << outcome.planResult << " " << outcome.peProblem;
    EXPECT_FALSE(outcome.wasSigned);
    EXPECT_EQ(std::vector<uint16_t>(outcome.fileVersion, outcome.fileVersion + 4),
              (std::vector<uint16_t>{7, 8, 9, 10}));
    std::u16string caption, className, guide;
    EXPECT_TRUE(ReadProgramString(&out[0], out.size(), IDS_DEFAULT_TITLE, &caption, &problem));
    EXPECT_TRUE(ReadProgramString(&out[0], out.size(), IDS_CLASS_NAME, &className, &problem));
    EXPECT_TRUE(ReadProgramString(&out[0], out.size(), IDS_SEE_GUIDE, &guide, &problem));
    EXPECT_EQ(caption, u"\u81ea\u52d5\u30a4\u30f3\u30b9\u30c8\u30fc\u30eb") << "the brand's";
    EXPECT_EQ(className, u"INSTALLER4_WIN32") << "the launcher's";
    EXPECT_FALSE(guide.empty()) << "the brand's";
    std::vector<PeResource> branded;
    ASSERT_TRUE(ReadPeResources(&out[0], out.size(), &branded, &problem));
    const PeResource* version = FindPeResource(branded, ResKeyNumber(16), ResKeyNumber(1), ResKeyNumber(1041));
    ASSERT_NE(version, nullptr);
    uint16_t numbers[4];
    char text[VERSION_TEXT_WIDTH];
    ASSERT_TRUE(ReadFileVersion(version->data, version->size, numbers, text, sizeof(text)));
    EXPECT_EQ(std::vector<uint16_t>(numbers, numbers + 4), (std::vector<uint16_t>{7, 8, 9, 10}));
    EXPECT_STREQ(text, "7, 8, 9, 10");
    EXPECT_TRUE(PeChecksumValid(&out[0], out.size()));
}

// A signature can be cut off only where signing tools put it: at the end, after padding to
// eight bytes. Anywhere else the launcher is refused, for cutting would take other bytes with it
// and keeping it would ship a broken signature.
TEST_F(Launcher, TheSignatureIsCutOffTheEndOrTheLauncherRefused)
{
    struct Case {
        const char* what;
        uint32_t padding;    // bytes between the file's end and the table
        uint32_t after;      // bytes after the table
        bool insideFile;     // the table's offset points into the sections instead
        BrandLauncherResult expected;
    } cases[] = {{"at the end", 0, 0, false, BRAND_LAUNCHER_OK},
                 {"at the end after padding", 8, 0, false, BRAND_LAUNCHER_OK},
                 {"with 16 bytes after it", 0, 16, false, BRAND_LAUNCHER_SIGNATURE_ELSEWHERE},
                 {"inside the sections", 0, 0, true, BRAND_LAUNCHER_SIGNATURE_ELSEWHERE}};
    for (const Case& c : cases) {
        std::vector<uint8_t> signedExe = launcher;
        signedExe.resize(signedExe.size() + c.padding, 0);
        uint32_t offset = c.insideFile ? 0x1000 : (uint32_t)signedExe.size();
        std::vector<uint8_t> certificate = {24, 0, 0, 0, 0, 2, 2, 0, 0x30, 0x82};
        certificate.resize(24, 0);
        signedExe.insert(signedExe.end(), certificate.begin(), certificate.end());
        signedExe.resize(signedExe.size() + c.after, 0xAA);
        size_t entry = pe_fixture::DirectoriesAt(signedExe) + 8 * 4;
        pe_fixture::Put32(&signedExe, entry, offset);
        pe_fixture::Put32(&signedExe, entry + 4, 24);

        std::vector<uint8_t> out;
        BrandLauncherOutcome outcome;
        EXPECT_EQ(Brand(signedExe, &out, &outcome), c.expected) << c.what;
        EXPECT_TRUE(outcome.wasSigned) << c.what;
        if (c.expected == BRAND_LAUNCHER_OK) {
            EXPECT_EQ(pe_fixture::Get32(out, entry), 0u) << c.what;
            EXPECT_EQ(pe_fixture::Get32(out, entry + 4), 0u) << c.what;
            EXPECT_TRUE(PeChecksumValid(&out[0], out.size())) << c.what;
            EXPECT_EQ(std::search(out.begin(), out.end(), certificate.begin(), certificate.end()), out.end())
                << c.what << ": the table is gone";
        } else {
            EXPECT_TRUE(out.empty()) << c.what;
        }
    }
}

TEST_F(Launcher, ProgramsThatAreNoLauncherAreRefused)
{
    std::vector<uint8_t> out;
    BrandLauncherOutcome outcome;
    std::vector<uint8_t> text(launcher.begin(), launcher.begin() + 0x200);
    text[0] = 'X';
    EXPECT_EQ(Brand(text, &out, &outcome), BRAND_LAUNCHER_NOT_PROGRAM);
    EXPECT_EQ(outcome.peProblem, PE_NOT_PROGRAM);

    pe_fixture::Layout other;
    other.resources = {{pe_fixture::Id(6), pe_fixture::Id(7), pe_fixture::Id(1041), std::vector<uint8_t>(32, 0)}};
    std::vector<uint8_t> program = pe_fixture::Build(other).image;
    EXPECT_EQ(Brand(program, &out, &outcome), BRAND_LAUNCHER_PLAN_REFUSED);
    EXPECT_EQ(outcome.planResult, PLAN_NOT_LAUNCHER);
    EXPECT_EQ(plan.problem, PLAN_NO_CLASS_STRING);
    EXPECT_TRUE(out.empty());
}

}  // namespace

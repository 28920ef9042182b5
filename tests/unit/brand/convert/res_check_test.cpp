// A converted brand's brand.res checked again before it is applied: the sample's, as the build
// wrote it, passes; changed anywhere a brand folder's conversion would not have let it be, or
// laid out otherwise than build writes it, it is refused with what is wrong.
#include "brand/convert/res_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brand/picture/bmp_write.h"
#include "brand/picture/picture.h"
#include "pe/res_file.h"
#include "pe/res_writer.h"
#include "pe/version_info.h"
#include "resource.h"
#include "support/file_bytes.h"

namespace {

// Each test reads the brand.res that the build left in BRAND_OUT_DIR and parses it. A fatal
// failure here skips that test's body, so later checks never run on an empty or unparsed file.
class ConvertedRes : public testing::Test {
protected:
    void SetUp() override
    {
        res = ReadFileBytes(std::string(BRAND_OUT_DIR) + "/brand.res");
        ASSERT_FALSE(res.empty()) << "no brand.res in " << BRAND_OUT_DIR << ": the build writes it with launcher-brand";
        // The parse fills this shared static array again for every test. Each entry's bytes are
        // copied into `entries` straight away, so no test depends on what the array holds
        // afterwards.
        static ResEntry parsed[RES_MAX_ENTRIES];
        ResProblem problem;
        int count = ParseResFile(res.data(), res.size(), parsed, RES_MAX_ENTRIES, &problem);
        ASSERT_GT(count, 0);
        for (int i = 0; i < count; ++i) {
            const ResEntry& e = parsed[i];
            ResKey type = ResKeyOf(e.type);
            // Memory flags come from ResMemoryFlags for the type, not from the parsed file, so
            // every rewritten copy carries those flags.
            entries.push_back({type, ResKeyOf(e.name), e.language, ResMemoryFlags(type),
                               std::vector<uint8_t>(e.data, e.data + e.size)});
        }
    }

    // The brand.res with one entry changed by `change`, and what its check says.
    Problems Changed(uint16_t type, uint16_t name, const std::function<void(std::vector<uint8_t>*)>& change)
    {
        // The edit is made on a copy, so `entries` keeps the build's own bytes for the later calls
        // in the same test.
        std::vector<ResFileEntry> copy = entries;
        for (ResFileEntry& e : copy)
            if (e.type.isNumber && e.type.number == type && e.name.isNumber && e.name.number == name) change(&e.data);
        return Check(copy);
    }

    Problems Check(const std::vector<ResFileEntry>& with)
    {
        std::vector<uint8_t> bytes;
        // This is EXPECT rather than ASSERT because an ASSERT cannot return from a function that
        // returns a value.
        EXPECT_TRUE(WriteResFile(with, &bytes));
        Problems problems;
        // The boolean result is dropped; callers judge by `problems.errors` and by the English
        // text.
        CheckConvertedRes(bytes.data(), bytes.size(), "brand.res", &problems);
        return problems;
    }

    static std::string Said(const Problems& problems)
    {
        std::string all;
        // Each message is rendered in English and ends with a newline, so a case's expected
        // wording is found with a plain substring search.
        for (const Problem& p : problems.items) all += p.text.In(LANG_EN) + "\n";
        return all;
    }

    // The version block with its company name replaced.
    static void CompanyName(std::vector<uint8_t>* block, const std::u16string& name)
    {
        VersionBlockFields f;
        // An ASSERT failure here returns from this helper only, not from the test, and the block
        // is not rebuilt.
        ASSERT_TRUE(ReadVersionBlock(block->data(), block->size(), &f));
        f.companyName = name;
        ASSERT_TRUE(BuildVersionBlock(f, block));
    }

    // The version block with its original file name replaced.
    static void OriginalFilename(std::vector<uint8_t>* block, const std::u16string& name)
    {
        VersionBlockFields f;
        ASSERT_TRUE(ReadVersionBlock(block->data(), block->size(), &f));
        f.originalFilename = name;
        ASSERT_TRUE(BuildVersionBlock(f, block));
    }

    // `res` holds the file exactly as read. `entries` holds owned copies of its entries, in file
    // order.
    std::vector<uint8_t> res;
    std::vector<ResFileEntry> entries;
};

TEST_F(ConvertedRes, AsBuildWroteItPasses)
{
    Problems problems;
    // The file as the build wrote it must pass with no errors.
    EXPECT_TRUE(CheckConvertedRes(res.data(), res.size(), "brand.res", &problems)) << Said(problems);
    EXPECT_EQ(0, problems.errors);
    // Read and written again, the version block is the same bytes.
    Problems again = Check(entries);
    EXPECT_EQ(0, again.errors) << Said(again);
    // A brand's own original file name is written back as it was.
    Problems named = Changed(16, 1, [](std::vector<uint8_t>* d) { OriginalFilename(d, u"ミライ-setup.exe"); });
    EXPECT_EQ(0, named.errors) << Said(named);
}

TEST_F(ConvertedRes, WhatABrandFolderCouldNotGiveIsRefused)
{
    // `type` and `name` pick the entry to edit, and `says` is a substring that must appear among
    // the messages. A null `change` marks the case handled separately in the loop.
    const struct {
        const char* what;
        uint16_t type, name;
        std::function<void(std::vector<uint8_t>*)> change;
        const char* says;
    } cases[] = {
        {"a one-pixel screen", 2, IDB_BLANK,
         [](std::vector<uint8_t>* d) {
             // A bitmap resource holds the BMP without its 14-byte file header, so the header is
             // dropped before the bytes replace the entry.
             std::vector<uint8_t> bmp = BmpBytes(NewPicture(1, 1, Colour{1, 2, 3}, 255));
             d->assign(bmp.begin() + 14, bmp.end());
         },
         "brand.res: blank is 1 x 1 pixels; the launcher needs 500 x 300"},
        {"a button over the strip", 2, IDB_BTN_CANCEL,
         [](std::vector<uint8_t>* d) {
             // The picture is 200 pixels tall, which reaches down over the dot strip.
             std::vector<uint8_t> bmp = BmpBytes(NewPicture(120, 200, Colour{1, 2, 3}, 255));
             d->assign(bmp.begin() + 14, bmp.end());
         },
         "covers the dot strip"},
        {"a bitmap laid out otherwise (top-down)", 2, IDB_SCREEN_HINT,
         [](std::vector<uint8_t>* d) { (*d)[8] = 0xD4, (*d)[9] = 0xFE, (*d)[10] = 0xFF, (*d)[11] = 0xFF; },
         "screen_hint is not as launcher-brand build writes it"},
        {"a right-to-left override in a version text", 16, 1,
         [](std::vector<uint8_t>* d) { CompanyName(d, u"ACME\u202Eexe.txt"); },
         "[version] company_name holds U+202E (an invisible format character)"},
        {"an escape in a version text", 16, 1, [](std::vector<uint8_t>* d) { CompanyName(d, u"A\x1b[2J"); },
         "[version] company_name holds U+001B (a control character)"},
        {"an empty version text", 16, 1, [](std::vector<uint8_t>* d) { CompanyName(d, u""); },
         "[version] company_name is empty"},
        {"a device as the original file name", 16, 1,
         [](std::vector<uint8_t>* d) { OriginalFilename(d, u"NUL.exe"); },
         "[version] original_filename \"NUL.exe\" is not a file name Windows allows (Windows takes NUL.exe for a device)"},
        {"a folder in the original file name", 16, 1,
         [](std::vector<uint8_t>* d) { OriginalFilename(d, u"bin\\setup.exe"); },
         "(it holds \\)"},
        {"a caption with a control character", 6, (uint16_t)(IDS_DEFAULT_TITLE / 16 + 1),
         [](std::vector<uint8_t>* d) {
             // Type 6 is RT_STRING. Each block holds 16 strings, and block id is id / 16 + 1; for
             // example, string 35 sits in block 3. The whole block is rebuilt, so its other
             // strings are given as well, and only the title carries U+0007.
             std::vector<StringText> strings = {{IDS_CLASS_NAME_LOWER, u"installer4_win32"},
                                                {IDS_INSTALLED_TAIL, u"がインストールされています。"},
                                                {IDS_SEE_GUIDE, u"ok"},
                                                {IDS_DEFAULT_TITLE, u"A\aB"},
                                                {IDS_CLASS_NAME, u"INSTALLER4_WIN32"}};
             BuildStringBlock(IDS_DEFAULT_TITLE / 16 + 1, strings, d);
         },
         "[texts] default_caption holds U+0007"},
        {"a clip of another rate", 0, 0, nullptr, "VOICE01 is not as launcher-brand build writes it"},
        {"an icon group of seven images", 14, IDI_APP, [](std::vector<uint8_t>* d) { (*d)[4] = 7; },
         "its icon is not the launcher's eight images"},
    };
    for (const auto& c : cases) {
        Problems problems;
        // A null change means the VOICE01 case.
        if (c.change) {
            problems = Changed(c.type, c.name, c.change);
        } else {
            std::vector<ResFileEntry> copy = entries;
            for (ResFileEntry& e : copy)
                if (!e.type.isNumber && e.name.text == u"VOICE01") e.data[24] = 0x22, e.data[25] = 0x56;  // 22,050 Hz
            problems = Check(copy);
        }
        // Each case must raise at least one error, and among the messages the expected wording.
        EXPECT_GT(problems.errors, 0) << c.what;
        EXPECT_NE(std::string::npos, Said(problems).find(c.says)) << c.what << ":\n" << Said(problems);
    }
}

TEST_F(ConvertedRes, AnythingAddedIsRefused)
{
    std::vector<ResFileEntry> more = entries;
    // The added entry is an RCDATA entry with Japanese language 1041. The build never writes it,
    // so the file as a whole no longer matches.
    more.push_back({ResKeyNumber(10), ResKeyNumber(1), 1041, 0x1030, {'x'}});
    EXPECT_NE(std::string::npos, Said(Check(more)).find("brand.res is not as launcher-brand build writes it"));
}

}  // namespace

// A brand folder's files read as untrusted input, on Linux: opened by their names below the
// folder with no link followed, judged on the open file, read once, and the same bytes or none
// when read again.
#include "brand/files/folder_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "brand/files/output_files.h"
#include "checker/checker_files.h"

namespace {

class FolderFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        root = MakeTempFolder("folder_files");
        folder = root + "/brand";
        mkdir(folder.c_str(), 0777);
        mkdir((folder + "/art").c_str(), 0777);
        WriteBytes(folder + "/art/logo.png", "logo bytes");
        WriteBytes(root + "/outside.png", "the machine's own file");
        files.folder = folder;
    }
    void TearDown() override { RemoveTree(root); }

    FileResult Below(const std::string& name, size_t limit = 1024)
    {
        std::vector<uint8_t> data;
        return ReadFileBelow(folder, name, limit, &data);
    }

    std::string root, folder;
    FolderFiles files;
};

TEST_F(FolderFilesTest, ARegularFileIsReadWithItsIdentity)
{
    std::vector<uint8_t> data;
    FileResult r = ReadFileBelow(folder, "art/logo.png", 1024, &data);
    ASSERT_EQ(FILE_FINE, r.problem);
    EXPECT_EQ("logo bytes", std::string(data.begin(), data.end()));
    struct stat st;
    ASSERT_EQ(0, stat((folder + "/art/logo.png").c_str(), &st));
    EXPECT_EQ((uint64_t)st.st_ino, r.identity.number);
    EXPECT_EQ((uint64_t)st.st_dev, r.identity.device);
}

TEST_F(FolderFilesTest, WhatIsNoRegularFileOfItsOwnIsRefused)
{
    mkfifo((folder + "/pipe.wav").c_str(), 0666);
    symlink("../../outside.png", (folder + "/art/out.png").c_str());
    symlink("logo.png", (folder + "/art/in.png").c_str());
    symlink("art", (folder + "/linked").c_str());
    link((root + "/outside.png").c_str(), (folder + "/hard.png").c_str());
    WriteBytes(folder + "/big.png", std::string(2048, 'x'));
    EXPECT_EQ(FILE_IS_PIPE, Below("pipe.wav").problem);  // and does not wait for a writer
    EXPECT_EQ(FILE_IS_FOLDER, Below("art").problem);
    EXPECT_EQ(FILE_NOT_FOUND, Below("art/none.png").problem);
    EXPECT_EQ(FILE_NOT_FOUND, Below("art/logo.png/x").problem);
    FileResult out = Below("art/out.png");
    EXPECT_EQ(FILE_IS_LINK, out.problem);
    EXPECT_EQ("../../outside.png", out.reason);
    EXPECT_EQ(FILE_IS_LINK, Below("art/in.png").problem) << "a link inside the folder too";
    EXPECT_EQ(FILE_IS_LINK, Below("linked/logo.png").problem) << "a link on the way";
    FileResult hard = Below("hard.png");
    EXPECT_EQ(FILE_HARD_LINKED, hard.problem);
    EXPECT_EQ(2u, hard.links);
    FileResult big = Below("big.png");
    EXPECT_EQ(FILE_TOO_LARGE, big.problem);
    EXPECT_EQ(2048u, big.size);
}

TEST_F(FolderFilesTest, ADeviceIsRefusedAndNotRead)
{
    // Devices live in /dev; read as a brand folder, its files are what a device check must see.
    std::vector<uint8_t> data;
    for (const char* device : {"null", "zero", "urandom"}) {
        FileResult r = ReadFileBelow("/dev", device, 1024, &data);
        EXPECT_EQ(FILE_IS_DEVICE, r.problem) << device;
        EXPECT_TRUE(data.empty()) << device;
    }
}

TEST_F(FolderFilesTest, EachNameIsReadOnceAndHashed)
{
    std::vector<uint8_t> data;
    FolderFile first = ReadFolderFile(&files, "art/logo.png", 1024, &data);
    ASSERT_EQ(FILE_FINE, first.result.problem);
    EXPECT_EQ("art/logo.png", first.normal);
    // Another spelling of the name is the same file, and its record is not read again.
    WriteBytes(folder + "/art/logo.png", "changed bytes");
    FolderFile again = ReadFolderFile(&files, "./art//logo.png", 1024, nullptr);
    EXPECT_EQ(FILE_FINE, again.result.problem);
    EXPECT_EQ(0, memcmp(first.sha256, again.sha256, 32));
    EXPECT_EQ(1u, files.read.size());
    // Its bytes asked for again: they must be the first reading's, or nothing of it is used.
    FolderFile changed = ReadFolderFile(&files, "art/logo.png", 1024, &data);
    EXPECT_EQ(FILE_CHANGED, changed.result.problem);
    EXPECT_TRUE(data.empty());
}

TEST_F(FolderFilesTest, AFileSwappedForAnotherIsRefused)
{
    std::vector<uint8_t> data;
    ASSERT_EQ(FILE_FINE, ReadFolderFile(&files, "art/logo.png", 1024, &data).result.problem);
    // The same bytes, but another file put in its place.
    WriteBytes(folder + "/art/copy.png", "logo bytes");
    ASSERT_EQ(0, rename((folder + "/art/copy.png").c_str(), (folder + "/art/logo.png").c_str()));
    EXPECT_EQ(FILE_CHANGED, ReadFolderFile(&files, "art/logo.png", 1024, &data).result.problem);
}

TEST_F(FolderFilesTest, ARefusedNameIsNeverOpened)
{
    FolderFile out = ReadFolderFile(&files, "../outside.png", 1024, nullptr);
    EXPECT_EQ(FILE_OUTSIDE, out.result.problem);
    FolderFile nul = ReadFolderFile(&files, std::string("art/logo.png\0x", 14), 1024, nullptr);
    EXPECT_EQ(FILE_BAD_NAME, nul.result.problem);
    EXPECT_EQ("U+0000", nul.result.reason);
}

// Writing output: a new file of its own beside the output, renamed only where nothing is by
// then; nothing that was there is removed to make room.
TEST_F(FolderFilesTest, OutputIsWrittenBesideAndNeverOverAnythingThatAppeared)
{
    std::string toml = folder + "/brand.toml", made;
    const uint8_t text[] = "starter";
    ASSERT_EQ("", WriteNewFileBeside(toml, text, sizeof text - 1, &made));
    EXPECT_NE(toml, made);
    EXPECT_EQ(0u, made.rfind(toml + ".", 0));
    // Someone else's brand.toml appears before the rename: it stays, and so does ours, aside.
    WriteBytes(toml, "theirs");
    EXPECT_NE("", RenameNoReplace(made, toml));
    std::vector<uint8_t> data;
    ASSERT_EQ(FILE_FINE, ReadLimitedFile(toml, 1024, &data).problem);
    EXPECT_EQ("theirs", std::string(data.begin(), data.end()));
    EXPECT_EQ("", RemoveFile(made));
    // Where nothing is, the rename goes through.
    ASSERT_EQ("", WriteNewFileBeside(folder + "/new.toml", text, sizeof text - 1, &made));
    EXPECT_EQ("", RenameNoReplace(made, folder + "/new.toml"));
    ASSERT_EQ(FILE_FINE, ReadLimitedFile(folder + "/new.toml", 1024, &data).problem);
    EXPECT_EQ("starter", std::string(data.begin(), data.end()));
}

}  // namespace

// Reading installer.ini from disk: what counts as a missing or unreadable file.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "config/profile.h"

namespace {

class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* base = getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/profile_test_XXXXXX";
        std::vector<char> name(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        // A failed ASSERT in SetUp ends the test with dir_ still empty, so TearDown then removes
        // nothing.
        ASSERT_NE(nullptr, mkdtemp(name.data()));
        dir_ = name.data();
    }
    void TearDown() override
    {
        if (!dir_.empty())
            system(("rm -rf '" + dir_ + "'").c_str());
    }
    // Writes `bytes` and then extends the file with zero bytes to `size` when that is larger.
    std::string Write(const std::string& name, const std::string& bytes, off_t size = 0)
    {
        std::string path = dir_ + "/" + name;
        FILE* f = fopen(path.c_str(), "wb");
        EXPECT_NE(nullptr, f);
        if (!f)
            return path;
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
        // truncate extends the file with zero bytes. It runs only when size is larger than what
        // was written, so the default size of 0 keeps the file as written.
        if (size > static_cast<off_t>(bytes.size())) {
            EXPECT_EQ(0, truncate(path.c_str(), size));
        }
        return path;
    }
    std::string dir_;
};

// One section with two keys on CRLF lines: WIDTH is read as an int and TITLE as a string.
const char WINDOW_640[] = "[WINDOW]\r\nWIDTH=640\r\nTITLE=Setup\r\n";

TEST_F(ProfileFileTest, DirectoryGivesDefaults)
{
    std::string path = dir_ + "/installer.ini";
    // A directory stands at the file's path: both the int and the string reader fall back to their
    // defaults.
    ASSERT_EQ(0, mkdir(path.c_str(), 0755));
    EXPECT_EQ(500u, ProfileGetInt("WINDOW", "WIDTH", 500, path.c_str()));
    char title[100];
    ProfileGetString("WINDOW", "TITLE", "default", title, sizeof(title), path.c_str());
    EXPECT_STREQ("default", title);
}

TEST_F(ProfileFileTest, SixteenMegabytesAreReadAndOneByteMoreIsNot)
{
    // 16 MiB is 16777216 bytes. The file at exactly that size, WINDOW_640 followed by zero bytes,
    // is still read and gives 640. At one byte more the whole file is ignored and both readers
    // give their defaults.
    const off_t limit = 16 * 1024 * 1024;
    std::string atLimit = Write("at_limit.ini", WINDOW_640, limit);
    EXPECT_EQ(640u, ProfileGetInt("WINDOW", "WIDTH", 500, atLimit.c_str()));

    std::string over = Write("over.ini", WINDOW_640, limit + 1);
    EXPECT_EQ(500u, ProfileGetInt("WINDOW", "WIDTH", 500, over.c_str()));
    char title[100];
    ProfileGetString("WINDOW", "TITLE", "default", title, sizeof(title), over.c_str());
    EXPECT_STREQ("default", title);
}

TEST_F(ProfileFileTest, PathIsOpenedAsGiven)
{
    // Backslashes are ordinary name bytes here; the path is not rewritten.
    std::string path = Write("media\\\\installer.ini", WINDOW_640);
    EXPECT_EQ(640u, ProfileGetInt("WINDOW", "WIDTH", 500, path.c_str()));
    // This path names a "media" subfolder that does not exist, so the default comes back: the
    // backslashes above were not turned into separators.
    std::string slashed = dir_ + "/media/installer.ini";
    EXPECT_EQ(500u, ProfileGetInt("WINDOW", "WIDTH", 500, slashed.c_str()));
}

}  // namespace

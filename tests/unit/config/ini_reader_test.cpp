// The initialization-file syntax and value rules, through the in-memory reader and through the
// file-based ProfileGet* functions, with the table shared with the check against the system.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "config/ini_cases.h"
#include "config/ini_reader.h"
#include "config/profile.h"

// Failure messages name the case rather than dumping its bytes.
void PrintTo(const IniCase& c, std::ostream* os) { *os << c.name; }

namespace {

// Filler byte for the slack past the width: any byte that is no longer GUARD after a call shows
// that the reader wrote beyond the width it was given.
const char GUARD = '\xCC';
const size_t GUARD_SIZE = 16;

// Builds the file as head, then fillCount copies of fill, then tail, so a case can describe a long
// file without storing it; for example head "[A]\r\n", fillCount 3, fill ' ' and tail "K=1" give
// "[A]\r\n   K=1". Callers check c.head first, since a null head stands for no file.
std::string FileBytes(const IniCase& c)
{
    return std::string(c.head, c.headSize) + std::string(c.fillCount, c.fill) + std::string(c.tail, c.tailSize);
}

// A fresh folder for the files one test writes, removed with everything in it afterwards.
class TempFolder {
public:
    // mkdtemp rewrites the trailing XXXXXX in place, so the template is copied into a writable,
    // NUL-terminated buffer; TMPDIR is used only when set and non-empty. If mkdtemp fails, path_
    // stays empty.
    TempFolder()
    {
        const char* base = getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/ini_test_XXXXXX";
        std::vector<char> name(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        if (mkdtemp(name.data()))
            path_ = name.data();
    }
    ~TempFolder()
    {
        // Removes the folder only when mkdtemp succeeded.
        if (!path_.empty())
            system(("rm -rf '" + path_ + "'").c_str());
    }
    const std::string& path() const { return path_; }
    // Opens in binary mode so the bytes, "\r\n" included, reach the file unchanged. Returns the
    // path even when opening failed, after a non-fatal failure has been recorded.
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        std::string file = path_ + "/" + name;
        FILE* f = fopen(file.c_str(), "wb");
        EXPECT_NE(nullptr, f) << file;
        if (f) {
            fwrite(bytes.data(), 1, bytes.size(), f);
            fclose(f);
        }
        return file;
    }

private:
    std::string path_;
};

// Test names allow only letters, digits and '_', so every other byte becomes '_': "a = b" gives
// "a___b". The cast keeps isalnum away from negative char values.
std::string CaseName(const ::testing::TestParamInfo<IniCase>& info)
{
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

// Checks a string result: the expected bytes, a NUL, and nothing written past the width.
void ExpectString(const IniCase& c, const std::vector<char>& buf)
{
    // ASSERT ends the check here, so the string comparison below never reads an unterminated
    // buffer.
    ASSERT_NE(nullptr, memchr(buf.data(), '\0', c.width)) << "not terminated within the width";
    EXPECT_EQ(std::string(c.expectString), std::string(buf.data()));
    for (size_t i = c.width; i < buf.size(); ++i)
        ASSERT_EQ(GUARD, buf[i]) << "written past the buffer at " << i;
}

class IniCaseTest : public ::testing::TestWithParam<IniCase> {};

TEST_P(IniCaseTest, InMemory)
{
    const IniCase& c = GetParam();
    // A null head means no file at all: the reader gets null data and a size of 0.
    std::string bytes = c.head ? FileBytes(c) : std::string();
    const char* data = c.head ? bytes.data() : nullptr;
    if (c.isInt) {
        EXPECT_EQ(c.expectInt, IniGetInt(data, bytes.size(), c.section, c.key, c.defInt));
    } else {
        // The width the reader may use, followed by GUARD_SIZE guard bytes that must survive.
        std::vector<char> buf(c.width + GUARD_SIZE, GUARD);
        IniGetString(data, bytes.size(), c.section, c.key, c.defString, buf.data(), c.width);
        ExpectString(c, buf);
    }
}

TEST_P(IniCaseTest, FromFile)
{
    const IniCase& c = GetParam();
    TempFolder folder;
    // With a null head the path points into a fresh folder where nothing was written, so the file
    // is missing.
    std::string path = c.head ? folder.Write("installer.ini", FileBytes(c)) : folder.path() + "/missing.ini";
    if (c.isInt) {
        EXPECT_EQ(c.expectInt, ProfileGetInt(c.section, c.key, c.defInt, path.c_str()));
    } else {
        std::vector<char> buf(c.width + GUARD_SIZE, GUARD);
        ProfileGetString(c.section, c.key, c.defString, buf.data(), c.width, path.c_str());
        ExpectString(c, buf);
    }
}

INSTANTIATE_TEST_SUITE_P(Ini, IniCaseTest, ::testing::ValuesIn(INI_CASES), CaseName);

struct IntCase {
    const char* text;
    unsigned expected;
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseIntTest, Value)
{
    EXPECT_EQ(GetParam().expected, IniParseInt(GetParam().text)) << '"' << GetParam().text << '"';
}

// Leading blanks and tabs are skipped, reading stops at the first non-digit, and no digits give 0.
// Values wrap modulo 2^32: "-1" gives 4294967295 and "-4294967295" gives 1. Only one '-' directly
// before the digits counts.
INSTANTIATE_TEST_SUITE_P(Ini, ParseIntTest,
                         ::testing::Values(IntCase{"640", 640u}, IntCase{" \t640", 640u}, IntCase{"640px", 640u},
                                           IntCase{"", 0u}, IntCase{"px640", 0u}, IntCase{"-0", 0u},
                                           IntCase{"-1", 4294967295u}, IntCase{"4294967295", 4294967295u},
                                           IntCase{"4294967296", 0u}, IntCase{"-4294967295", 1u},
                                           IntCase{"--1", 0u}, IntCase{"- 1", 0u}));

// With width 0, nothing is written: no value, no default and no terminator. This holds for a key
// that is found, a key that is missing and a file that is missing.
TEST(IniGetString, WidthZeroWritesNothing)
{
    const char file[] = "[WINDOW]\r\nTITLE=abc\r\n";
    char buf[4] = {GUARD, GUARD, GUARD, GUARD};
    IniGetString(file, sizeof(file) - 1, "WINDOW", "TITLE", "def", buf, 0);
    IniGetString(file, sizeof(file) - 1, "WINDOW", "MISSING", "def", buf, 0);
    ProfileGetString("WINDOW", "TITLE", "def", buf, 0, "/nonexistent/installer.ini");
    for (char b : buf)
        EXPECT_EQ(GUARD, b);
}

TEST(IniGetString, ValueIsCopiedBytewiseWithoutLookingPastItsLine)
{
    // The value sits at the very end of the data with no terminator after it.
    std::vector<char> data;
    const char text[] = "[LINK]\r\nINSTALL=/x";
    // The vector holds the text without its NUL, so the reader has to stop at the size it is given
    // and not at a terminator.
    data.assign(text, text + sizeof(text) - 1);
    char buf[8];
    IniGetString(data.data(), data.size(), "LINK", "INSTALL", nullptr, buf, sizeof(buf));
    EXPECT_STREQ("/x", buf);
}

}  // namespace

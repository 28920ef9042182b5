// Cases found by fuzzing the checker's .reg reader together with the registry it serves.
#include "checker/memory_registry.h"
#include "checker/reg_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SpellingCase {
    const char* name;
    const char* keyLine;  // the key line as the export writes it
    const char* openAs;   // a path the launcher's rule could name
};

void PrintTo(const SpellingCase& c, std::ostream* os) { *os << c.name; }

class RegKeySpelling : public ::testing::TestWithParam<SpellingCase> {
protected:
    // The snapshot dies with the test: the registry must not keep pointing at it.
    void TearDown() override { MemoryRegistryUse(nullptr); }
    RegSnapshot snapshot_;
};

// The registry takes doubled and trailing backslashes in a key path as one (or none), and so
// does the checker's registry when a rule names a key. A key that the export spells that way must
// then be the key the rule opens, with its values, not a missing key or an empty parent.
TEST_P(RegKeySpelling, KeyOfTheExportOpensWithItsValues)
{
    const SpellingCase& c = GetParam();
    const std::string file = std::string("REGEDIT4\r\n\r\n") + c.keyLine +
                             "\r\n\"Version\"=\"1.0\"\r\n";
    Phrase error;
    ASSERT_TRUE(ParseRegFile(file.data(), file.size(), &snapshot_, &error)) << error.In(LANG_EN);
    MemoryRegistryUse(&snapshot_);

    RegistryKey key = nullptr;
    ASSERT_TRUE(MemoryRegistryOpen(c.openAs, &key)) << c.openAs;
    char buf[16] = {0};
    size_t size = 0;
    EXPECT_EQ(REGISTRY_READ_OK, MemoryRegistryRead(key, "Version", buf, sizeof(buf), &size));
    EXPECT_EQ(std::string("1.0", 4), std::string(buf, size));
    MemoryRegistryClose(key);
    EXPECT_EQ(0, MemoryRegistryOpenKeys());
}

INSTANTIATE_TEST_SUITE_P(
    Fuzzing, RegKeySpelling,
    ::testing::Values(
        SpellingCase{"DoubledBackslashAsWritten",
                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\\\Maker\\Product]",
                     "SOFTWARE\\\\Maker\\Product"},
        SpellingCase{"DoubledBackslashSingle",
                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\\\Maker\\Product]",
                     "SOFTWARE\\Maker\\Product"},
        SpellingCase{"TrailingBackslashAsWritten",
                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Product\\]",
                     "SOFTWARE\\Maker\\Product\\"},
        SpellingCase{"TrailingBackslashWithout",
                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Product\\]",
                     "SOFTWARE\\Maker\\Product"}),
    [](const ::testing::TestParamInfo<SpellingCase>& info) { return info.param.name; });

// An export of the 64-bit view may hold SOFTWARE\Wow6432Node\Maker and, by mistake or by a
// program that wrote the redirected name itself, SOFTWARE\Wow6432Node\Wow6432Node\Maker. Both
// come out as SOFTWARE\Wow6432Node\Maker in the 32-bit view; which one a rule sees must not
// depend on the order of the keys in the file.
std::string WowExport(bool nestedFirst)
{
    const std::string plain = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Maker]\r\n\"v\"=\"plain\"\r\n";
    const std::string nested =
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Wow6432Node\\Maker]\r\n\"v\"=\"nested\"\r\n";
    return "REGEDIT4\r\n\r\n" + (nestedFirst ? nested + plain : plain + nested);
}

std::string ReadThroughView(const std::string& file, const char* subkey)
{
    RegSnapshot snapshot;
    Phrase error;
    EXPECT_TRUE(ParseRegFile(file.data(), file.size(), &snapshot, &error)) << error.In(LANG_EN);
    int named = 0;
    for (const RegKey& key : snapshot.keys)
        named += SameRegistryName(key.path, subkey) ? 1 : 0;
    EXPECT_EQ(1, named) << "keys the view holds as " << subkey;

    MemoryRegistryUse(&snapshot);
    std::string data = "(no key)";
    RegistryKey key = nullptr;
    if (MemoryRegistryOpen(subkey, &key)) {
        char buf[32] = {0};
        size_t size = 0;
        data = MemoryRegistryRead(key, "v", buf, sizeof(buf), &size) == REGISTRY_READ_OK
                   ? std::string(buf, size)
                   : "(no value)";
        MemoryRegistryClose(key);
    }
    MemoryRegistryUse(nullptr);
    return data;
}

TEST(RegWowNesting, OneKeyPerPathWhateverTheOrderOfTheFile)
{
    const char* subkey = "SOFTWARE\\Wow6432Node\\Maker";
    EXPECT_EQ(ReadThroughView(WowExport(false), subkey), ReadThroughView(WowExport(true), subkey));
}

}  // namespace

// Registry exports as regedit writes them, and the registry the checker serves from them.
#include "checker/memory_registry.h"
#include "checker/reg_file.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "checker/host.h"
#include "checker_files.h"

namespace {

std::string Fixture(const char* name)
{
    std::string data;
    std::string path = std::string(SOURCE_DIR) + "/tests/checker/fixtures/registry/" + name;
    if (!HostReadFile(path.c_str(), &data))
        ADD_FAILURE() << "cannot read " << path;
    return data;
}

RegSnapshot Parse(const std::string& data)
{
    RegSnapshot snapshot;
    Phrase error;
    EXPECT_TRUE(ParseRegFile(data.data(), data.size(), &snapshot, &error)) << error.In(LANG_EN);
    return snapshot;
}

std::string Cp932(const std::string& utf8)
{
    std::string bytes;
    EXPECT_TRUE(Utf8ToCp932(utf8, &bytes));
    return bytes;
}

std::string Text(const std::string& utf8) { return Cp932(utf8) + std::string(1, '\0'); }

// UTF-16 LE with its mark, CR LF line ends, as regedit writes version 5.00 files.
std::string Utf16Export(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        if (c == '\n')
            out += std::string("\r\0", 2);
        out += c;
        out += '\0';
    }
    return out;
}

struct ExpectedValue {
    std::string key;   // as the launcher opens it
    std::string name;
    unsigned type;
    std::string data;
};

// Reads `value.name` of `value.key` through the same operations as the launcher.
void ExpectValue(const ExpectedValue& value)
{
    RegistryKey key = nullptr;
    ASSERT_TRUE(MemoryRegistryOpen(value.key.c_str(), &key)) << value.key;
    char buf[1024];
    size_t size = 0;
    EXPECT_EQ(REGISTRY_READ_OK, MemoryRegistryRead(key, value.name.c_str(), buf, sizeof(buf), &size))
        << value.key << " " << value.name;
    EXPECT_EQ(value.data, std::string(buf, size)) << value.key << " " << value.name;
    MemoryRegistryClose(key);
    const RegValue* held = MemoryRegistryFind(value.key.c_str(), value.name.c_str());
    ASSERT_NE(nullptr, held);
    EXPECT_EQ(value.type, held->type) << value.name;
}

std::string Bytes(std::initializer_list<int> bytes)
{
    std::string out;
    for (int b : bytes)
        out += static_cast<char>(b);
    return out;
}

// Made by Wine's regedit /e from keys written into the 32-bit view: UTF-16 LE, a byte-order mark,
// CR LF, and the keys under SOFTWARE\Wow6432Node.
TEST(CheckerRegFile, ReadsAWine64BitExportAsThe32BitView)
{
    std::string data = Fixture("wine_export_wow6432node.reg");
    ASSERT_EQ("\xFF\xFE", data.substr(0, 2));
    ASSERT_NE(std::string::npos, data.find(std::string("\r\0\n\0", 4)));
    RegSnapshot snapshot = Parse(data);
    EXPECT_EQ("Windows Registry Editor Version 5.00", snapshot.format);
    EXPECT_TRUE(snapshot.wow64Export);
    EXPECT_TRUE(snapshot.notes.empty());
    MemoryRegistryUse(&snapshot);

    const std::string product = "Software\\ExampleMaker\\ProductX";
    const std::vector<ExpectedValue> values = {
        {product, "DisplayName", REG_TYPE_SZ, Text("Product X")},
        {product, "DisplayVersion", REG_TYPE_SZ, Text("2.0")},
        {product, "Build", REG_TYPE_DWORD, Bytes({0x0A, 0, 0, 0})},
        {product, "Blob", REG_TYPE_BINARY, Bytes({0x01, 0x02, 0xFF})},
        // Texts in hexadecimal are UTF-16 in this format; the launcher gets them in code page 932.
        {product, "InstallDir", REG_TYPE_EXPAND_SZ, Text("%ProgramFiles%\\ProductX")},
        {product, "Parts", REG_TYPE_MULTI_SZ, std::string("a\0b\0\0", 5)},
        {product, "Path", REG_TYPE_SZ, Text("C:\\Program Files\\ProductX\\")},
        {product, "Quote", REG_TYPE_SZ, Text("say \"hi\"")},
        {"SOFTWARE\\EXAMPLEMAKER\\PRODUCTX", "displayname", REG_TYPE_SZ, Text("Product X")},
        {Cp932("Software\\ExampleMaker\\製品ソフト"), "DisplayName", REG_TYPE_SZ, Text("製品ソフト 表示")},
        // The 32-bit view still answers to the Wow6432Node name.
        {"Software\\Wow6432Node\\ExampleMaker\\ProductX", "DisplayName", REG_TYPE_SZ, Text("Product X")},
    };
    for (const ExpectedValue& value : values)
        ExpectValue(value);
    EXPECT_EQ(0, MemoryRegistryOpenKeys());
    MemoryRegistryUse(nullptr);
}

// Written the way regedit /a writes its ANSI files, with the parts regedit may add: a default
// value, a continued hexadecimal line, deletions, another root, and lines it cannot read.
TEST(CheckerRegFile, ReadsARegedit4FileInCodePage932)
{
    RegSnapshot snapshot = Parse(Fixture("regedit4_cp932.reg"));
    EXPECT_EQ("REGEDIT4", snapshot.format);
    EXPECT_FALSE(snapshot.wow64Export);
    EXPECT_EQ(1, snapshot.otherRootKeys);
    ASSERT_EQ(2u, snapshot.notes.size());
    EXPECT_EQ(22, snapshot.notes[0].line);
    EXPECT_EQ(23, snapshot.notes[1].line);
    MemoryRegistryUse(&snapshot);

    // ソ ends in the byte 0x5C: the key name must still be one part, not two.
    const std::string key = Cp932("SOFTWARE\\ExampleMaker\\ソフト");
    const std::vector<ExpectedValue> values = {
        {key, "DisplayName", REG_TYPE_SZ, Text("ソフト 表示")},
        {key, "DisplayVersion", REG_TYPE_SZ, Text("1.0")},
        {key, "Build", REG_TYPE_DWORD, Bytes({0x0A, 0, 0, 0})},
        {key, "", REG_TYPE_SZ, Text("default text")},
        {key, "InstallDir", REG_TYPE_EXPAND_SZ, Text("%ProgramFiles%\\Soft")},
        {key, "Blob", REG_TYPE_BINARY, Bytes({0x01, 0x02, 0xFF})},
        {key, "Path", REG_TYPE_SZ, Text("C:\\Program Files\\Soft\\")},
        {key, "Quote", REG_TYPE_SZ, Text("say \"hi\"")},
    };
    for (const ExpectedValue& value : values)
        ExpectValue(value);
    EXPECT_EQ(nullptr, MemoryRegistryFind(key.c_str(), "Gone"));
    RegistryKey handle = nullptr;
    EXPECT_FALSE(MemoryRegistryOpen("SOFTWARE\\ExampleMaker\\Removed", &handle));
    EXPECT_TRUE(MemoryRegistryOpen("SOFTWARE\\ExampleMaker\\Broken", &handle));
    MemoryRegistryClose(handle);
    MemoryRegistryUse(nullptr);
}

// An export of the 64-bit view holds both views: only the Wow6432Node half is the launcher's,
// and keys outside SOFTWARE are shared.
TEST(CheckerRegFile, LeavesOutThe64BitViewOfAMixedExport)
{
    RegSnapshot snapshot = Parse(Utf16Export(
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Both]\n\"DisplayName\"=\"64-bit\"\n\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Only64]\n\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Maker\\Both]\n\"DisplayName\"=\"32-bit\"\n\n"
        "[HKEY_LOCAL_MACHINE\\SYSTEM\\Shared]\n"));
    EXPECT_TRUE(snapshot.wow64Export);
    EXPECT_EQ(2, snapshot.sixtyFourBitKeys);
    MemoryRegistryUse(&snapshot);
    ExpectValue({"SOFTWARE\\Maker\\Both", "DisplayName", REG_TYPE_SZ, Text("32-bit")});
    RegistryKey key = nullptr;
    EXPECT_FALSE(MemoryRegistryOpen("SOFTWARE\\Maker\\Only64", &key));
    EXPECT_TRUE(MemoryRegistryOpen("SYSTEM\\Shared", &key));
    MemoryRegistryClose(key);
    MemoryRegistryUse(nullptr);
}

TEST(CheckerRegFile, RefusesWhatIsNoExport)
{
    RegSnapshot snapshot;
    Phrase error;
    const std::string ini = "[APP1]\r\nKEY=SOFTWARE\\X\r\n";
    EXPECT_FALSE(ParseRegFile(ini.data(), ini.size(), &snapshot, &error));
    EXPECT_NE(std::string::npos, error.In(LANG_EN).find("not a registry export"));
    EXPECT_FALSE(ParseRegFile("", 0, &snapshot, &error));
}

struct OpenCase {
    const char* name;
    std::string subkey;
    bool opens;
};

class CheckerRegistryOpen : public ::testing::TestWithParam<OpenCase> {};

// Key names as the registry takes them: letters in any case, trailing and doubled backslashes
// ignored, a leading one refused; every key above a key of the file exists.
TEST_P(CheckerRegistryOpen, OpensWhatTheRegistryWould)
{
    RegSnapshot snapshot = Parse(IniCp932(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Product]\n\"Name\"=\"abc\"\n\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\ソフト\\Sub]\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\ア]\n"));
    MemoryRegistryUse(&snapshot);
    RegistryKey key = nullptr;
    bool opened = MemoryRegistryOpen(GetParam().subkey.c_str(), &key);
    EXPECT_EQ(GetParam().opens, opened);
    if (opened)
        MemoryRegistryClose(key);
    EXPECT_EQ(0, MemoryRegistryOpenKeys());
    MemoryRegistryUse(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Checker, CheckerRegistryOpen,
    ::testing::Values(OpenCase{"exact", "SOFTWARE\\Maker\\Product", true},
                      OpenCase{"other_case", "software\\maker\\PRODUCT", true},
                      OpenCase{"parent", "SOFTWARE\\Maker", true},
                      OpenCase{"root_part", "SOFTWARE", true},
                      OpenCase{"trailing_backslash", "SOFTWARE\\Maker\\Product\\", true},
                      OpenCase{"doubled_backslash", "SOFTWARE\\\\Maker\\Product", true},
                      OpenCase{"leading_backslash", "\\SOFTWARE\\Maker\\Product", false},
                      OpenCase{"prefix_of_a_name", "SOFTWARE\\Make", false},
                      OpenCase{"child_of_a_value_key", "SOFTWARE\\Maker\\Product\\Name", false},
                      OpenCase{"parent_named_with_trail_byte_5c", "SOFTWARE\\Maker\\\x83\x5c\x83\x74\x83\x67", true},
                      // ア is 83 41; folding its trail byte would make it 83 61 (a different
                      // character).
                      OpenCase{"trail_byte_not_folded", "SOFTWARE\\Maker\\\x83\x61", false}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// The launcher's buffer takes 260 bytes: a text of 259 characters and its NUL just fits.
TEST(CheckerRegistryRead, ReportsDataThatDoesNotFit)
{
    RegSnapshot snapshot = Parse(IniCp932("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\M]\n\"Fits\"=\"" +
                                          std::string(259, 'x') + "\"\n\"TooLong\"=\"" +
                                          std::string(260, 'x') + "\"\n"));
    MemoryRegistryUse(&snapshot);
    RegistryKey key = nullptr;
    ASSERT_TRUE(MemoryRegistryOpen("SOFTWARE\\M", &key));
    char buf[260];
    size_t size = 0;
    EXPECT_EQ(REGISTRY_READ_OK, MemoryRegistryRead(key, "fits", buf, sizeof(buf), &size));
    EXPECT_EQ(260u, size);
    EXPECT_EQ(REGISTRY_READ_MORE_DATA, MemoryRegistryRead(key, "TooLong", buf, sizeof(buf), &size));
    EXPECT_EQ(REGISTRY_READ_ABSENT, MemoryRegistryRead(key, "Missing", buf, sizeof(buf), &size));
    MemoryRegistryClose(key);
    EXPECT_EQ(REGISTRY_READ_ABSENT, MemoryRegistryRead(key, "Fits", buf, sizeof(buf), &size));
    MemoryRegistryUse(nullptr);
}

}  // namespace

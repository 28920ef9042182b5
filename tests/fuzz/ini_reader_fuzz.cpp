// The portable initialization-file reader on arbitrary file bytes.
//
// Input: section NUL key NUL default NUL width NUL file bytes (the file may hold NULs).
// Checks, for both operations:
// - the string result lies in a heap buffer of exactly `width` bytes and is terminated in it
//   (a width of 0 gets a buffer of 0 bytes, so any write is caught);
// - the same call twice gives the same bytes, whatever the buffer held before;
// - a narrow buffer gets the first width - 1 bytes of what a wide one gets: values are cut,
//   never otherwise changed;
// - a missing key gives the default, cut the same way; a found value never spans lines and, in
//   a file without a byte-order mark, is a run of the file's own bytes;
// - the integer reader gives the default exactly when the string reader finds nothing, and
//   otherwise the integer rule applied to the string value.
#include <string>

#include "config/ini_reader.h"
#include "fuzz_support.h"

namespace {

struct Lookup {
    bool found;
    std::string value;
};

std::string ReadString(const std::string& file, const char* section, const char* key,
                       const char* def, size_t width, unsigned char fill)
{
    ExactBuffer out(width);
    if (width > 0)
        memset(out.bytes, fill, width);
    IniGetString(file.data(), file.size(), section, key, def, out.bytes, width);
    if (width == 0)
        return std::string();
    FUZZ_CHECK(out.Terminated());
    return out.Text();
}

// Whether the key is there, told apart by two defaults that no value can equal both of.
Lookup Find(const std::string& file, const char* section, const char* key)
{
    const size_t wide = file.size() + 8;
    std::string a = ReadString(file, section, key, "\x01", wide, 0x11);
    std::string b = ReadString(file, section, key, "\x02", wide, 0x22);
    if (a != b) {
        FUZZ_CHECK(a == "\x01" && b == "\x02");
        return Lookup{false, std::string()};
    }
    return Lookup{true, a};
}

bool HasMark(const std::string& file)
{
    return (file.size() >= 2 && static_cast<unsigned char>(file[0]) == 0xFF &&
            static_cast<unsigned char>(file[1]) == 0xFE) ||
           file.compare(0, 3, "\xEF\xBB\xBF") == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> fields = SplitFields(data, size, 5);
    if (fields.size() < 5)
        return 0;
    const std::string section = fields[0], key = fields[1], def = fields[2];
    const size_t width = ParseWidth(fields[3], 1100, 256);
    const std::string& file = fields[4];

    std::string first = ReadString(file, section.c_str(), key.c_str(), def.c_str(), width, 0xA5);
    std::string again = ReadString(file, section.c_str(), key.c_str(), def.c_str(), width, 0x5A);
    FUZZ_CHECK(first == again);
    FUZZ_CHECK(width == 0 || first.size() <= width - 1);

    // A null default counts as empty.
    std::string noDefault = ReadString(file, section.c_str(), key.c_str(), nullptr, width, 0xA5);

    Lookup found = Find(file, section.c_str(), key.c_str());
    const std::string& whole = found.found ? found.value : def;
    std::string cut = width == 0 ? std::string() : AsCText(whole).substr(0, width - 1);
    FUZZ_CHECK(first == cut);
    FUZZ_CHECK(noDefault == (found.found ? cut : std::string()));
    if (found.found) {
        FUZZ_CHECK(found.value.find_first_of("\r\n") == std::string::npos);
        if (!HasMark(file))
            FUZZ_CHECK(file.find(found.value) != std::string::npos);
    }

    unsigned number = IniGetInt(file.data(), file.size(), section.c_str(), key.c_str(), -7);
    if (found.found)
        FUZZ_CHECK(number == IniParseInt(found.value.c_str()));
    else
        FUZZ_CHECK(number == static_cast<unsigned>(-7));
    return 0;
}

// The checker's reader of registry export files (.reg), and the registry it serves from them.
//
// Input: the bytes of a .reg file.
// Checks: reading is deterministic; a refused file comes with a reason and an accepted one with
// one of the two headers; key paths are unique, and so are value names within a key; without a
// Wow6432Node key every key keeps the path the file gives it, with one every key under SOFTWARE
// comes from Wow6432Node and is seen either by that name or without it; the line ends (CR LF,
// LF, a lone CR) and a UTF-8 byte-order mark change nothing. Then every key, and every key above
// it, opens in the checker's registry; every value reads back whole into a heap buffer of exactly
// its size and of the launcher's widths, or reports that it does not fit; every key is closed.
#include <string>

#include "checker/memory_registry.h"
#include "checker/reg_file.h"
#include "fuzz_support.h"

namespace {

std::string Describe(bool ok, const RegSnapshot& s, const Phrase& error)
{
    std::string d = ok ? "ok\n" : "refused: " + error.In(LANG_EN) + "|" + error.In(LANG_JA) + "\n";
    d += s.format + "|" + std::to_string(s.wow64Export) + "|" + std::to_string(s.otherRootKeys) +
         "|" + std::to_string(s.sixtyFourBitKeys) + "\n";
    for (const RegKey& k : s.keys) {
        d += "[" + k.path + "|" + k.filePath + "|" + std::to_string(k.line) + "]\n";
        for (const RegValue& v : k.values) {
            d += v.name + "|" + std::to_string(v.type) + "|" + std::to_string(v.line) + "|" +
                 std::to_string(v.data.size()) + ":" + v.data + "\n";
        }
    }
    for (const RegNote& n : s.notes)
        d += std::to_string(n.line) + ":" + n.text.In(LANG_EN) + "|" + n.text.In(LANG_JA) + "\n";
    return d;
}

std::string Read(const std::string& file, RegSnapshot* snapshot, bool* ok)
{
    Phrase error;
    *ok = ParseRegFile(file.data(), file.size(), snapshot, &error);
    return Describe(*ok, *snapshot, error);
}

// Key path components, split at backslashes that are whole characters.
std::vector<std::string> Parts(const std::string& path)
{
    std::vector<std::string> parts(1);
    std::vector<size_t> starts = RefCharStarts(path);
    for (size_t n = 0; n < starts.size(); ++n) {
        size_t i = starts[n];
        size_t len = (n + 1 < starts.size() ? starts[n + 1] : path.size()) - i;
        if (len == 1 && path[i] == '\\')
            parts.push_back(std::string());
        else
            parts.back().append(path, i, len);
    }
    return parts;
}

bool UnderWow6432Node(const std::vector<std::string>& parts)
{
    return parts.size() >= 2 && SameRegistryName(parts[0], "SOFTWARE") &&
           SameRegistryName(parts[1], "Wow6432Node");
}

// The same lines, each ended by a single LF.
std::string WithLfEnds(const std::string& file)
{
    std::string out;
    for (size_t i = 0; i < file.size(); ++i) {
        if (file[i] == '\r') {
            out += '\n';
            if (i + 1 < file.size() && file[i + 1] == '\n')
                ++i;
        } else {
            out += file[i];
        }
    }
    return out;
}

void CheckShape(const RegSnapshot& s)
{
    FUZZ_CHECK(s.format == "REGEDIT4" || s.format == "Windows Registry Editor Version 5.00");
    bool anyWow = false;
    for (size_t i = 0; i < s.keys.size(); ++i) {
        const RegKey& k = s.keys[i];
        for (size_t j = 0; j < i; ++j)
            FUZZ_CHECK(!SameRegistryName(s.keys[j].path, k.path));
        for (size_t a = 0; a < k.values.size(); ++a) {
            FUZZ_CHECK(k.values[a].line > k.line);
            for (size_t b = 0; b < a; ++b)
                FUZZ_CHECK(!SameRegistryName(k.values[a].name, k.values[b].name));
        }
        std::vector<std::string> file = Parts(k.filePath);
        anyWow = anyWow || UnderWow6432Node(file);
        if (!s.wow64Export || !SameRegistryName(file[0], "SOFTWARE")) {
            FUZZ_CHECK(k.path == k.filePath);
            continue;
        }
        FUZZ_CHECK(UnderWow6432Node(file));
        std::vector<std::string> seen = Parts(k.path);
        if (k.path != k.filePath) {
            FUZZ_CHECK(seen.size() + 1 == file.size());
            FUZZ_CHECK(seen[0] == file[0]);
            for (size_t p = 1; p < seen.size(); ++p)
                FUZZ_CHECK(seen[p] == file[p + 1]);
        }
    }
    FUZZ_CHECK(anyWow == s.wow64Export);
    if (!s.wow64Export)
        FUZZ_CHECK(s.sixtyFourBitKeys == 0);
}

void CheckRead(RegistryKey key, const RegValue& value, size_t width)
{
    ExactBuffer buf(width);
    size_t size = 12345;
    RegistryRead r = MemoryRegistryRead(key, value.name.c_str(), buf.bytes, width, &size);
    // A name holding a NUL is seen by the launcher only up to it, and may name another value.
    if (value.name.find('\0') != std::string::npos)
        return;
    if (value.data.size() <= width) {
        FUZZ_CHECK(r == REGISTRY_READ_OK);
        FUZZ_CHECK(size == value.data.size());
        FUZZ_CHECK(value.data.empty() || memcmp(buf.bytes, value.data.data(), size) == 0);
    } else {
        FUZZ_CHECK(r == REGISTRY_READ_MORE_DATA);
    }
}

void CheckServed(const RegSnapshot& s)
{
    MemoryRegistryUse(&s);
    for (const RegKey& k : s.keys) {
        if (k.path.empty() || k.path.find('\0') != std::string::npos)
            continue;
        RegistryKey key = 0;
        FUZZ_CHECK(MemoryRegistryOpen(k.path.c_str(), &key));
        for (const RegValue& v : k.values) {
            CheckRead(key, v, v.data.size());
            if (!v.data.empty())
                CheckRead(key, v, v.data.size() - 1);
            CheckRead(key, v, 259);
            CheckRead(key, v, 260);
        }
        MemoryRegistryClose(key);

        // Every key above it exists too.
        for (size_t i : RefCharStarts(k.path)) {
            if (k.path[i] != '\\' || i == 0)
                continue;
            RegistryKey parent = 0;
            FUZZ_CHECK(MemoryRegistryOpen(k.path.substr(0, i).c_str(), &parent));
            MemoryRegistryClose(parent);
        }
    }
    FUZZ_CHECK(MemoryRegistryOpenKeys() == 0);
    MemoryRegistryUse(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file(reinterpret_cast<const char*>(data), size);
    RegSnapshot first, second;
    bool ok = false, okAgain = false;
    std::string described = Read(file, &first, &ok);
    FUZZ_CHECK(described == Read(file, &second, &okAgain));
    if (!ok)
        return 0;
    CheckShape(first);

    const bool utf16 = size >= 2 && data[0] == 0xFF && data[1] == 0xFE;
    const bool utf8Mark = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF;
    if (!utf16) {
        RegSnapshot other;
        bool otherOk = false;
        FUZZ_CHECK(Read(WithLfEnds(file), &other, &otherOk) == described);
        if (!utf8Mark)
            FUZZ_CHECK(Read("\xEF\xBB\xBF" + file, &other, &otherOk) == described);
    }
    CheckServed(first);
    return 0;
}

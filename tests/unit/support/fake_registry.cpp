/*
 * Serves the registry functions of handoff/registry.h from an in-memory list of keys shared by all
 * tests in the process. Tests fill it with FakeRegistryAddKey and FakeRegistrySetValue, then the
 * code under test opens, reads and closes keys while opens, reads and closes are recorded in a
 * log. An open hands out an integer handle mapped to the key's index in the list, and reads and
 * closes look that handle up. FakeRegistryReset clears everything and restarts the handle numbers.
 */
#include "support/fake_registry.h"

#include <string.h>
#include <strings.h>

#include <map>

#include "handoff/registry.h"

namespace {

struct FakeKey {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;
};

std::vector<FakeKey> g_keys;
// Indices rather than pointers, because adding a key may reallocate g_keys while handles are still
// open.
std::map<int, size_t> g_openHandles;  // handle number -> key index
int g_nextHandle = 1;
FakeRegistryLog g_log;

// strcasecmp stops at a NUL, so names compare only up to their first NUL byte.
bool SameName(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

FakeKey* FindKey(const std::string& name)
{
    for (FakeKey& key : g_keys) {
        if (SameName(key.name, name)) {
            return &key;
        }
    }
    return nullptr;
}

}  // namespace

void FakeRegistryReset()
{
    g_keys.clear();
    g_openHandles.clear();
    g_nextHandle = 1;
    g_log = FakeRegistryLog();
}

void FakeRegistryAddKey(const std::string& key)
{
    if (FindKey(key) == nullptr) {
        // A key differing only in case from an existing one is not added, and the first spelling
        // stays.
        g_keys.push_back(FakeKey{key, {}});
    }
}

void FakeRegistrySetValue(const std::string& key, const std::string& name,
                          const std::string& data)
{
    FakeRegistryAddKey(key);
    FakeKey* found = FindKey(key);
    for (auto& value : found->values) {
        // Matching ignores case, so setting "version" after "Version" replaces the data and keeps
        // the name "Version".
        if (SameName(value.first, name)) {
            value.second = data;
            return;
        }
    }
    found->values.emplace_back(name, data);
}

std::string RegText(const std::string& text)
{
    return text + std::string(1, '\0');
}

std::string RegDword(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first: 0x01020304 becomes the bytes 04 03 02 01.
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

const FakeRegistryLog& FakeRegistryRecord()
{
    return g_log;
}

int FakeRegistryOpenHandles()
{
    return static_cast<int>(g_openHandles.size());
}

bool FakeRegistryWasAskedFor(const std::string& key)
{
    for (const std::string& asked : g_log.openAttempts) {
        if (SameName(asked, key)) {
            return true;
        }
    }
    return false;
}

bool RegistryOpenKey(const char* subkey, RegistryKey* key)
{
    // The attempt is logged before the lookup, so misses and null paths (logged as "") still show
    // in openAttempts.
    g_log.openAttempts.push_back(subkey != nullptr ? subkey : "");
    FakeKey* found = subkey != nullptr ? FindKey(subkey) : nullptr;
    if (found == nullptr) {
        return false;
    }
    // Numbers start at 1 and are not reused until reset, so a null or closed handle never matches
    // an open key.
    int handle = g_nextHandle++;
    g_openHandles[handle] = static_cast<size_t>(found - g_keys.data());
    *key = reinterpret_cast<RegistryKey>(static_cast<intptr_t>(handle));
    ++g_log.opens;
    return true;
}

RegistryRead RegistryReadValue(RegistryKey key, const char* name, void* buf, size_t width,
                               size_t* size)
{
    int handle = static_cast<int>(reinterpret_cast<intptr_t>(key));
    auto open = g_openHandles.find(handle);
    if (open == g_openHandles.end()) {
        ++g_log.badReads;
        return REGISTRY_READ_ABSENT;
    }
    const FakeKey& fakeKey = g_keys[open->second];
    // A read through an open handle is logged even when the value turns out to be absent.
    g_log.reads.push_back(fakeKey.name + "|" + (name != nullptr ? name : ""));
    for (const auto& value : fakeKey.values) {
        if (name != nullptr && SameName(value.first, name)) {
            const std::string& data = value.second;
            *size = data.size();
            if (data.size() > width) {
                // Leave what a careless caller might take for data: the part that fitted.
                memcpy(buf, data.data(), width);
                return REGISTRY_READ_MORE_DATA;
            }
            memcpy(buf, data.data(), data.size());
            return REGISTRY_READ_OK;
        }
    }
    return REGISTRY_READ_ABSENT;
}

void RegistryCloseKey(RegistryKey key)
{
    int handle = static_cast<int>(reinterpret_cast<intptr_t>(key));
    // Closing the same handle twice counts the second close as bad.
    if (g_openHandles.erase(handle) == 1) {
        ++g_log.closes;
    } else {
        ++g_log.badCloses;
    }
}

// Registry reads answered from a parsed export.
#include "checker/memory_registry.h"

#include <stdint.h>
#include <string.h>

#include <map>

#include "config/text.h"

namespace {

const RegSnapshot* g_snapshot = 0;
// Open handles: number -> index of the key in the snapshot, or -1 for a key that exists only
// as the parent of keys in the file.
std::map<intptr_t, long> g_open;
intptr_t g_nextHandle = 1;

// The index of `subkey` in the snapshot, -1 when it exists only above other keys, and false
// when it does not exist.
bool FindKey(const char* subkey, long* index)
{
    if (subkey == 0 || g_snapshot == 0)
        return false;
    // The registry refuses a path that starts with a backslash and takes doubled or trailing
    // backslashes as one, or none.
    if (subkey[0] == '\\')
        return false;
    std::string wanted;
    bool separator = false;
    for (const char* p = subkey; *p != '\0';) {
        size_t n = IsCp932LeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0' ? 2 : 1;
        if (n == 1 && *p == '\\') {
            separator = true;
        } else {
            if (separator && !wanted.empty())
                wanted += '\\';
            separator = false;
            wanted.append(p, n);
        }
        p += n;
    }
    if (wanted.empty())
        return false;
    for (size_t i = 0; i < g_snapshot->keys.size(); ++i) {
        if (SameRegistryName(g_snapshot->keys[i].path, wanted)) {
            *index = static_cast<long>(i);
            return true;
        }
    }
    // A parent: some key of the file continues `wanted` with a backslash of its own (not the
    // trail byte of a double-byte character).
    for (const RegKey& key : g_snapshot->keys) {
        size_t i = 0;
        while (i < key.path.size()) {
            bool lead = IsCp932LeadByte(static_cast<unsigned char>(key.path[i])) &&
                        i + 1 < key.path.size();
            if (!lead && key.path[i] == '\\' && i == wanted.size() &&
                SameRegistryName(key.path.substr(0, i), wanted)) {
                *index = -1;
                return true;
            }
            i += lead ? 2 : 1;
        }
    }
    return false;
}

}  // namespace

void MemoryRegistryUse(const RegSnapshot* snapshot)
{
    g_snapshot = snapshot;
    g_open.clear();
}

bool MemoryRegistryOpen(const char* subkey, RegistryKey* key)
{
    long index = 0;
    if (!FindKey(subkey, &index))
        return false;
    intptr_t handle = g_nextHandle++;
    g_open[handle] = index;
    *key = reinterpret_cast<RegistryKey>(handle);
    return true;
}

RegistryRead MemoryRegistryRead(RegistryKey key, const char* name, void* buf, size_t width,
                                size_t* size)
{
    std::map<intptr_t, long>::const_iterator open = g_open.find(reinterpret_cast<intptr_t>(key));
    if (open == g_open.end() || open->second < 0 || name == 0)
        return REGISTRY_READ_ABSENT;
    for (const RegValue& value : g_snapshot->keys[open->second].values) {
        if (!SameRegistryName(value.name, name))
            continue;
        *size = value.data.size();
        if (value.data.size() > width)
            return REGISTRY_READ_MORE_DATA;
        if (!value.data.empty())
            memcpy(buf, value.data.data(), value.data.size());
        return REGISTRY_READ_OK;
    }
    return REGISTRY_READ_ABSENT;
}

void MemoryRegistryClose(RegistryKey key)
{
    g_open.erase(reinterpret_cast<intptr_t>(key));
}

int MemoryRegistryOpenKeys()
{
    return static_cast<int>(g_open.size());
}

const RegValue* MemoryRegistryFind(const char* subkey, const char* name)
{
    long index = 0;
    if (!FindKey(subkey, &index) || index < 0 || name == 0)
        return 0;
    for (const RegValue& value : g_snapshot->keys[index].values) {
        if (SameRegistryName(value.name, name))
            return &value;
    }
    return 0;
}

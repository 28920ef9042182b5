// The checker program's registry: the export given with --registry. Linked into the program
// itself, ahead of the launcher's library, so that the product check reads the export and never
// the registry of the machine the checker runs on.
#include "checker/memory_registry.h"
#include "handoff/registry.h"

bool RegistryOpenKey(const char* subkey, RegistryKey* key)
{
    return MemoryRegistryOpen(subkey, key);
}

RegistryRead RegistryReadValue(RegistryKey key, const char* name, void* buf, size_t width,
                               size_t* size)
{
    return MemoryRegistryRead(key, name, buf, width, size);
}

void RegistryCloseKey(RegistryKey key)
{
    MemoryRegistryClose(key);
}

// Read-only access to keys under HKEY_LOCAL_MACHINE, as the product check needs it.
// Windows builds use the real registry; tests and the checker provide their own.
#pragma once
#include <stddef.h>

typedef void* RegistryKey;

enum RegistryRead {
    REGISTRY_READ_OK = 0,        // `*size` bytes of data are in the buffer
    REGISTRY_READ_ABSENT = 1,    // no such value (or another failure)
    REGISTRY_READ_MORE_DATA = 2  // the data does not fit the buffer; nothing usable was read
};

// Open `subkey` under HKEY_LOCAL_MACHINE for reading. False when it cannot be opened.
bool RegistryOpenKey(const char* subkey, RegistryKey* key);

// Read the data of value `name` into `buf` of `width` bytes; on OK `*size` is the data size.
RegistryRead RegistryReadValue(RegistryKey key, const char* name, void* buf, size_t width,
                               size_t* size);

void RegistryCloseKey(RegistryKey key);

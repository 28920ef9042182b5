// The product check's view of the registry: read-only, under HKEY_LOCAL_MACHINE.
#include <windows.h>
#include "handoff/registry.h"

// Both builds read the 32-bit view, so one installer.ini means the same on either.
#ifdef _WIN64
static const REGSAM READ_ACCESS = KEY_READ | KEY_WOW64_32KEY;
#else
static const REGSAM READ_ACCESS = KEY_READ;
#endif

bool RegistryOpenKey(const char* subkey, RegistryKey* key)
{
    HKEY presult = NULL;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subkey, 0, READ_ACCESS, &presult) != ERROR_SUCCESS)
        return false;
    *key = (RegistryKey)presult;
    return true;
}

RegistryRead RegistryReadValue(RegistryKey key, const char* name, void* buf, size_t width,
                               size_t* size)
{
    DWORD dwType = 0;
    DWORD dwByte = (DWORD)width;
    LONG result = RegQueryValueExA((HKEY)key, name, NULL, &dwType, (BYTE*)buf, &dwByte);
    if (result == ERROR_MORE_DATA) return REGISTRY_READ_MORE_DATA;
    if (result != ERROR_SUCCESS) return REGISTRY_READ_ABSENT;
    *size = dwByte;
    return REGISTRY_READ_OK;
}

void RegistryCloseKey(RegistryKey key)
{
    RegCloseKey((HKEY)key);
}

// Reading installer.ini. The Windows build calls GetPrivateProfileIntA / GetPrivateProfileStringA;
// other builds read the file with the portable reader in ini_reader.h. Every call names the file
// by its full path and reads it afresh.
#pragma once
#include <stddef.h>

// Integer value of `key` in `section`, or `def` when the file, section or key is missing.
unsigned ProfileGetInt(const char* section, const char* key, int def, const char* path);

// String value cut to width - 1 bytes and terminated, or `def` (null counts as empty) likewise.
void ProfileGetString(const char* section, const char* key, const char* def, char* buf,
                      size_t width, const char* path);

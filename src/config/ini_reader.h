// Portable reader for the initialization-file format, over the bytes of a whole file.
// Same arguments and results as GetPrivateProfileIntA / GetPrivateProfileStringA.
#pragma once
#include <stddef.h>

unsigned IniGetInt(const char* data, size_t size, const char* section, const char* key, int def);

void IniGetString(const char* data, size_t size, const char* section, const char* key,
                  const char* def, char* buf, size_t width);

// The integer rule: blanks skipped, optional minus, decimal digits; anything else gives 0.
unsigned IniParseInt(const char* value);

// Filling a message of the catalogue: {name} placeholders replaced by values, {{ and }} made
// single braces.
#pragma once
#include <stddef.h>

struct MessageValue {
    const char* name;
    const char* value;
};

// Writes the filled message to `out` (always NUL-terminated, cut to `width` between two UTF-8
// characters). A placeholder without a value is left as it is.
void FillMessage(const char* pattern, const MessageValue* values, int count, char* out, size_t width);

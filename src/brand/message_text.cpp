// Placeholders are looked up by name among the values given.
#include "brand/message_text.h"

#include <string.h>

static void Append(char* out, size_t width, size_t* at, const char* text, size_t n)
{
    for (size_t i = 0; i < n && *at + 1 < width; ++i) out[(*at)++] = text[i];
}

void FillMessage(const char* pattern, const MessageValue* values, int count, char* out, size_t width)
{
    if (width == 0) return;
    size_t at = 0;
    for (const char* p = pattern; *p != '\0';) {
        if ((p[0] == '{' && p[1] == '{') || (p[0] == '}' && p[1] == '}')) {
            Append(out, width, &at, p, 1);
            p += 2;
            continue;
        }
        if (p[0] == '{') {
            const char* end = strchr(p + 1, '}');
            if (end != NULL) {
                size_t n = (size_t)(end - p - 1);
                const char* value = NULL;
                for (int i = 0; i < count; ++i)
                    if (strlen(values[i].name) == n && strncmp(values[i].name, p + 1, n) == 0)
                        value = values[i].value;
                if (value != NULL) {
                    Append(out, width, &at, value, strlen(value));
                    p = end + 1;
                    continue;
                }
            }
        }
        Append(out, width, &at, p, 1);
        ++p;
    }
    out[at] = '\0';
}

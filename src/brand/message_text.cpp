// Placeholders are looked up by name among the values given.
#include "brand/message_text.h"

#include <string.h>

static void Append(char* out, size_t width, size_t* at, bool* cut, const char* text, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (*at + 1 >= width) {
            *cut = true;
            return;
        }
        out[(*at)++] = text[i];
    }
}

// The length of the text once a UTF-8 character the cut left incomplete at its end is dropped,
// so that the console shows no stray byte.
static size_t WholeCharacters(const char* out, size_t at)
{
    size_t lead = at;
    while (lead > 0 && ((unsigned char)out[lead - 1] & 0xC0) == 0x80) --lead;
    if (lead == 0) return at;
    unsigned char c = (unsigned char)out[--lead];
    size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return at - lead >= need ? at : lead;
}

void FillMessage(const char* pattern, const MessageValue* values, int count, char* out, size_t width)
{
    if (width == 0) return;
    size_t at = 0;
    bool cut = false;
    for (const char* p = pattern; *p != '\0';) {
        if ((p[0] == '{' && p[1] == '{') || (p[0] == '}' && p[1] == '}')) {
            Append(out, width, &at, &cut, p, 1);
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
                    Append(out, width, &at, &cut, value, strlen(value));
                    p = end + 1;
                    continue;
                }
            }
        }
        Append(out, width, &at, &cut, p, 1);
        ++p;
    }
    if (cut) at = WholeCharacters(out, at);
    out[at] = '\0';
}

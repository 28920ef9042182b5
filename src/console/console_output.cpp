// The parts of writing the tools' messages that are the same on every system.
#include "console/console_output.h"

#include <string.h>

bool OutputEncodingNamed(const char* name, OutputEncoding* encoding)
{
    if (strcmp(name, "cp932") == 0) {
        *encoding = OUTPUT_CP932;
        return true;
    }
    if (strcmp(name, "utf-8") == 0) {
        *encoding = OUTPUT_UTF8;
        return true;
    }
    return false;
}

void WritePhrase(StandardStream stream, const Phrase& phrase, Language language,
                 OutputEncoding encoding)
{
    WriteOutput(stream, phrase.In(language), encoding);
}

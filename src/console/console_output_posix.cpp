// The tools' output on Linux: a terminal takes UTF-8; a file or a pipe takes what was asked for.
#include <stdio.h>
#include <unistd.h>

#include <vector>

#include "console/console_output.h"
#include "console/cp932.h"
#include "console/utf8.h"

OutputEncoding DefaultOutputEncoding() { return OUTPUT_UTF8; }

void WriteOutput(StandardStream stream, const std::string& utf8, OutputEncoding encoding)
{
    FILE* file = stream == STANDARD_ERROR ? stderr : stdout;
    std::string bytes = PrintableText(utf8);
    if (encoding == OUTPUT_CP932 && !isatty(fileno(file))) {
        std::string printable = bytes;
        std::vector<unsigned> unmapped;
        if (!Utf8ToCp932Listing(printable, &bytes, &unmapped))
            bytes = printable;
    }
    fwrite(bytes.data(), 1, bytes.size(), file);
    fflush(file);
}

// The tools' output on Windows, through the writer brand-apply shares (console_write_win.cpp).
#include "console/console_output.h"
#include "console/console_write_win.h"
#include "console/utf8.h"

OutputEncoding DefaultOutputEncoding() { return OUTPUT_CP932; }

void WriteOutput(StandardStream stream, const std::string& utf8, OutputEncoding encoding)
{
    std::string printable = PrintableText(utf8);
    WriteToStandardStream(stream == STANDARD_ERROR, printable.data(), printable.size(),
                          encoding == OUTPUT_UTF8 ? REDIRECT_UTF8 : REDIRECT_CP932);
}

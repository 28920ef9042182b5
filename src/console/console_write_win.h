// How the publisher tools' Windows programs write their UTF-8 messages, so that the person or
// program reading them gets the characters.
#pragma once
#include <stddef.h>

// Encoding of output that goes to a file or a pipe; a console always takes characters.
enum RedirectEncoding { REDIRECT_CP932 = 0, REDIRECT_UTF8 = 1 };

// To a console: its characters through WriteConsoleW, right whatever the console's code page,
// which stays as the user set it. To a file or a pipe: bytes in `encoding` with CR LF line ends
// (code page 932 by default: the tools' readers open such files on Japanese Windows).
void WriteToStandardStream(bool toErrorOutput, const char* utf8, size_t length,
                           RedirectEncoding encoding);

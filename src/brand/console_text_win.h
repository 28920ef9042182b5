// brand-apply's output: UTF-8 text, written so that the person or program reading it gets the
// characters.
#pragma once
#include <stddef.h>

#include "brand/apply_args.h"

// To a console: its characters through WriteConsoleW, right whatever the console's code page,
// which stays as the user set it. To a file or a pipe: bytes in `encoding` (code page 932
// unless asked for UTF-8), with CR LF line ends.
void WriteText(bool toErrorOutput, const char* utf8, ApplyEncoding encoding);

// A text in the ANSI code page (a path as the command line gave it) in UTF-8, cut to `width`.
void AnsiToUtf8(const char* ansi, char* out, size_t width);

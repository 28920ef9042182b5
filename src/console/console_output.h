// How the tools' messages reach the person or program reading them: standard output or error,
// a console or terminal, or a file or a pipe in the encoding asked for.
#pragma once
#include <string>

#include "console/phrase.h"
#include "console/ui_language.h"

enum OutputEncoding { OUTPUT_CP932 = 0, OUTPUT_UTF8 = 1 };
enum StandardStream { STANDARD_OUTPUT = 1, STANDARD_ERROR = 2 };

// "cp932" or "utf-8", as --encoding takes them; false for anything else, `*encoding` left as
// it was.
bool OutputEncodingNamed(const char* name, OutputEncoding* encoding);

// What output to a file or a pipe is written in unless --encoding says otherwise: code page 932
// on Windows, what Japanese Windows tools write and read; UTF-8 on Linux.
OutputEncoding DefaultOutputEncoding();

// Writes UTF-8 text to standard output or standard error, at once (nothing is kept back). A
// console or terminal is given characters it shows correctly whatever its code page (Windows:
// its Unicode interface, which leaves the console's code page alone; Linux: the UTF-8 as it
// is); a file or a pipe gets bytes in `encoding`, with CR LF line ends on Windows. A character
// code page 932 lacks becomes '?', never a look-alike.
void WriteOutput(StandardStream stream, const std::string& utf8, OutputEncoding encoding);

// The phrase in `language`, written as WriteOutput writes.
void WritePhrase(StandardStream stream, const Phrase& phrase, Language language,
                 OutputEncoding encoding);

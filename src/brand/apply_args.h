// brand-apply's command line: the three files, and how it speaks (--lang ja|en, --encoding
// cp932|utf-8), in any order.
#pragma once

enum ApplyLanguage { APPLY_ENGLISH = 0, APPLY_JAPANESE = 1 };

// How messages written to a file or a pipe are encoded (a console takes characters).
enum ApplyEncoding { APPLY_CP932 = 0, APPLY_UTF8 = 1 };

enum ApplyArgsResult {
    ARGS_OK = 0,
    ARGS_HELP,          // --help or /?: the usage, to the standard output
    ARGS_WRONG,         // not three files, or an unknown option: the usage, to the error output
    ARGS_BAD_LANGUAGE,  // --lang without ja or en (badValue)
    ARGS_BAD_ENCODING   // --encoding without cp932 or utf-8 (badValue)
};

struct ApplyArgs {
    bool languageGiven;
    ApplyLanguage language;
    ApplyEncoding encoding;  // APPLY_CP932 unless --encoding says otherwise
    const char* files[3];    // BRAND.res, LAUNCHER.exe, OUTPUT.exe
    const char* badValue;
};

ApplyArgsResult ParseApplyArgs(int argc, char** argv, ApplyArgs* args);

// The language of a Windows language identifier (GetUserDefaultUILanguage): Japanese for every
// Japanese sublanguage, English otherwise.
ApplyLanguage ApplyLanguageOfLangId(unsigned langId);

// Wide text on Windows, converted by the portable code (utf16.cpp), which is tested natively.
#include "console/wide_text_win.h"

#include "console/utf16.h"

// Bridges wchar_t text and the tools' UTF-8 through the char16_t conversions. Each direction tries
// the checked conversion first and falls back to the replacing one only when it fails, so the
// caller gets usable text in both cases, along with a flag.
bool WideToUtf8(const wchar_t* wide, size_t length, std::string* utf8)
{
    std::u16string units(wide, wide + length);
    if (Utf16ToUtf8(units, utf8))
        return true;
    *utf8 = Utf16ToUtf8Replacing(units);
    return false;
}

bool Utf8ToWide(const std::string& utf8, std::wstring* wide)
{
    std::u16string units;
    bool whole = Utf8ToUtf16(utf8, &units);
    if (!whole)
        units = Utf8ToUtf16Replacing(utf8);
    wide->assign(units.begin(), units.end());
    return whole;
}

std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv, int* firstBroken)
{
    std::vector<std::string> args;
    if (firstBroken)
        *firstBroken = -1;
    for (int i = 0; i < argc; ++i) {
        std::string arg;
        // Only the first broken argument is recorded; every argument, replaced or not, is still
        // kept.
        if (!WideToUtf8(argv[i], wcslen(argv[i]), &arg) && firstBroken && *firstBroken < 0)
            *firstBroken = i;
        args.push_back(arg);
    }
    return args;
}

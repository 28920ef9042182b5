// The launcher's own texts: read from its string table as LoadStringA gives them.
#include "checker/launcher_texts.h"

#include "checker/host.h"
#include "checker/launcher_model.h"
#include "config/settings.h"
#include "console/cp932.h"
#include "handoff/product_check.h"
#include "pe/pe_resources.h"
#include "resource.h"

// These are the texts used when the launcher file cannot be read; callers record the reason in
// `problem` afterwards.
LauncherTexts BuiltInLauncherTexts()
{
    LauncherTexts texts = LauncherTexts();
    texts.defaultTitle = TEXT_DEFAULT_TITLE;
    texts.seeGuide = TEXT_SEE_GUIDE;
    texts.problem = LAUNCHER_TEXTS_READ;
    return texts;
}

// `width` counts the terminating NUL, so at most width - 1 bytes are kept, and a character that
// would not fit whole is dropped, not split. With width 3 and two double-byte characters, 0 + 2 >
// 2 is false and 2 + 2 > 2 is true, so one character (2 bytes) is kept; width 0 gives "".
std::string LoadedString(const std::u16string& text, size_t width)
{
    std::string out;
    if (width == 0)
        return out;
    // The system converts unit by unit through the code page's table, so a character outside
    // the Basic Multilingual Plane is two units, each without a form: two '?'.
    for (char16_t unit : text) {
        char bytes[2] = {'?', 0};
        size_t length = 1;
        // Units below 0x80 are copied as they are, and a unit with no code page 932 form stays a
        // single '?'.
        if (unit < 0x80)
            bytes[0] = static_cast<char>(unit);
        else if (!CodePointToCp932Char(unit, bytes, &length))
            length = 1;
        if (out.size() + length > width - 1)
            break;
        out.append(bytes, length);
    }
    return out;
}

bool LauncherTextsFromImage(const uint8_t* image, size_t size, LauncherTexts* texts)
{
    std::u16string title, guide;
    PeProblem problem = PE_FINE;
    if (!ReadProgramString(image, size, IDS_DEFAULT_TITLE, &title, &problem) ||
        !ReadProgramString(image, size, IDS_SEE_GUIDE, &guide, &problem)) {
        // A failure with PE_FINE still set means the image was readable but a string was absent.
        texts->problem = problem == PE_FINE           ? LAUNCHER_NO_STRINGS
                         : problem == PE_NOT_PROGRAM ? LAUNCHER_NOT_PROGRAM
                                                     : LAUNCHER_DAMAGED;
        return false;
    }
    texts->defaultTitle = LoadedString(title, TITLE_WIDTH);
    texts->seeGuide = LoadedString(guide, INSTALLED_MSG_WIDTH);
    texts->problem = LAUNCHER_TEXTS_READ;
    return true;
}

// Every result keeps the built-in texts as a fallback and records `file`. On a read or parse
// failure only `problem` changes; on success the texts read from the image are returned.
LauncherTexts ReadLauncherTexts(const std::string& path)
{
    LauncherTexts texts = BuiltInLauncherTexts();
    texts.file = path;
    std::string data;
    HostReadResult read = HostReadFileUpTo(path.c_str(), LAUNCHER_MAX_BYTES, &data);
    if (read != HOST_READ_OK) {
        texts.problem = read == HOST_READ_TOO_BIG ? LAUNCHER_FILE_TOO_BIG : LAUNCHER_FILE_MISSING;
        return texts;
    }
    LauncherTexts readTexts = texts;
    if (!LauncherTextsFromImage(reinterpret_cast<const uint8_t*>(data.data()), data.size(), &readTexts)) {
        texts.problem = readTexts.problem;
        return texts;
    }
    return readTexts;
}

// Gives "" for LAUNCHER_TEXTS_READ and any value not listed.
const char* LauncherProblemName(int problem)
{
    switch (problem) {
    case LAUNCHER_FILE_MISSING: return "missing";
    case LAUNCHER_FILE_TOO_BIG: return "too-big";
    case LAUNCHER_NOT_PROGRAM: return "not-a-program";
    case LAUNCHER_DAMAGED: return "damaged";
    case LAUNCHER_NO_STRINGS: return "no-strings";
    default: return "";
    }
}

Phrase LauncherProblemPhrase(const LauncherTexts& texts)
{
    Phrase reason;
    switch (texts.problem) {
    case LAUNCHER_FILE_MISSING: reason = Say(MSG_LAUNCHER_MISSING); break;
    case LAUNCHER_FILE_TOO_BIG:
        // The limit is given in whole MiB, rounded down by integer division.
        reason = Say(MSG_LAUNCHER_TOO_BIG, {{"limit", std::to_string(LAUNCHER_MAX_BYTES / (1024 * 1024))}});
        break;
    case LAUNCHER_NOT_PROGRAM: reason = Say(MSG_LAUNCHER_NOT_PROGRAM); break;
    case LAUNCHER_DAMAGED: reason = Say(MSG_LAUNCHER_DAMAGED); break;
    // This branch covers LAUNCHER_NO_STRINGS and every value not listed above.
    default: reason = Say(MSG_LAUNCHER_NO_STRINGS); break;
    }
    return Say(MSG_LAUNCHER_UNREADABLE, {{"file", HostPathToUtf8(texts.file)}, {"reason", reason}});
}

// brand-apply: writes a branded copy of a built launcher.exe from the brand.res that
// launcher-brand build made, with the brand core's own resource rewrite (the same bytes as on
// Linux). Every file is named by its full path, read once, and branded from the bytes read. The
// copy is written under a temporary name beside the output, checked through the system's loader,
// and only then renamed to the output. It speaks the user's language (English or Japanese) from
// the brand tools' one catalogue.
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "brand/apply_args.h"
#include "brand/apply_plan.h"
#include "brand/brand_launcher.h"
#include "brand/console_text_win.h"
#include "brand/message_text.h"
#include "brand/pe_image.h"
#include "brand/res_file.h"
#include "brand_messages.h"
#include "resource.h"

enum { EXIT_DONE = 0, EXIT_ERROR = 1, EXIT_USAGE = 2 };
enum { SHOWN_WIDTH = 1024 };  // a path in UTF-8

// How the program speaks: the user's language (or --lang), and the encoding of a redirected
// output (--encoding).
static ApplyLanguage g_language = APPLY_ENGLISH;
static ApplyEncoding g_encoding = APPLY_CP932;

static const char* Text(BrandMessage id) { return BRAND_MESSAGES[id][g_language]; }

// One message, on a line of its own, with "error: " or "warning: " before it when `level` is
// one of those.
static void Say(bool toError, int level, BrandMessage id, const MessageValue* values, int count)
{
    static char text[4096];
    static char line[4200];
    FillMessage(Text(id), values, count, text, sizeof(text));
    if (level >= 0)
        snprintf(line, sizeof(line), "%s: %s\n", Text((BrandMessage)level), text);
    else
        snprintf(line, sizeof(line), "%s\n", text);
    WriteText(toError, line, g_encoding);
}

static void Error(BrandMessage id, const MessageValue* values, int count)
{
    Say(true, MSG_LEVEL_ERROR, id, values, count);
}

// A path as the messages show it.
static const char* Shown(const char* path, char* out)
{
    AnsiToUtf8(path, out, SHOWN_WIDTH);
    return out;
}

static void StepFailed(const char* file, const char* step)
{
    char code[16], shown[SHOWN_WIDTH];
    snprintf(code, sizeof(code), "%lu", GetLastError());
    MessageValue v[] = {{"file", Shown(file, shown)}, {"step", step}, {"code", code}};
    Error(MSG_APPLY_STEP_FAILED, v, 3);
}

static bool ReadWholeFile(const char* path, std::vector<uint8_t>* data)
{
    HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (f == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(f, &size) != FALSE && size.QuadPart < 256 * 1024 * 1024;
    if (ok) {
        data->resize((size_t)size.QuadPart);
        DWORD got = 0;
        ok = data->empty() || (ReadFile(f, &(*data)[0], (DWORD)data->size(), &got, NULL) != FALSE &&
                               got == data->size());
    }
    DWORD error = GetLastError();
    CloseHandle(f);
    SetLastError(error);
    return ok;
}

static bool WriteWholeFile(const char* path, const uint8_t* data, size_t size)
{
    HANDLE f = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD put = 0;
    bool ok = WriteFile(f, data, (DWORD)size, &put, NULL) != FALSE && put == size;
    DWORD error = GetLastError();
    ok = CloseHandle(f) != FALSE && ok;
    if (!ok) SetLastError(error);
    return ok;
}

static LPCSTR IdArgument(const ResId& id)
{
    return id.isNumber ? MAKEINTRESOURCEA(id.number) : id.text;
}

// A copy of a resource of `module` (loaded as a data file), or false when it has none.
static bool CopyResource(HMODULE module, LPCSTR type, LPCSTR name, std::vector<uint8_t>* out)
{
    HRSRC found = FindResourceExA(module, type, name, LANGUAGE_JAPANESE);
    if (found == NULL) return false;
    DWORD size = SizeofResource(module, found);
    const void* data = LockResource(LoadResource(module, found));
    if (data == NULL) return false;
    out->assign((const uint8_t*)data, (const uint8_t*)data + size);
    return true;
}

// A resource type or name as the messages show it: its number, or its text.
static const char* IdText(const ResId& id, char* out, size_t width)
{
    if (id.isNumber) snprintf(out, width, "%u", id.number);
    else snprintf(out, width, "%s", id.text);
    return out;
}

// The written file holds exactly the bytes made, with a valid checksum, and the system's loader
// finds in it every planned resource with exactly the planned bytes; else `what` names the first
// thing that does not hold.
static bool Verify(const char* path, const std::vector<uint8_t>& image, const ApplyPlan& plan, char* what,
                   size_t width)
{
    std::vector<uint8_t> written;
    if (!ReadWholeFile(path, &written) || written != image) {
        FillMessage(Text(MSG_APPLY_VERIFY_FILE), NULL, 0, what, width);
        return false;
    }
    if (!PeChecksumValid(&written[0], written.size())) {
        FillMessage(Text(MSG_APPLY_VERIFY_CHECKSUM), NULL, 0, what, width);
        return false;
    }
    HMODULE module = LoadLibraryExA(path, NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (module == NULL) {
        FillMessage(Text(MSG_APPLY_VERIFY_FILE), NULL, 0, what, width);
        return false;
    }
    bool ok = true;
    for (int i = 0; i < plan.count && ok; ++i) {
        const ApplyUpdate& u = plan.updates[i];
        std::vector<uint8_t> data;
        ok = CopyResource(module, IdArgument(u.type), IdArgument(u.name), &data) &&
             data.size() == u.size && (u.size == 0 || memcmp(&data[0], u.data, u.size) == 0);
        if (!ok) {
            char name[RES_NAME_WIDTH], type[RES_NAME_WIDTH];
            MessageValue v[] = {{"name", IdText(u.name, name, sizeof(name))},
                                {"type", IdText(u.type, type, sizeof(type))}};
            FillMessage(Text(MSG_APPLY_VERIFY_RESOURCE), v, 2, what, width);
        }
    }
    FreeLibrary(module);
    return ok;
}

// What a .res file that cannot be read as one lacks, as the messages say it.
static BrandMessage ResProblemMessage(ResProblem problem)
{
    switch (problem) {
    case RES_ENDS_IN_HEADER: return MSG_APPLY_WHY_RES_ENDS_IN_HEADER;
    case RES_HEADER_CUT: return MSG_APPLY_WHY_RES_HEADER_CUT;
    case RES_ID_CUT: return MSG_APPLY_WHY_RES_ID_CUT;
    case RES_DATA_CUT: return MSG_APPLY_WHY_RES_DATA_CUT;
    case RES_TOO_MANY: return MSG_APPLY_WHY_RES_TOO_MANY;
    default: return MSG_APPLY_WHY_RES_START;
    }
}

// What a plan found missing or wrong (`problem`, with `number` and `name`), filled in as the
// messages say it.
static void PlanProblemText(PlanProblem problem, int problemNumber, const char* problemName, char* out,
                            size_t width)
{
    BrandMessage id = MSG_APPLY_LACKS_READABLE_STRINGS;
    int limit = 0;
    switch (problem) {
    case PLAN_NO_CLASS_STRING: id = MSG_APPLY_WHY_NO_CLASS; break;
    case PLAN_NO_VERSION: id = MSG_APPLY_WHY_NO_VERSION; break;
    case PLAN_VERSION_UNREADABLE: id = MSG_APPLY_WHY_VERSION_UNREADABLE; break;
    case PLAN_LACKS_BITMAP: id = MSG_APPLY_LACKS_BITMAP; break;
    case PLAN_LACKS_WAVE: id = MSG_APPLY_LACKS_WAVE; break;
    case PLAN_LACKS_ICON_GROUP: id = MSG_APPLY_LACKS_ICON_GROUP; break;
    case PLAN_LACKS_WHOLE_ICON_GROUP: id = MSG_APPLY_LACKS_WHOLE_ICON_GROUP; break;
    case PLAN_LACKS_ICON_IMAGE: id = MSG_APPLY_LACKS_ICON_IMAGE; break;
    case PLAN_LACKS_VERSION: id = MSG_APPLY_LACKS_VERSION; break;
    case PLAN_LACKS_STRING_BLOCK: id = MSG_APPLY_LACKS_STRING_BLOCK; break;
    case PLAN_TOO_MANY_ICON_IMAGES:
        id = MSG_APPLY_TOO_MANY_ICON_IMAGES;
        limit = APPLY_MAX_ICON_IMAGES;
        break;
    case PLAN_TOO_MANY_UPDATES:
        id = MSG_APPLY_TOO_MANY_UPDATES;
        limit = APPLY_MAX_UPDATES;
        break;
    default: break;
    }
    char number[16], limitText[16];
    snprintf(number, sizeof(number), "%d", problemNumber);
    snprintf(limitText, sizeof(limitText), "%d", limit);
    MessageValue v[] = {{"number", number}, {"name", problemName}, {"limit", limitText}};
    FillMessage(Text(id), v, 3, out, width);
}

// Why a program's resources cannot be read or rewritten, as the messages say it.
static BrandMessage PeProblemMessage(PeProblem problem)
{
    switch (problem) {
    case PE_NOT_PROGRAM:
    case PE_BAD_HEADERS: return MSG_APPLY_WHY_NOT_PROGRAM;
    case PE_RESOURCES_SHARED: return MSG_APPLY_WHY_RESOURCES_SHARED;
    case PE_CANNOT_MOVE: return MSG_APPLY_WHY_CANNOT_MOVE;
    case PE_DUPLICATE_RESOURCE: return MSG_APPLY_WHY_DUPLICATE_RESOURCE;
    case PE_TOO_LARGE: return MSG_APPLY_WHY_TOO_LARGE;
    default: return MSG_APPLY_WHY_RESOURCES_DAMAGED;
    }
}

// `path` as a full path: the file functions take a relative name from the current folder, the
// loader searches the program's own folder first, and both must see the same file.
static bool FullPath(const char* path, char* out)
{
    DWORD n = GetFullPathNameA(path, MAX_PATH, out, NULL);
    if (n == 0) return false;
    if (n >= MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    return true;
}

enum { MAX_MADE_FOLDERS = 64 };

struct MadeFolders {
    char paths[MAX_MADE_FOLDERS][MAX_PATH];
    int count;
};

// Whether the byte at `i` of an ANSI path is a separator: a backslash that is a character of its
// own, not the second byte of a double-byte character (in code page 932, 0x5C is also a second
// byte, of ソ for one).
static bool IsSeparator(const char* path, size_t i, size_t* next)
{
    bool lead = IsDBCSLeadByte((BYTE)path[i]) && path[i + 1] != '\0';
    *next = i + (lead ? 2 : 1);
    return !lead && path[i] == '\\';
}

// Makes the folder that holds the full path `file`, and those above it that are missing, the
// outermost first; records each made so that a later failure can remove them again.
static bool MakeFolderOf(const char* file, MadeFolders* made)
{
    char folder[MAX_PATH];
    snprintf(folder, sizeof(folder), "%s", file);
    size_t last = 0, next;
    for (size_t i = 0; folder[i] != '\0'; i = next)
        if (IsSeparator(folder, i, &next)) last = i;
    if (last == 0) return true;
    folder[last] = '\0';
    if (GetFileAttributesA(folder) != INVALID_FILE_ATTRIBUTES) return true;
    // A network path's server and share are no folders to make: start after them.
    size_t i = 0;
    int skip = folder[0] == '\\' && folder[1] == '\\' ? 4 : 0;
    for (; folder[i] != '\0' && skip > 0; i = next)
        if (IsSeparator(folder, i, &next)) --skip;
    for (;; i = next) {
        bool end = folder[i] == '\0';
        if (!end && !IsSeparator(folder, i, &next)) continue;
        char saved = folder[i];
        folder[i] = '\0';
        bool root = i == 0 || folder[i - 1] == ':';
        if (!root && GetFileAttributesA(folder) == INVALID_FILE_ATTRIBUTES) {
            if (made->count == MAX_MADE_FOLDERS || !CreateDirectoryA(folder, NULL)) {
                if (made->count == MAX_MADE_FOLDERS) SetLastError(ERROR_FILENAME_EXCED_RANGE);
                return false;
            }
            snprintf(made->paths[made->count++], MAX_PATH, "%s", folder);
        }
        folder[i] = saved;
        if (end) return true;
    }
}

static void RemoveMadeFolders(const MadeFolders& made)
{
    DWORD error = GetLastError();
    for (int i = made.count - 1; i >= 0; --i) RemoveDirectoryA(made.paths[i]);
    SetLastError(error);
}

int main(int argc, char** argv)
{
    static ApplyArgs args;
    ApplyArgsResult parsed = ParseApplyArgs(argc, argv, &args);
    g_language = args.languageGiven ? args.language : ApplyLanguageOfLangId(GetUserDefaultUILanguage());
    g_encoding = args.encoding;
    if (parsed == ARGS_BAD_LANGUAGE || parsed == ARGS_BAD_ENCODING) {
        char shown[SHOWN_WIDTH];
        MessageValue v[] = {{"value", Shown(args.badValue, shown)}};
        Error(parsed == ARGS_BAD_LANGUAGE ? MSG_APPLY_BAD_LANG : MSG_APPLY_BAD_ENCODING, v, 1);
        return EXIT_USAGE;
    }
    if (parsed != ARGS_OK) {
        Say(parsed != ARGS_HELP, -1, MSG_APPLY_USAGE, NULL, 0);
        return parsed == ARGS_HELP ? EXIT_DONE : EXIT_USAGE;
    }
    // The paths as given, for the messages; the full paths, for everything else.
    static char resShown[SHOWN_WIDTH], exeShown[SHOWN_WIDTH], outShown[SHOWN_WIDTH];
    Shown(args.files[0], resShown);
    Shown(args.files[1], exeShown);
    Shown(args.files[2], outShown);
    static char resPath[MAX_PATH], exePath[MAX_PATH], outPath[MAX_PATH];
    char* full[] = {resPath, exePath, outPath};
    for (int i = 0; i < 3; ++i) {
        if (!FullPath(args.files[i], full[i])) {
            StepFailed(args.files[i], Text(MSG_APPLY_STEP_FULL_PATH));
            return EXIT_ERROR;
        }
    }
    char code[16];

    std::vector<uint8_t> res;
    if (!ReadWholeFile(resPath, &res)) {
        snprintf(code, sizeof(code), "%lu", GetLastError());
        MessageValue v[] = {{"file", resShown}, {"code", code}};
        Error(MSG_APPLY_RES_UNREADABLE, v, 2);
        return EXIT_ERROR;
    }
    static ResEntry entries[RES_MAX_ENTRIES];
    ResProblem problem = RES_FINE;
    int count = res.empty() ? -1 : ParseResFile(&res[0], res.size(), entries, RES_MAX_ENTRIES, &problem);
    if (count < 0) {
        MessageValue v[] = {{"file", resShown},
                            {"reason", Text(res.empty() ? MSG_APPLY_WHY_EMPTY : ResProblemMessage(problem))}};
        Error(MSG_APPLY_RES_INVALID, v, 2);
        return EXIT_ERROR;
    }

    std::vector<uint8_t> exe;
    if (!ReadWholeFile(exePath, &exe)) {
        snprintf(code, sizeof(code), "%lu", GetLastError());
        MessageValue v[] = {{"file", exeShown}, {"code", code}};
        Error(MSG_APPLY_EXE_UNREADABLE, v, 2);
        return EXIT_ERROR;
    }

    // The launcher's own blocks come from the bytes just read, and the copy is made from them.
    static ApplyPlan plan;
    std::vector<uint8_t> image;
    BrandLauncherOutcome outcome;
    BrandLauncherResult branded = BrandLauncherImage(entries, count, exe.empty() ? NULL : &exe[0], exe.size(),
                                                     &plan, &image, &outcome);
    char reason[512];
    if (branded == BRAND_LAUNCHER_NOT_PROGRAM) {
        MessageValue v[] = {{"file", exeShown}, {"reason", Text(PeProblemMessage(outcome.peProblem))}};
        Error(MSG_APPLY_NOT_LAUNCHER, v, 2);
        return EXIT_ERROR;
    }
    if (branded == BRAND_LAUNCHER_PLAN_REFUSED) {
        PlanProblemText(plan.problem, plan.problemNumber, plan.problemName, reason, sizeof(reason));
        if (outcome.planResult == PLAN_NOT_LAUNCHER) {
            MessageValue v[] = {{"file", exeShown}, {"reason", reason}};
            Error(MSG_APPLY_NOT_LAUNCHER, v, 2);
        } else if (outcome.planResult == PLAN_RES_UNUSABLE) {
            MessageValue v[] = {{"file", resShown}, {"what", reason}};
            Error(MSG_APPLY_RES_UNUSABLE, v, 2);
        } else {
            MessageValue v[] = {{"file", resShown}, {"what", reason}};
            Error(MSG_APPLY_RES_INCOMPLETE, v, 2);
        }
        return EXIT_ERROR;
    }
    if (branded == BRAND_LAUNCHER_SIGNATURE_ELSEWHERE) {
        MessageValue v[] = {{"file", exeShown}};
        Error(MSG_APPLY_SIGNATURE_ELSEWHERE, v, 1);
        return EXIT_ERROR;
    }
    if (branded != BRAND_LAUNCHER_OK) {
        MessageValue v[] = {{"file", exeShown}, {"reason", Text(PeProblemMessage(outcome.peProblem))}};
        Error(MSG_APPLY_CANNOT_UPDATE, v, 2);
        return EXIT_ERROR;
    }
    // No update may be missing from what is written, whatever a .res holds.
    int lackNumber;
    const char* lackName;
    PlanProblem lacks = PlanLacks(plan, &lackNumber, &lackName);
    if (lacks != PLAN_FINE) {
        PlanProblemText(lacks, lackNumber, lackName, reason, sizeof(reason));
        MessageValue v[] = {{"file", resShown}, {"what", reason}};
        Error(MSG_APPLY_PLAN_INCOMPLETE, v, 2);
        return EXIT_ERROR;
    }
    if (outcome.wasSigned) {
        MessageValue v[] = {{"file", exeShown}, {"out", outShown}};
        Say(true, MSG_LEVEL_WARNING, MSG_APPLY_SIGNED, v, 2);
    }

    static MadeFolders made;
    if (!MakeFolderOf(outPath, &made)) {
        StepFailed(args.files[2], Text(MSG_APPLY_STEP_MAKE_FOLDER));
        RemoveMadeFolders(made);
        return EXIT_ERROR;
    }
    char tempPath[MAX_PATH];
    if (snprintf(tempPath, sizeof(tempPath), "%s.brand-tmp", outPath) >= (int)sizeof(tempPath)) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        StepFailed(args.files[2], Text(MSG_APPLY_STEP_NAME_TEMP));
        RemoveMadeFolders(made);
        return EXIT_ERROR;
    }
    if (!WriteWholeFile(tempPath, &image[0], image.size())) {
        StepFailed(tempPath, Text(MSG_APPLY_STEP_WRITE_COPY));
        DeleteFileA(tempPath);
        RemoveMadeFolders(made);
        return EXIT_ERROR;
    }
    char what[512];
    if (!Verify(tempPath, image, plan, what, sizeof(what))) {
        char tempShown[SHOWN_WIDTH];
        MessageValue v[] = {{"file", Shown(tempPath, tempShown)}, {"what", what}};
        Error(MSG_APPLY_VERIFY_FAILED, v, 2);
        DeleteFileA(tempPath);
        RemoveMadeFolders(made);
        return EXIT_ERROR;
    }
    if (!MoveFileExA(tempPath, outPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        StepFailed(args.files[2], Text(MSG_APPLY_STEP_RENAME));
        DeleteFileA(tempPath);
        RemoveMadeFolders(made);
        return EXIT_ERROR;
    }
    char countText[16], versionText[32];
    snprintf(countText, sizeof(countText), "%d", plan.count);
    snprintf(versionText, sizeof(versionText), "%u.%u.%u.%u", outcome.fileVersion[0], outcome.fileVersion[1],
             outcome.fileVersion[2], outcome.fileVersion[3]);
    MessageValue v[] = {{"out", outShown}, {"exe", exeShown}, {"count", countText}, {"res", resShown},
                        {"version", versionText}};
    Say(false, -1, MSG_APPLY_DONE, v, 5);
    return EXIT_DONE;
}

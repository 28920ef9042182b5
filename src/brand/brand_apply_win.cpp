// brand-apply: writes a branded copy of a built launcher.exe with the system's resource-update
// functions, from the brand.res that launcher-brand build made. The copy is written under a
// temporary name beside the output, checked, and only then renamed to the output. It speaks
// the user's language (English or Japanese) from the brand tools' one catalogue.
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "brand/apply_args.h"
#include "brand/apply_plan.h"
#include "brand/console_text_win.h"
#include "brand/message_text.h"
#include "brand/pe_signature.h"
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

// Every planned resource of the written file holds exactly the planned bytes; else `what`
// names the first that does not.
static bool Verify(const char* path, const ApplyPlan& plan, char* what, size_t width)
{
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

// What a plan found missing or wrong, filled in as the messages say it.
static void PlanProblemText(const ApplyPlan& plan, char* out, size_t width)
{
    BrandMessage id = MSG_APPLY_LACKS_READABLE_STRINGS;
    switch (plan.problem) {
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
    default: break;
    }
    char number[16];
    snprintf(number, sizeof(number), "%d", plan.problemNumber);
    MessageValue v[] = {{"number", number}, {"name", plan.problemName}};
    FillMessage(Text(id), v, 2, out, width);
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
    const char* resPath = args.files[0];
    const char* exePath = args.files[1];
    const char* outPath = args.files[2];
    static char resShown[SHOWN_WIDTH], exeShown[SHOWN_WIDTH], outShown[SHOWN_WIDTH];
    Shown(resPath, resShown);
    Shown(exePath, exeShown);
    Shown(outPath, outShown);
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
    HMODULE module = LoadLibraryExA(exePath, NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (module == NULL) {
        MessageValue v[] = {{"file", exeShown}, {"reason", Text(MSG_APPLY_WHY_NOT_PROGRAM)}};
        Error(MSG_APPLY_NOT_LAUNCHER, v, 2);
        return EXIT_ERROR;
    }
    std::vector<uint8_t> ownVersion, ownStrings;
    bool haveVersion = CopyResource(module, RT_VERSION, MAKEINTRESOURCEA(1), &ownVersion);
    bool haveStrings = CopyResource(module, RT_STRING,
                                    MAKEINTRESOURCEA(StringBlockOf(IDS_DEFAULT_TITLE)), &ownStrings);
    FreeLibrary(module);

    static ApplyPlan plan;
    ApplyPlanResult planned = PlanBrandUpdate(
        entries, count, haveVersion && !ownVersion.empty() ? &ownVersion[0] : NULL, ownVersion.size(),
        haveStrings && !ownStrings.empty() ? &ownStrings[0] : NULL, ownStrings.size(), &plan);
    if (planned == PLAN_NOT_LAUNCHER) {
        char reason[512];
        PlanProblemText(plan, reason, sizeof(reason));
        MessageValue v[] = {{"file", exeShown}, {"reason", reason}};
        Error(MSG_APPLY_NOT_LAUNCHER, v, 2);
        return EXIT_ERROR;
    }
    if (planned != PLAN_OK) {
        char what[512];
        PlanProblemText(plan, what, sizeof(what));
        MessageValue v[] = {{"file", resShown}, {"what", what}};
        Error(MSG_APPLY_RES_INCOMPLETE, v, 2);
        return EXIT_ERROR;
    }
    uint16_t fileVersion[4] = {0, 0, 0, 0};
    ReadFileVersion(&ownVersion[0], ownVersion.size(), fileVersion, NULL, 0);

    // A signature covers the whole file, so branding breaks it: the copy carries none.
    size_t size = exe.size();
    uint32_t certOffset, certLength;
    bool signedExe = FindCertificateTable(&exe[0], size, &certOffset, &certLength);
    if (signedExe) {
        StripCertificateTable(&exe[0], &size);
        MessageValue v[] = {{"file", exeShown}, {"out", outShown}};
        Say(true, MSG_LEVEL_WARNING, MSG_APPLY_SIGNED, v, 2);
    }

    char tempPath[MAX_PATH];
    if (snprintf(tempPath, sizeof(tempPath), "%s.brand-tmp", outPath) >= (int)sizeof(tempPath)) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        StepFailed(outPath, Text(MSG_APPLY_STEP_NAME_TEMP));
        return EXIT_ERROR;
    }
    if (!WriteWholeFile(tempPath, &exe[0], size)) {
        StepFailed(tempPath, Text(MSG_APPLY_STEP_WRITE_COPY));
        DeleteFileA(tempPath);
        return EXIT_ERROR;
    }
    HANDLE update = BeginUpdateResourceA(tempPath, FALSE);
    if (update == NULL) {
        StepFailed(tempPath, "BeginUpdateResource");
        DeleteFileA(tempPath);
        return EXIT_ERROR;
    }
    for (int i = 0; i < plan.count; ++i) {
        const ApplyUpdate& u = plan.updates[i];
        if (!UpdateResourceA(update, IdArgument(u.type), IdArgument(u.name), LANGUAGE_JAPANESE,
                             (void*)u.data, u.size)) {
            StepFailed(tempPath, "UpdateResource");
            EndUpdateResourceA(update, TRUE);
            DeleteFileA(tempPath);
            return EXIT_ERROR;
        }
    }
    if (!EndUpdateResourceA(update, FALSE)) {
        StepFailed(tempPath, "EndUpdateResource");
        DeleteFileA(tempPath);
        return EXIT_ERROR;
    }
    char what[512];
    if (!Verify(tempPath, plan, what, sizeof(what))) {
        char tempShown[SHOWN_WIDTH];
        MessageValue v[] = {{"file", Shown(tempPath, tempShown)}, {"what", what}};
        Error(MSG_APPLY_VERIFY_FAILED, v, 2);
        DeleteFileA(tempPath);
        return EXIT_ERROR;
    }
    if (!MoveFileExA(tempPath, outPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        StepFailed(outPath, Text(MSG_APPLY_STEP_RENAME));
        DeleteFileA(tempPath);
        return EXIT_ERROR;
    }
    char countText[16], versionText[32];
    snprintf(countText, sizeof(countText), "%d", plan.count);
    snprintf(versionText, sizeof(versionText), "%u.%u.%u.%u", fileVersion[0], fileVersion[1],
             fileVersion[2], fileVersion[3]);
    MessageValue v[] = {{"out", outShown}, {"exe", exeShown}, {"count", countText}, {"res", resShown},
                        {"version", versionText}};
    Say(false, -1, MSG_APPLY_DONE, v, 5);
    return EXIT_DONE;
}

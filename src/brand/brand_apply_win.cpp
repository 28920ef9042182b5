// brand-apply: writes a branded copy of a built launcher.exe with the system's resource-update
// functions, from the brand.res that launcher-brand build made. The copy is written under a
// temporary name beside the output, checked, and only then renamed to the output.
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "brand/apply_plan.h"
#include "brand/message_text.h"
#include "brand/pe_signature.h"
#include "brand/res_file.h"
#include "brand_messages.h"
#include "resource.h"

enum { EXIT_DONE = 0, EXIT_ERROR = 1, EXIT_USAGE = 2 };

static void Say(FILE* stream, const char* level, const char* pattern, const MessageValue* values, int count)
{
    static char text[4096];
    FillMessage(pattern, values, count, text, sizeof(text));
    if (level != NULL) fprintf(stream, "%s: ", level);
    fprintf(stream, "%s\n", text);
}

static void Error(const char* pattern, const MessageValue* values, int count)
{
    Say(stderr, MSG_LEVEL_ERROR, pattern, values, count);
}

static void StepFailed(const char* file, const char* step)
{
    char code[16];
    snprintf(code, sizeof(code), "%lu", GetLastError());
    MessageValue v[] = {{"file", file}, {"step", step}, {"code", code}};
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

// Every planned resource of the written file holds exactly the planned bytes.
static bool Verify(const char* path, const ApplyPlan& plan, char* what, size_t width)
{
    HMODULE module = LoadLibraryExA(path, NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (module == NULL) {
        snprintf(what, width, "the file as a whole");
        return false;
    }
    bool ok = true;
    for (int i = 0; i < plan.count && ok; ++i) {
        const ApplyUpdate& u = plan.updates[i];
        std::vector<uint8_t> data;
        ok = CopyResource(module, IdArgument(u.type), IdArgument(u.name), &data) &&
             data.size() == u.size && (u.size == 0 || memcmp(&data[0], u.data, u.size) == 0);
        if (!ok) {
            if (u.name.isNumber)
                snprintf(what, width, "resource %u of type %s%u", u.name.number,
                         u.type.isNumber ? "" : u.type.text, u.type.isNumber ? u.type.number : 0);
            else
                snprintf(what, width, "resource %s of type %s", u.name.text, u.type.text);
        }
    }
    FreeLibrary(module);
    return ok;
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        Say(argc == 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "/?") == 0) ? stdout : stderr,
            NULL, MSG_APPLY_USAGE, NULL, 0);
        return argc == 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "/?") == 0) ? EXIT_DONE
                                                                                            : EXIT_USAGE;
    }
    const char* resPath = argv[1];
    const char* exePath = argv[2];
    const char* outPath = argv[3];
    char code[16];

    std::vector<uint8_t> res;
    if (!ReadWholeFile(resPath, &res)) {
        snprintf(code, sizeof(code), "%lu", GetLastError());
        MessageValue v[] = {{"file", resPath}, {"code", code}};
        Error(MSG_APPLY_RES_UNREADABLE, v, 2);
        return EXIT_ERROR;
    }
    static ResEntry entries[RES_MAX_ENTRIES];
    const char* reason = "";
    int count = res.empty() ? -1 : ParseResFile(&res[0], res.size(), entries, RES_MAX_ENTRIES, &reason);
    if (count < 0) {
        MessageValue v[] = {{"file", resPath}, {"reason", res.empty() ? "it is empty" : reason}};
        Error(MSG_APPLY_RES_INVALID, v, 2);
        return EXIT_ERROR;
    }

    std::vector<uint8_t> exe;
    if (!ReadWholeFile(exePath, &exe)) {
        snprintf(code, sizeof(code), "%lu", GetLastError());
        MessageValue v[] = {{"file", exePath}, {"code", code}};
        Error(MSG_APPLY_EXE_UNREADABLE, v, 2);
        return EXIT_ERROR;
    }
    HMODULE module = LoadLibraryExA(exePath, NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (module == NULL) {
        MessageValue v[] = {{"file", exePath}, {"reason", "it is not a Windows program"}};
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
        MessageValue v[] = {{"file", exePath}, {"reason", plan.reason}};
        Error(MSG_APPLY_NOT_LAUNCHER, v, 2);
        return EXIT_ERROR;
    }
    if (planned != PLAN_OK) {
        MessageValue v[] = {{"file", resPath}, {"what", plan.reason}};
        Error(MSG_APPLY_RES_INCOMPLETE, v, 2);
        return EXIT_ERROR;
    }
    uint16_t fileVersion[4] = {0, 0, 0, 0};
    char fileVersionText[VERSION_TEXT_WIDTH];
    ReadFileVersion(&ownVersion[0], ownVersion.size(), fileVersion, fileVersionText, sizeof(fileVersionText));

    // A signature covers the whole file, so branding breaks it: the copy carries none.
    size_t size = exe.size();
    uint32_t certOffset, certLength;
    bool signedExe = FindCertificateTable(&exe[0], size, &certOffset, &certLength);
    if (signedExe) {
        StripCertificateTable(&exe[0], &size);
        MessageValue v[] = {{"file", exePath}, {"out", outPath}};
        Say(stderr, MSG_LEVEL_WARNING, MSG_APPLY_SIGNED, v, 2);
    }

    char tempPath[MAX_PATH];
    if (snprintf(tempPath, sizeof(tempPath), "%s.brand-tmp", outPath) >= (int)sizeof(tempPath)) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        StepFailed(outPath, "naming the temporary file");
        return EXIT_ERROR;
    }
    if (!WriteWholeFile(tempPath, &exe[0], size)) {
        StepFailed(tempPath, "writing the copy");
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
    char what[128];
    if (!Verify(tempPath, plan, what, sizeof(what))) {
        MessageValue v[] = {{"file", tempPath}, {"what", what}};
        Error(MSG_APPLY_VERIFY_FAILED, v, 2);
        DeleteFileA(tempPath);
        return EXIT_ERROR;
    }
    if (!MoveFileExA(tempPath, outPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        StepFailed(outPath, "renaming the finished copy");
        DeleteFileA(tempPath);
        return EXIT_ERROR;
    }
    char countText[16], versionText[32];
    snprintf(countText, sizeof(countText), "%d", plan.count);
    snprintf(versionText, sizeof(versionText), "%u.%u.%u.%u", fileVersion[0], fileVersion[1],
             fileVersion[2], fileVersion[3]);
    MessageValue v[] = {{"out", outPath}, {"exe", exePath}, {"count", countText}, {"res", resPath},
                        {"version", versionText}};
    Say(stdout, NULL, MSG_APPLY_DONE, v, 5);
    return EXIT_DONE;
}

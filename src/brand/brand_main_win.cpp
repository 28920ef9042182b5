// launcher-brand.exe: the arguments as UTF-16 (wmain), so that no character of a path is lost to
// the ANSI code page; the user's display language; a console shown its characters whatever its
// code page, a file or a pipe given code page 932 unless asked for UTF-8. The sample brand and
// the fonts lie beside the program, as the release bundle lays them out. DLLs are looked for in
// the system folder only, as the launcher does.
#include <windows.h>

#include <string>
#include <vector>

#include "brand/brand_cli.h"
#include "brand/files/brand_files.h"
#include "console/console_output.h"
#include "console/double_click.h"
#include "console/ui_language.h"
#include "console/wide_text_win.h"
#include "launcher/system_library_win.h"
#include "pe/pe_resources.h"

namespace {

void Write(int stream, const std::string& utf8, ToolEncoding encoding)
{
    WriteOutput(stream == 2 ? STANDARD_ERROR : STANDARD_OUTPUT, utf8,
                encoding == TOOL_CP932 ? OUTPUT_CP932 : OUTPUT_UTF8);
}

std::wstring Wide(const std::string& utf8)
{
    std::wstring wide;
    Utf8ToWide(utf8, &wide);
    return wide;
}

LPCWSTR KeyArgument(const ResKey& key, std::wstring* text)
{
    if (key.isNumber) return MAKEINTRESOURCEW(key.number);
    text->assign(key.text.begin(), key.text.end());
    return text->c_str();
}

// The copy read by the system's loader, as a data file: every resource our own reader finds in
// the bytes meant must be there, in the same language, with the same bytes.
bool VerifyWithSystem(const std::string& path, const std::vector<uint8_t>& expected, std::string* what)
{
    std::vector<PeResource> resources;
    PeProblem problem;
    if (!ReadPeResources(expected.data(), expected.size(), &resources, &problem)) {
        *what = "resources";
        return false;
    }
    HMODULE module = LoadLibraryExW(Wide(path).c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (module == NULL) {
        *what = "LoadLibraryEx";
        return false;
    }
    bool ok = true;
    for (const PeResource& r : resources) {
        if (!r.language.isNumber) continue;
        std::wstring typeText, nameText;
        HRSRC found = FindResourceExW(module, KeyArgument(r.type, &typeText), KeyArgument(r.name, &nameText),
                                      r.language.number);
        const void* data = found ? LockResource(LoadResource(module, found)) : NULL;
        ok = data != NULL && SizeofResource(module, found) == r.size &&
             (r.size == 0 || memcmp(data, r.data, r.size) == 0);
        if (!ok) {
            *what = r.name.isNumber ? std::to_string(r.name.number) : std::string(r.name.text.begin(), r.name.text.end());
            break;
        }
    }
    FreeLibrary(module);
    return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    RestrictDllSearch();
    ToolSystem system = {};
    system.language = UserLanguage();
    system.encoding = TOOL_CP932;
    system.write = Write;
    system.verifyWithSystem = VerifyWithSystem;
    FindToolFiles(ProgramFolder(), "", "", &system);
    FindTrialFiles(ProgramFolder(), "", &system);
    std::vector<std::string> args = Utf8Arguments(argc, argv);
    system.programName = args.empty() ? "launcher-brand.exe" : args.front();
    system.windowsCommands = true;
    if (!args.empty()) args.erase(args.begin());
    if (StartedByDoubleClick(args.size())) {
        HoldConsole(Say(MSG_CLI_DOUBLE_CLICKED).In(system.language));
        return EXIT_USAGE;
    }
    return RunBrandTool(args, system);
}

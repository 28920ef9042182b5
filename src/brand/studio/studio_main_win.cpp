// launcher-brand-studio.exe: the brand studio, a window program (no console comes up when it is
// double-clicked). It speaks the user's language as launcher-brand does, takes the sample brand
// and the fonts from beside itself as the release bundle lays them out, and opens the folder it
// is given (a folder dropped on its icon). DLLs are looked for in the system folder only.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include "brand/brand_cli.h"
#include "brand/files/brand_files.h"
#include "brand/studio/studio_window_win.h"
#include "brand/verify_system.h"
#include "console/ui_language.h"
#include "console/wide_text_win.h"
#include "launcher/system_library_win.h"

namespace {

void Refuse(Language language, const Phrase& text)
{
    std::wstring body, caption;
    Utf8ToWide(text.In(language), &body);
    Utf8ToWide(Say(MSG_STUDIO_TITLE).In(language), &caption);
    MessageBoxW(NULL, body.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    bool restricted = RestrictDllSearch();
    Language language = UserLanguage();
    // Common controls 6 (the manifest names it) from the system, never from beside the program.
    typedef BOOL(WINAPI * InitCommonControlsExFn)(const INITCOMMONCONTROLSEX*);
    HMODULE controls = restricted ? LoadSystemLibrary("comctl32.dll") : NULL;
    InitCommonControlsExFn init =
        controls ? (InitCommonControlsExFn)(void*)GetProcAddress(controls, "InitCommonControlsEx") : NULL;
    if (init == NULL) {
        Refuse(language, Say(MSG_STUDIO_NEEDS_LOADER_UPDATE));
        return EXIT_TOOL;
    }
    INITCOMMONCONTROLSEX classes = {sizeof(classes), ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    init(&classes);

    ToolSystem system = {};
    FindToolFiles(ProgramFolder(), "", "", &system);
    for (const std::string* path : {&system.sampleDir, &system.fontRegular, &system.fontBold}) {
        if (!PathExists(*path)) {
            Refuse(language, Say(MSG_TOOL_NO_SAMPLE, {{"folder", *path}}));
            return EXIT_TOOL;
        }
    }
    StudioSetup setup;
    setup.language = language;
    setup.convert.sampleDir = system.sampleDir;
    setup.convert.fontRegular = system.fontRegular;
    setup.convert.fontBold = system.fontBold;
    setup.sheetFont = system.fontRegular;
    setup.verifyWithSystem = VerifyWithSystem;
    FindTrialFiles(ProgramFolder(), "", &system);
    setup.tryFiles.launcher = system.launcher32;
    setup.tryFiles.standIn32 = system.standIn32;
    setup.tryFiles.standIn64 = system.standIn64;
    setup.tryFiles.iniTemplate = system.iniTemplate;
    setup.tryFiles.templateIsSource = system.templateIsSource;
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments != NULL) {
        if (count >= 2) WideToUtf8(arguments[1], wcslen(arguments[1]), &setup.openFirst);
        LocalFree(arguments);
    }
    // The system's folder and file pickers are COM objects of this thread.
    CoInitializeEx(NULL, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    int code = RunStudioWindow(instance, show, setup);
    CoUninitialize();
    return code;
}

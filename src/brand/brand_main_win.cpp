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
#include "brand/verify_system.h"
#include "console/console_output.h"
#include "console/double_click.h"
#include "console/ui_language.h"
#include "console/wide_text_win.h"
#include "launcher/system_library_win.h"

namespace {

void Write(int stream, const std::string& utf8, ToolEncoding encoding)
{
    WriteOutput(stream == 2 ? STANDARD_ERROR : STANDARD_OUTPUT, utf8,
                encoding == TOOL_CP932 ? OUTPUT_CP932 : OUTPUT_UTF8);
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

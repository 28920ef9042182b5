// launcher-brand on Linux: the arguments as they come (UTF-8), the language of the locale, output
// in UTF-8 unless asked for code page 932; the sample brand, the fonts and the installer.ini
// template from the places the build was told, unless they lie beside the program as in the
// release bundle; what try runs from the Windows trees beside this one.

#include <string>
#include <vector>

#include "brand/brand_cli.h"
#include "brand/files/brand_files.h"
#include "console/console_output.h"
#include "console/ui_language.h"

namespace {

void Write(int stream, const std::string& utf8, ToolEncoding encoding)
{
    WriteOutput(stream == 2 ? STANDARD_ERROR : STANDARD_OUTPUT, utf8,
                encoding == TOOL_CP932 ? OUTPUT_CP932 : OUTPUT_UTF8);
}

}  // namespace

int main(int argc, char** argv)
{
    ToolSystem system = {};
    system.language = UserLanguage();
    system.encoding = TOOL_UTF8;
    system.write = Write;
    system.verifyWithSystem = nullptr;
    system.programName = argc > 0 ? argv[0] : "launcher-brand";
    system.windowsCommands = false;
    FindToolFiles(ProgramFolder(), LAUNCHER_BRAND_SAMPLE_DIR, LAUNCHER_BRAND_FONT_DIR, &system);
    FindTrialFiles(ProgramFolder(), LAUNCHER_BRAND_TEMPLATE, &system);
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunBrandTool(args, system);
}

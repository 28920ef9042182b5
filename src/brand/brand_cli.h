// launcher-brand's command line, the same on every system: init, check, build, apply and try,
// their options, messages and exit codes. The program's main (brand_main_posix.cpp,
// brand_main_win.cpp) gives it the arguments as UTF-8 and what the system it runs on provides.
#pragma once
#include <string>
#include <vector>

#include "brand/brand_actions.h"
#include "brand/messages/brand_messages.h"

enum ToolEncoding { TOOL_CP932 = 0, TOOL_UTF8 = 1 };

struct ToolSystem {
    std::string programName;  // as the tool was started, for the commands it prints
    bool windowsCommands;     // the commands it prints are for cmd (else for a POSIX shell)
    Language language;        // the user's, unless --lang says otherwise
    ToolEncoding encoding;    // of output to a file or a pipe, unless --encoding says otherwise
    std::string sampleDir;    // the sample maker's brand
    std::string fontRegular;  // the font files the tool carries
    std::string fontBold;
    // What try takes: the launchers to brand, the stand-in of each bitness, the installer.ini
    // template (`templateIsSource`: its UTF-8 source, to be saved as the bundle saves it).
    std::string launcher32, launcher64, standIn32, standIn64, iniTemplate;
    bool templateIsSource;
    // Writes UTF-8 text to standard output (1) or standard error (2).
    void (*write)(int stream, const std::string& utf8, ToolEncoding encoding);
    // Checks a branded copy written at `path` with the system's own reading of programs, on
    // systems that have one (null elsewhere); false with what differs.
    VerifyWithSystemFunction verifyWithSystem;
};

// Runs launcher-brand with `args` (the program's name not included). Returns the exit code.
int RunBrandTool(const std::vector<std::string>& args, const ToolSystem& system);

// Where the sample brand and the fonts are: beside the program (the release bundle's layout:
// sample/, fonts/), else the places the build was told.
void FindToolFiles(const std::string& programFolder, const std::string& builtSample,
                   const std::string& builtFontFolder, ToolSystem* system);

// Where try finds the launchers, the stand-in and the template: beside the program as the
// release bundle lays them out (launcher-brand\try-stand-in.exe, the launchers' folders and
// installer.ini beside launcher-brand\), else in the build's trees beside the program's own
// (win32/, win64/), with the template from the place the build was told.
void FindTrialFiles(const std::string& programFolder, const std::string& builtTemplate, ToolSystem* system);


// The studio's one window: its class, its window procedure and its message loop.
#pragma once
#include <windows.h>

#include <string>

#include "brand/brand_actions.h"
#include "brand/convert/brand_convert.h"
#include "brand/studio/try_action.h"

struct StudioSetup {
    Language language;
    ConvertOptions convert;       // the sample brand and the fonts beside the program
    std::string sheetFont;        // the contact sheet's labels, as build draws them
    VerifyWithSystemFunction verifyWithSystem;
    std::string openFirst;        // a folder to open at once (given on the command line), or empty
    TryFiles tryFiles;            // what Try takes from beside the program
};

// Registers the class, creates and shows the window, and runs its messages until it closes.
// The exit code.
int RunStudioWindow(HINSTANCE instance, int show, const StudioSetup& setup);

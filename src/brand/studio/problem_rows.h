// The problems of a brand as the studio lists them: each with its file (named from the brand
// folder when it lies in it) and key, and what a double-click on it opens. A brand comes from
// outside, and so do the names in its problems: only a file of the brand folder is opened, a
// picture, sound or font in the program the system shows such files with, anything else in
// Notepad, so that no name a brand gives can start a program.
#pragma once
#include <string>
#include <vector>

#include "brand/messages/problems.h"

enum OpenWith {
    OPEN_NOTHING = 0,    // no file of the brand folder (a folder, the sample's, none at all)
    OPEN_TEXT_EDITOR,    // brand.toml, or any file that is not a picture, sound or font
    OPEN_DEFAULT_VIEWER  // a picture, a sound or a font, by its extension
};

struct ProblemRow {
    bool error = false;
    std::string file;  // as shown: relative to the brand folder when inside it, else as named
    Phrase key;        // the key of brand.toml, or the line of a syntax error
    Phrase text;       // the message, without the file it opens with
    std::string path;  // what a double-click opens (empty: nothing)
    OpenWith open = OPEN_NOTHING;
};

// How a double-click opens `path`, a file a problem of the brand in `brandDir` names.
OpenWith HowToOpen(const std::string& path, const std::string& brandDir);

std::vector<ProblemRow> ProblemRows(const Problems& problems, const std::string& brandDir);

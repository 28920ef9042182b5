// Problems as rows of the studio's list, and the rule for what a double-click may open.
#include "brand/studio/problem_rows.h"

#include <ctype.h>

#include "brand/files/brand_files.h"
#include "brand/files/brand_paths.h"

namespace {

std::string LowerExtension(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = (char)tolower((unsigned char)c);
    return extension;
}

// What the system's own viewers show, and what a brand may name: pictures, sounds, fonts.
bool IsMediaExtension(const std::string& extension)
{
    static const char* const MEDIA[] = {"png", "jpg", "jpeg", "bmp", "gif", "ico",
                                        "wav", "ogg", "ttf", "otf", "ttc"};
    for (const char* known : MEDIA) {
        if (extension == known) return true;
    }
    return false;
}

// What follows `folder` and a separator in `path`, or empty.
std::string Below(const std::string& path, const std::string& folder)
{
    if (folder.empty() || path.size() <= folder.size() + 1 || path.compare(0, folder.size(), folder) != 0 ||
        (path[folder.size()] != '/' && path[folder.size()] != '\\'))
        return "";
    return path.substr(folder.size() + 1);
}

// `path` from the brand folder, with "/" between folders as brand.toml names them: by the real
// places of both, or for a file that is not there, by the name the brand folder gave it.
std::string Shown(const std::string& path, const std::string& brandDir)
{
    std::string relative = Below(RealPath(path), RealPath(brandDir));
    if (relative.empty()) relative = Below(path, brandDir);
    if (relative.empty()) return path;
    for (char& c : relative) {
        if (c == '\\') c = '/';
    }
    return relative;
}

// The message without the "{file}: " it opens with, which the list shows in a column of its own.
Phrase WithoutFile(const Phrase& text, const std::string& file)
{
    Phrase out = text;
    std::string opening = file + ": ";
    for (std::string& said : out.text) {
        if (!file.empty() && said.compare(0, opening.size(), opening) == 0) said.erase(0, opening.size());
    }
    return out;
}

}  // namespace

OpenWith HowToOpen(const std::string& path, const std::string& brandDir)
{
    // Only a file of the brand folder as the tool reads one: below the folder by its own names,
    // a regular file with one name, no link on the way or at its end.
    std::string below = Below(path, brandDir), normal, part;
    if (below.empty() || NormalBrandName(below, &normal, &part) != NAME_FINE) return OPEN_NOTHING;
    if (ReadFileBelow(brandDir, normal, (size_t)-1, nullptr).problem != FILE_FINE) return OPEN_NOTHING;
    return IsMediaExtension(LowerExtension(path)) ? OPEN_DEFAULT_VIEWER : OPEN_TEXT_EDITOR;
}

std::vector<ProblemRow> ProblemRows(const Problems& problems, const std::string& brandDir)
{
    std::vector<ProblemRow> rows;
    for (const Problem& p : problems.items) {
        ProblemRow row;
        row.error = p.error;
        row.text = WithoutFile(p.text, p.file);
        if (!p.key.empty())
            row.key = Same(p.key);
        else if (!p.line.empty())
            row.key = Say(MSG_STUDIO_LINE, {{"line", p.line}});
        if (!p.file.empty()) {
            row.file = Shown(p.file, brandDir);
            row.open = HowToOpen(p.file, brandDir);
            if (row.open != OPEN_NOTHING) row.path = p.file;
        }
        rows.push_back(row);
    }
    return rows;
}

// The programs installer.ini makes the launcher start, by the launcher's own rules.
#include "checker/launcher_starts.h"

#include <stdio.h>

#include "checker/command_split.h"
#include "checker/launcher_model.h"
#include "config/ini_reader.h"
#include "config/settings.h"
#include "config/text.h"
#include "console/cp932.h"
#include "handoff/command_line.h"
#include "handoff/product_check.h"

namespace {

// The buffer has the launcher's width and the reader's default is "", so a missing key gives ""
// and a long value is cut as the launcher would cut it.
std::string ReadString(const std::string& text, const char* section, const char* key, size_t width)
{
    std::vector<char> buf(width, '\0');
    IniGetString(text.data(), text.size(), section, key, "", buf.data(), width);
    return buf.data();
}

// A missing or unreadable key counts as 0.
unsigned ReadInt(const std::string& text, const char* section, const char* key)
{
    return IniGetInt(text.data(), text.size(), section, key, 0);
}

char Folded(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Equal length and equal bytes after ASCII folding; bytes of 0x80 and above must match exactly.
bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Folded(a[i]) != Folded(b[i])) return false;
    }
    return true;
}

// A drive colon at index 1 ("C:x" counts too) or a leading slash or backslash makes a path full;
// anything else is taken as relative to the folder.
bool IsFullPath(const std::string& path)
{
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

// Starts with `folder`, letter case ignored as Windows ignores it (the folder's own name is
// compared byte for byte past its ASCII letters).
bool StartsWithFolder(const std::string& path, const std::string& folder)
{
    return path.size() >= folder.size() && SameName(path.substr(0, folder.size()), folder);
}

// A path outside the folder becomes a NOTE_OUTSIDE note. A file already listed under any letter
// case is not listed again, so the first role that named it is the one kept.
void Place(LauncherStarts* plan, int role, int rule, const std::string& path)
{
    std::string relative;
    if (!PathInFolder(plan->folder, path, &relative)) {
        plan->notes.push_back({NOTE_OUTSIDE, role, rule, path});
        return;
    }
    for (const StartedProgram& place : plan->programs) {
        if (SameName(place.relative, relative)) return;  // one file serves both
    }
    plan->programs.push_back({role, rule, relative});
}

// The program a LAUNCH rule's command line names: Windows' own reading when it is quoted,
// otherwise the program its author meant (the names Windows tries before it do not exist in a
// trial's folder, so that one is what starts).
bool MeantProgram(const std::string& commandLine, std::string* program)
{
    CommandSplit split;
    SplitCommandLine(commandLine, &split);
    // A quoted command line names its program by its first candidate.
    if (split.form == COMMAND_QUOTED) {
        *program = split.candidates.front();
        return true;
    }
    // Any other form (empty or unclosed) names no program, and the caller records NOTE_NO_NAME.
    if (split.form != COMMAND_UNQUOTED) return false;
    size_t end = MeantProgramEnd(commandLine);
    size_t begin = commandLine.find_first_not_of(" \t");
    std::string name = commandLine.substr(begin, end - begin);
    *program = FileNameHasDot(name.c_str()) ? name : name + ".exe";
    return true;
}

}  // namespace

std::string IniTextAsLauncherReads(const std::string& ini)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(ini.data());
    // With a UTF-16 LE byte-order mark, the rest is converted to code page 932; the list of
    // characters without a form is discarded.
    if (ini.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        std::vector<Unmapped> unmapped;
        return Utf16LeToCp932(ini.data() + 2, ini.size() - 2, &unmapped);
    }
    // With a big-endian mark, the result is empty text, so every key reads as its default.
    if (ini.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) return std::string();  // read as nothing
    return ini;
}

bool PathInFolder(const std::string& folder, const std::string& path, std::string* relative)
{
    std::string rest;
    if (IsFullPath(path)) {
        // A full path must begin with the folder, trailing separator included, and only what
        // follows it is split.
        if (!StartsWithFolder(path, folder)) return false;
        rest = path.substr(folder.size());
    } else {
        rest = path;
    }
    // The parts, split at real separators character by character in code page 932.
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < rest.size();) {
        // A lead byte takes its trail byte with it, so a trail byte of 0x5C is not read as a
        // separator; a lead byte at the very end counts as one byte.
        size_t n = IsCp932LeadByte(static_cast<unsigned char>(rest[i])) && i + 1 < rest.size() ? 2 : 1;
        if (n == 1 && (rest[i] == '\\' || rest[i] == '/'))
            parts.push_back(std::string());
        else
            parts.back().append(rest, i, n);
        i += n;
    }
    std::vector<std::string> kept;
    for (const std::string& part : parts) {
        // Empty parts (doubled separators) and "." are dropped, and ".." removes the part before
        // it; a ".." with nothing to remove leads out of the folder.
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (kept.empty()) return false;
            kept.pop_back();
            continue;
        }
        // Only single-byte characters are checked against the forbidden set; the two bytes of a
        // double-byte character are skipped together.
        for (size_t i = 0; i < part.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(part[i]);
            if (IsCp932LeadByte(c) && i + 1 < part.size()) {
                ++i;
                continue;
            }
            if (c < 0x20 || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
                return false;
        }
        kept.push_back(part);
    }
    // A path that comes to nothing, such as "." or the folder itself, names no file inside it.
    if (kept.empty()) return false;
    relative->clear();
    // For "a//./b\..\c" the parts a, b and c are kept, b is removed by "..", and the result is
    // "a\c".
    for (const std::string& part : kept) *relative += (relative->empty() ? "" : "\\") + part;
    return true;
}

void FindLauncherStarts(const std::string& ini, const std::string& programFolder, LauncherStarts* plan)
{
    *plan = LauncherStarts();
    std::string text = IniTextAsLauncherReads(ini);
    LauncherPaths paths;
    ComputeLauncherPaths(programFolder.c_str(), &paths);
    plan->folder = paths.programFolder;
    plan->install = ReadString(text, "LINK", "INSTALL", LINK_VALUE_WIDTH);
    plan->custum = ReadString(text, "LINK", "CUSTUM", LINK_VALUE_WIDTH);

    // The installer is placed before every other program, so when it lies inside the folder it is
    // first in `programs`.
    if (paths.folderOk && paths.installerOk)
        Place(plan, START_INSTALLER, 0, paths.installer);
    else
        plan->notes.push_back({NOTE_TOO_LONG, START_INSTALLER, 0, plan->folder + "\\setup\\setup.exe"});

    if (ReadInt(text, "SSS", "LAUNCH") != 0) {
        std::string launchPath = ReadString(text, "SSS", "LAUNCHPATH", PREP_PATH_WIDTH);
        std::string launchExe = ReadString(text, "SSS", "LAUNCHEXE", PREP_PATH_WIDTH);
        if (launchExe.empty()) launchExe = "setup.exe";
        std::string path;
        if (paths.folderOk && PreparatoryPathOf(&paths.parts, launchPath.c_str(), launchExe.c_str(), &path))
            Place(plan, START_PREPARATORY, 0, path);
        else
            plan->notes.push_back({NOTE_TOO_LONG, START_PREPARATORY, 0, plan->folder + launchPath + launchExe});
    }

    // Every rule that can start a program, whichever of them the registry lets decide.
    bool someRuleInstalled = false;
    // Rules are read from APP1 upward, and the first section with an empty KEY ends the scan, so
    // rules after a gap are never seen.
    for (int n = 1;; ++n) {
        char section[32];
        snprintf(section, sizeof(section), "APP%d", n);
        if (ReadString(text, section, "KEY", RULE_VALUE_WIDTH).empty()) break;
        std::string action = ReadString(text, section, "ACTION", RULE_VALUE_WIDTH);
        // MSG rules start nothing; any other action except LAUNCH counts as installing, which is
        // what lets [SWITCH] start.
        if (action == "MSG") continue;
        if (action != "LAUNCH") {
            someRuleInstalled = true;
            continue;
        }
        std::string param = ReadString(text, section, "PARAM", RULE_VALUE_WIDTH);
        std::string program;
        if (MeantProgram(param, &program))
            Place(plan, START_RULE, n, program);
        else
            plan->notes.push_back({NOTE_NO_NAME, START_RULE, n, param});
    }

    // The [SWITCH] program is considered only when some rule installs, MSGBOX is 0 and LAUNCH is
    // nonzero.
    if (someRuleInstalled && ReadInt(text, "SWITCH", "MSGBOX") == 0 && ReadInt(text, "SWITCH", "LAUNCH") != 0) {
        std::string launchPath = ReadString(text, "SWITCH", "LAUNCHPATH", RULE_VALUE_WIDTH);
        std::string launchExe = ReadString(text, "SWITCH", "LAUNCHEXE", RULE_VALUE_WIDTH);
        std::string path;
        // Unlike [SSS], an empty LAUNCHEXE gets no default name and is noted as naming nothing.
        if (launchExe.empty()) {
            plan->notes.push_back({NOTE_NO_NAME, START_SWITCH, 0, launchExe});
        } else if (paths.folderOk && SwitchPathOf(&paths.parts, launchPath.c_str(), launchExe.c_str(), &path)) {
            // A name without a dot is tried with .com, .exe, ... added: an .exe serves.
            Place(plan, START_SWITCH, 0, FileNameHasDot(path.c_str()) ? path : path + ".exe");
        } else {
            plan->notes.push_back({NOTE_TOO_LONG, START_SWITCH, 0, plan->folder + "\\" + launchPath + launchExe});
        }
    }
}

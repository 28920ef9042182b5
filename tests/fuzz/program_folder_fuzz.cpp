// The split of the launcher's own path and the paths built from the program folder.
//
// Input: path NUL width NUL dir NUL launch path NUL launch program. The path is split; every part
// must come back terminated in its buffer and equal to an independent character-by-character
// split, or the split must fail with every part empty. The paths are then built into heap
// buffers of exactly the real width and of the fuzzed width: a result that fits is exactly
// drive + dir + the rest, one that does not is reported false with an empty buffer, never cut.
// `dir` is a directory text that need not end in a separator, for the second form's rule of
// adding one; the launch path and program are the [SSS] and [SWITCH] values. The path is also
// taken as the launcher's own path, converted without loss: it is worked from as it is exactly
// when it fits 255 bytes and every fixed path built from its folder fits, and then split alike.
#include <string>

#include "config/program_folder.h"
#include "config/program_folder_form.h"
#include "fuzz_support.h"

namespace {

struct RefSplit {
    std::string drive, dir, fname, ext;
};

RefSplit SplitByModel(const std::string& path)
{
    RefSplit r;
    if (path.size() >= 2 && path[1] == ':')
        r.drive = path.substr(0, 2);
    std::string rest = path.substr(r.drive.size());
    size_t sep = RefLastSeparator(rest);
    r.dir = sep == std::string::npos ? "" : rest.substr(0, sep + 1);
    std::string file = rest.substr(r.dir.size());
    size_t dot = std::string::npos;
    for (size_t i : RefCharStarts(file)) {
        if (file[i] == '.')
            dot = i;
    }
    r.fname = file.substr(0, dot);
    r.ext = dot == std::string::npos ? "" : file.substr(dot);
    return r;
}

bool PartTerminated(const char* part, size_t width) { return memchr(part, '\0', width) != 0; }

// A directory whose last whole character is a backslash or slash.
bool EndsInSeparator(const std::string& dir)
{
    if (dir.empty())
        return false;
    size_t last = RefCharStarts(dir).back();
    return last == dir.size() - 1 && (dir[last] == '\\' || dir[last] == '/');
}

typedef bool (*BuildFn)(const PathParts*, char*, size_t);

void CheckBuilt(BuildFn build, const PathParts& parts, const std::string& expected, size_t width)
{
    ExactBuffer out(width);
    bool ok = build(&parts, out.bytes, width);
    if (expected.size() < width) {
        FUZZ_CHECK(ok);
        FUZZ_CHECK(out.Terminated());
        FUZZ_CHECK(out.Text() == expected);
    } else {
        FUZZ_CHECK(!ok);
        // Reported, not cut: nothing of the path is left behind for a careless caller.
        FUZZ_CHECK(width == 0 || out.bytes[0] == '\0');
    }
}

std::string SecondFormByModel(const std::string& drive, const std::string& dir)
{
    std::string s;
    if (!drive.empty())
        s += std::string(1, drive[0]) + ":";
    s += dir;
    if (!dir.empty() && !EndsInSeparator(dir))
        s += "\\";
    return s + "installer.ini";
}

typedef bool (*BuildLaunchFn)(const PathParts*, const char*, const char*, char*, size_t);

void CheckBuiltLaunch(BuildLaunchFn build, const PathParts& parts, const std::string& launchPath,
                      const std::string& launchExe, const std::string& expected, bool possible,
                      size_t width)
{
    ExactBuffer out(width);
    bool ok = build(&parts, launchPath.c_str(), launchExe.c_str(), out.bytes, width);
    if (possible && expected.size() < width) {
        FUZZ_CHECK(ok);
        FUZZ_CHECK(out.Terminated());
        FUZZ_CHECK(out.Text() == expected);
    } else {
        FUZZ_CHECK(!ok);
        FUZZ_CHECK(width == 0 || out.bytes[0] == '\0');
    }
}

void CheckAllForms(const PathParts& parts, size_t fuzzedWidth, const std::string& launchPath,
                   const std::string& launchExe)
{
    std::string drive = parts.drive, dir = parts.dir;
    // The preparatory program needs a known folder; the [SWITCH] program has one more backslash.
    const std::string prep = drive + dir + launchPath + launchExe;
    const std::string sw = drive + dir + "\\" + launchPath + launchExe;
    for (size_t width : {size_t(PREP_PATH_WIDTH), fuzzedWidth})
        CheckBuiltLaunch(BuildPreparatoryPath, parts, launchPath, launchExe, prep, !dir.empty(), width);
    for (size_t width : {size_t(SWITCH_PATH_WIDTH), fuzzedWidth})
        CheckBuiltLaunch(BuildSwitchPath, parts, launchPath, launchExe, sw, true, width);

    const std::string first = drive + dir + "\\installer.ini";
    const std::string second = SecondFormByModel(drive, dir);
    const std::string installer = drive + dir + "\\setup\\setup.exe";
    CheckBuilt(BuildIniPathFirstForm, parts, first, INI_PATH_WIDTH);
    CheckBuilt(BuildIniPathSecondForm, parts, second, INI_PATH2_WIDTH);
    CheckBuilt(BuildInstallerPath, parts, installer, INSTALLER_PATH_WIDTH);
    CheckBuilt(BuildIniPathFirstForm, parts, first, fuzzedWidth);
    CheckBuilt(BuildIniPathSecondForm, parts, second, fuzzedWidth);
    CheckBuilt(BuildInstallerPath, parts, installer, fuzzedWidth);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> fields = SplitFields(data, size, 5);
    fields.resize(5);
    const std::string path = fields[0];
    const size_t width = ParseWidth(fields[1], 600, INI_PATH_WIDTH);
    const std::string looseDir = fields[2].substr(0, DIR_WIDTH - 1);
    const std::string launchPath = fields[3], launchExe = AsCText(fields[4]);

    PathParts parts;
    memset(&parts, 0xA5, sizeof(parts));
    bool ok = SplitProgramPath(path.c_str(), &parts);
    FUZZ_CHECK(PartTerminated(parts.drive, DRIVE_WIDTH));
    FUZZ_CHECK(PartTerminated(parts.dir, DIR_WIDTH));
    FUZZ_CHECK(PartTerminated(parts.fname, FNAME_WIDTH));
    FUZZ_CHECK(PartTerminated(parts.ext, EXT_WIDTH));

    RefSplit model = SplitByModel(path);
    bool fits = !path.empty() && model.dir.size() < DIR_WIDTH && model.fname.size() < FNAME_WIDTH &&
                model.ext.size() < EXT_WIDTH;
    FUZZ_CHECK(ok == fits);
    if (ok) {
        FUZZ_CHECK(model.drive == parts.drive);
        FUZZ_CHECK(model.dir == parts.dir);
        FUZZ_CHECK(model.fname == parts.fname);
        FUZZ_CHECK(model.ext == parts.ext);
        FUZZ_CHECK(parts.dir[0] == '\0' || EndsInSeparator(parts.dir));
        FUZZ_CHECK(std::string(parts.drive) + parts.dir + parts.fname + parts.ext == path);
    } else {
        FUZZ_CHECK(parts.drive[0] == '\0' && parts.dir[0] == '\0' && parts.fname[0] == '\0' &&
                   parts.ext[0] == '\0');
    }
    CheckAllForms(parts, width, launchPath, launchExe);

    OwnPathReadings readings = {path.c_str(), path.c_str(), true};
    PathParts chosen;
    memset(&chosen, 0xA5, sizeof(chosen));
    int form = ChooseProgramFolder(&readings, 0, &chosen);
    const std::string folder = std::string(parts.drive) + parts.dir;
    bool asIs = ok && path.size() < MODULE_PATH_WIDTH &&
                (folder + "\\installer.ini").size() < INI_PATH_WIDTH &&
                (folder + "\\setup\\setup.exe").size() < INSTALLER_PATH_WIDTH;
    FUZZ_CHECK(form == (asIs ? FOLDER_AS_IS : FOLDER_UNUSABLE));
    if (asIs)
        FUZZ_CHECK(std::string(chosen.drive) == parts.drive && std::string(chosen.dir) == parts.dir &&
                   std::string(chosen.fname) == parts.fname && std::string(chosen.ext) == parts.ext);
    else
        FUZZ_CHECK(chosen.drive[0] == '\0' && chosen.dir[0] == '\0' && chosen.fname[0] == '\0');

    // The builders on a directory that need not come from a split.
    PathParts loose;
    memset(&loose, 0, sizeof(loose));
    memcpy(loose.drive, parts.drive, sizeof(loose.drive));
    memcpy(loose.dir, looseDir.c_str(), looseDir.size() + 1);
    CheckAllForms(loose, width, launchPath, launchExe);
    return 0;
}

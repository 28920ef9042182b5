// Joining a command line, and finding the file to start with a fuzzed file system.
//
// Input: first byte = which files exist (bit 0-3: path + ".com", ".exe", ".bat", ".cmd"; bit 4:
// the path itself), second byte = extra width slack, then path NUL arg NUL arg ... The path is
// also the first argument, as the launcher passes it.
//
// JoinCommandLine: the result is exactly the arguments separated by single spaces, an empty last
// argument adding nothing, when that fits the width; otherwise false with an empty buffer.
// ResolveProgramPath: the existence test sees only whole candidates, in the documented order,
// and is asked no further once one exists; a path with a dot in its file part is tried alone.
// A true result exists and is the path or the path plus one extension; a false result leaves an
// empty buffer. Both run into heap buffers of exactly the width given.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "handoff/command_line.h"

namespace {

const char* const kExtensions[] = {".com", ".exe", ".bat", ".cmd"};

std::vector<std::string> g_existing;
std::vector<std::string> g_asked;

bool Exists(const char* path)
{
    FUZZ_CHECK(path != 0);
    g_asked.push_back(path);
    for (const std::string& e : g_existing) {
        if (e == path)
            return true;
    }
    return false;
}

std::string JoinByModel(const std::vector<std::string>& args)
{
    std::string s;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0 && i == args.size() - 1 && args[i].empty())
            break;
        if (i > 0)
            s += " ";
        s += args[i];
    }
    return s;
}

void CheckJoin(const std::vector<std::string>& args, size_t width)
{
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    ExactBuffer out(width);
    bool ok = JoinCommandLine(argv.data(), static_cast<int>(argv.size()), out.bytes, width);
    std::string expected = JoinByModel(args);
    if (width > 0 && expected.size() < width) {
        FUZZ_CHECK(ok);
        FUZZ_CHECK(out.Terminated());
        FUZZ_CHECK(out.Text() == expected);
    } else {
        FUZZ_CHECK(!ok);
        FUZZ_CHECK(width == 0 || out.bytes[0] == '\0');
    }
}

bool FilePartHasDot(const std::string& path)
{
    size_t sep = RefLastSeparator(path);
    std::string file = sep == std::string::npos ? path : path.substr(sep + 1);
    for (size_t i : RefCharStarts(file)) {
        if (file[i] == '.')
            return true;
    }
    return false;
}

void CheckResolve(const std::string& path, unsigned mask, size_t width)
{
    g_existing.clear();
    g_asked.clear();
    for (int i = 0; i < 4; ++i) {
        if (mask & (1u << i))
            g_existing.push_back(path + kExtensions[i]);
    }
    if (mask & 0x10)
        g_existing.push_back(path);

    ExactBuffer out(width);
    bool ok = ResolveProgramPath(path.c_str(), Exists, out.bytes, width);
    if (width > 0)
        FUZZ_CHECK(out.Terminated());
    if (!ok)
        FUZZ_CHECK(width == 0 || out.bytes[0] == '\0');

    // What the model expects to be asked, and the answer.
    std::vector<std::string> candidates;
    if (!path.empty()) {
        if (FilePartHasDot(path)) {
            candidates.push_back(path);
        } else {
            for (const char* ext : kExtensions)
                candidates.push_back(path + ext);
        }
    }
    std::vector<std::string> asked;
    std::string found;
    for (const std::string& c : candidates) {
        // A candidate that does not fit is never cut to size and never tried; every candidate
        // has the same length, so none is tried at all.
        if (c.size() >= width)
            break;
        asked.push_back(c);
        if (std::find(g_existing.begin(), g_existing.end(), c) != g_existing.end()) {
            found = c;
            break;
        }
    }
    FUZZ_CHECK(g_asked == asked);
    FUZZ_CHECK(ok == !found.empty());
    if (ok) {
        FUZZ_CHECK(out.Text() == found);
        FUZZ_CHECK(found.compare(0, path.size(), path) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const unsigned mask = data[0];
    const size_t slack = data[1];
    std::vector<std::string> fields = SplitFields(data + 2, size - 2, 9);
    for (std::string& f : fields)
        f = AsCText(f);
    const std::string& path = fields[0];

    // The widths the launcher uses, and one near the edge of this input.
    CheckJoin(fields, COMMAND_LINE_WIDTH);
    CheckJoin(fields, JoinByModel(fields).size() + 1 + slack % 3 - (slack & 4 ? 1 : 0));
    CheckJoin(fields, slack % 16);

    CheckResolve(path, mask, RESOLVED_PATH_WIDTH);
    CheckResolve(path, mask, path.size() + slack % 8);
    return 0;
}

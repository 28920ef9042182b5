// The installed-product decision on a fuzzed installer.ini and a fuzzed in-memory registry.
//
// Input: program path NUL registry NUL installer.ini bytes. The registry part is lines of
// "key", "key|value name|text" (stored as a text with its NUL) or "key|value name|#hex" (raw
// bytes, for numbers and texts without a NUL). The file is written to a temporary file, since
// the native profile functions read real files.
//
// Checks: every key opened is closed, once, and no read goes through a closed handle; the
// outcome's text, path and program are terminated within their buffers; the same inputs give
// the same outcome and the same registry reads, whatever the outcome and the stack held before
// the call; the keys asked for are the KEY values of APP1,
// APP2, ... in order, ending at the deciding rule or at the first empty KEY; and each outcome
// has the shape it promises (PARAM with its real backslashes as line breaks, PARAM as the
// command line, a switch path made of the program folder, a backslash, LAUNCHPATH and
// LAUNCHEXE, an installed message that ends with its last two lines).
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "config/profile.h"
#include "config/program_folder.h"
#include "fuzz_support.h"
#include "handoff/product_check.h"
#include "support/fake_registry.h"

namespace {

const std::string kAlready = "\x82\xb7\x82\xc5\x82\xc9";  // すでに
const std::string kInstalledTail =                         // がインストールされています。
    "\x82\xaa\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5b\x83\x8b\x82\xb3\x82\xea\x82\xc4\x82\xa2"
    "\x82\xdc\x82\xb7\x81\x42";
const std::string kSeeGuide =  // ご不明な点は「スタートガイド」をご覧ください。
    "\x82\xb2\x95\x73\x96\xbe\x82\xc8\x93\x5f\x82\xcd\x81\x75\x83\x58\x83\x5e\x81\x5b\x83\x67"
    "\x83\x4b\x83\x43\x83\x68\x81\x76\x82\xf0\x82\xb2\x97\x97\x82\xad\x82\xbe\x82\xb3\x82\xa2"
    "\x81\x42";

char g_iniPath[4096];

void RemoveIni() { unlink(g_iniPath); }

void WriteIni(const std::string& text)
{
    int fd = open(g_iniPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    FUZZ_CHECK(fd >= 0);
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        FUZZ_CHECK(n > 0);
        done += static_cast<size_t>(n);
    }
    close(fd);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void FillRegistry(const std::string& text)
{
    FakeRegistryReset();
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos)
            nl = text.size();
        std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        if (line.empty())
            continue;
        size_t bar1 = line.find('|');
        if (bar1 == std::string::npos) {
            FakeRegistryAddKey(line);
            continue;
        }
        size_t bar2 = line.find('|', bar1 + 1);
        std::string key = line.substr(0, bar1);
        std::string name = line.substr(bar1 + 1, bar2 == std::string::npos ? std::string::npos : bar2 - bar1 - 1);
        std::string data = bar2 == std::string::npos ? std::string() : line.substr(bar2 + 1);
        if (!data.empty() && data[0] == '#') {
            std::string raw;
            for (size_t i = 1; i + 1 < data.size(); i += 2) {
                int hi = HexDigit(data[i]), lo = HexDigit(data[i + 1]);
                if (hi < 0 || lo < 0)
                    break;
                raw.push_back(static_cast<char>(hi * 16 + lo));
            }
            FakeRegistrySetValue(key, name, raw);
        } else {
            FakeRegistrySetValue(key, name, RegText(data));
        }
    }
}

struct Run {
    CheckOutcome outcome;
    std::vector<std::string> attempts;
    std::vector<std::string> reads;
};

// The decision's own buffers live on the stack and start with whatever was there before. This
// fills the stretch of stack the decision is about to use: bytes of `fill`, with a NUL every 61
// bytes, so that a buffer read before it is written gives a text that depends on the fill (and
// still ends within the buffer, rather than showing only as an overrun). It needs the real
// stack, which CMakeLists.txt keeps the frames on (with AddressSanitizer's stack-use-after-return
// detection they would live elsewhere).
__attribute__((noinline)) void PaintStack(unsigned char fill)
{
    unsigned char area[16 * 1024];  // well beyond the decision's frames, red zones included
    memset(area, fill, sizeof(area));
    for (size_t i = 60; i < sizeof(area); i += 61)
        area[i] = 0;
    // The stores must happen although nothing reads them here.
    __asm__ volatile("" : : "r"(area) : "memory");
}

void Decide(const std::string& registry, const PathParts* folder, unsigned char fill, Run* run)
{
    static const CheckStrings strings = {kAlready.c_str(), kInstalledTail.c_str(), kSeeGuide.c_str()};
    FillRegistry(registry);
    memset(&run->outcome, fill, sizeof(run->outcome));
    PaintStack(fill);
    DecideInstalledProducts(g_iniPath, folder, &strings, &run->outcome);

    const FakeRegistryLog& log = FakeRegistryRecord();
    FUZZ_CHECK(FakeRegistryOpenHandles() == 0);
    FUZZ_CHECK(log.opens == log.closes);
    FUZZ_CHECK(log.badCloses == 0);
    FUZZ_CHECK(log.badReads == 0);
    run->attempts = log.openAttempts;
    run->reads = log.reads;

    const CheckOutcome& o = run->outcome;
    FUZZ_CHECK(memchr(o.text, '\0', sizeof(o.text)) != 0);
    FUZZ_CHECK(memchr(o.path, '\0', sizeof(o.path)) != 0);
    FUZZ_CHECK(memchr(o.program, '\0', sizeof(o.program)) != 0);
}

std::string Profile(const std::string& section, const char* key)
{
    char buf[RULE_VALUE_WIDTH];
    ProfileGetString(section.c_str(), key, "", buf, sizeof(buf), g_iniPath);
    return buf;
}

void CheckWalk(const Run& run)
{
    const CheckOutcome& o = run.outcome;
    FUZZ_CHECK(o.kind >= CHECK_NORMAL_RUN && o.kind <= CHECK_CLOSE);
    FUZZ_CHECK(o.rule >= 0);
    if (o.kind != CHECK_NORMAL_RUN)
        FUZZ_CHECK(o.rule >= 1);

    // One open attempt per rule, in order; each is the rule's KEY.
    for (size_t i = 0; i < run.attempts.size(); ++i)
        FUZZ_CHECK(run.attempts[i] == Profile("APP" + std::to_string(i + 1), "KEY"));
    if (o.rule > 0)
        FUZZ_CHECK(run.attempts.size() == static_cast<size_t>(o.rule));
    else
        FUZZ_CHECK(Profile("APP" + std::to_string(run.attempts.size() + 1), "KEY").empty());
}

void CheckShape(const Run& run, const PathParts* folder)
{
    const CheckOutcome& o = run.outcome;
    const std::string text = o.text;
    switch (o.kind) {
    case CHECK_SHOW_MESSAGE: {
        // PARAM with each backslash that is a whole character turned into a line feed.
        std::string param = Profile("APP" + std::to_string(o.rule), "PARAM");
        for (size_t i : RefCharStarts(param)) {
            if (param[i] == '\\')
                param[i] = '\n';
        }
        FUZZ_CHECK(text == param);
        break;
    }
    case CHECK_LAUNCH_COMMAND:
        FUZZ_CHECK(text == Profile("APP" + std::to_string(o.rule), "PARAM"));
        break;
    case CHECK_INSTALLED_MESSAGE: {
        std::string msg = Profile("SWITCH", "MSG");
        std::string end = "\n" + kInstalledTail + "\n" + (msg.empty() ? kSeeGuide : msg);
        FUZZ_CHECK(text.compare(0, kAlready.size() + 1, kAlready + "\n") == 0);
        FUZZ_CHECK(text.size() >= end.size() &&
                   text.compare(text.size() - end.size(), end.size(), end) == 0);
        break;
    }
    case CHECK_SWITCH_LAUNCH: {
        FUZZ_CHECK(folder != 0);
        std::string path = o.path, program = o.program;
        std::string start = std::string(folder->drive) + folder->dir + "\\";
        FUZZ_CHECK(path.compare(0, start.size(), start) == 0);
        FUZZ_CHECK(program == Profile("SWITCH", "LAUNCHEXE"));
        FUZZ_CHECK(path == start + Profile("SWITCH", "LAUNCHPATH") + program);
        break;
    }
    case CHECK_CLOSE:
        FUZZ_CHECK(o.path[0] == '\0');
        break;
    default:
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* dir = getenv("TMPDIR");
    snprintf(g_iniPath, sizeof(g_iniPath), "%s/product_check_fuzz_XXXXXX",
             dir != 0 && dir[0] != '\0' ? dir : "/tmp");
    int fd = mkstemp(g_iniPath);
    FUZZ_CHECK(fd >= 0);
    close(fd);
    atexit(RemoveIni);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> fields = SplitFields(data, size, 3);
    fields.resize(3);
    WriteIni(fields[2]);

    PathParts parts;
    const PathParts* folder = SplitProgramPath(fields[0].c_str(), &parts) ? &parts : nullptr;

    Run first, second;
    Decide(fields[1], folder, 'Z', &first);
    Decide(fields[1], folder, 'a', &second);
    FUZZ_CHECK(first.outcome.kind == second.outcome.kind);
    FUZZ_CHECK(first.outcome.rule == second.outcome.rule);
    FUZZ_CHECK(strcmp(first.outcome.text, second.outcome.text) == 0);
    FUZZ_CHECK(strcmp(first.outcome.path, second.outcome.path) == 0);
    FUZZ_CHECK(strcmp(first.outcome.program, second.outcome.program) == 0);
    FUZZ_CHECK(first.attempts == second.attempts);
    FUZZ_CHECK(first.reads == second.reads);

    CheckWalk(first);
    CheckShape(first, folder);
    return 0;
}

// The record file of a trial run, written and read.
#include "brand/trial/trial_record.h"

#include <stdlib.h>

const char TRIAL_RECORD_VARIABLE[] = "LAUNCHER_TRY_RECORD";
const char TRIAL_RUN_VARIABLE[] = "LAUNCHER_TRY_RUN";
const char TRIAL_NO_BOX_VARIABLE[] = "LAUNCHER_TRY_NO_BOX";

namespace {

// Each byte becomes two lowercase digits, high half first, so a text holding spaces or line breaks
// stays one word: "A\n" gives "410a". An empty text gives "-", because an empty word would fail
// FromHex.
std::string Hex(const std::string& bytes)
{
    if (bytes.empty()) return "-";
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Either case is read, though Hex writes lowercase only; -1 lets FromHex reject the line.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Hex undone: "-" gives an empty text, and "410a" gives "A\n". An empty word, an odd length or a
// non-hex character gives false.
bool FromHex(const std::string& word, std::string* bytes)
{
    bytes->clear();
    if (word == "-") return true;
    if (word.empty() || word.size() % 2 != 0) return false;
    for (size_t i = 0; i < word.size(); i += 2) {
        int high = HexDigit(word[i]), low = HexDigit(word[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes->push_back(static_cast<char>(high * 16 + low));
    }
    return true;
}

bool Number(const std::string& word, unsigned long* value)
{
    // Only plain decimal digits, at most ten, so a sign, a blank or an empty word is refused; ten
    // digits hold every 32-bit value such as 4294967295.
    if (word.empty() || word.size() > 10 || word.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *value = strtoul(word.c_str(), nullptr, 10);
    return true;
}

std::vector<std::string> Words(const std::string& line)
{
    // Splits at every single space and keeps empty words: "a  b" gives "a", "", "b". The vector
    // starts with one word, so w[0] always exists.
    std::vector<std::string> words(1);
    for (char c : line) {
        if (c == ' ')
            words.push_back(std::string());
        else
            words.back() += c;
    }
    return words;
}

}  // namespace

std::string TrialFolderLine(const std::string& folder) { return "folder " + Hex(folder) + "\n"; }

std::string TrialDecisionLine(int outcome, int rule, const std::string& text, const std::string& path,
                              const std::string& program)
{
    return "decision " + std::to_string(outcome) + " " + std::to_string(rule) + " " + Hex(text) + " " +
           Hex(path) + " " + Hex(program) + "\n";
}

std::string TrialStartLine(const std::string& module, const std::string& commandLine, const std::string& folder)
{
    return "start " + Hex(module) + " " + Hex(commandLine) + " " + Hex(folder) + "\n";
}

// TrialEndedLine(0, 3) gives "ended 0 3\n"; the parser reads both numbers back through Number.
std::string TrialEndedLine(unsigned long launcherExit, unsigned long processes)
{
    return "ended " + std::to_string(launcherExit) + " " + std::to_string(processes) + "\n";
}

std::string TrialFailedLine(const std::string& step, unsigned long code)
{
    return "failed " + step + " " + std::to_string(code) + "\n";
}

// The observation is reset first. A later folder, decision, ended or failed line overwrites an
// earlier one, while start lines pile up in file order. An unknown first word skips the line; a
// known one with the wrong word count, or any malformed word, fails the whole parse.
bool ParseTrialRecord(const std::string& text, TrialObservation* observation)
{
    *observation = TrialObservation();
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // When the last line has no break, at becomes size + 1 and the loop ends after it.
        if (end == std::string::npos) end = text.size();  // a line cut short: read what there is
        std::string line = text.substr(at, end - at);
        at = end + 1;
        // Lines ending in CR LF read like lines ending in LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> w = Words(line);
        unsigned long a = 0, b = 0;
        if (w[0] == "folder" && w.size() == 2) {
            if (!FromHex(w[1], &observation->folder)) return false;
            observation->haveFolder = true;
        } else if (w[0] == "decision" && w.size() == 6) {
            if (!Number(w[1], &a) || !Number(w[2], &b) || !FromHex(w[3], &observation->text) ||
                !FromHex(w[4], &observation->path) || !FromHex(w[5], &observation->program))
                return false;
            observation->decided = true;
            observation->outcome = static_cast<int>(a);
            observation->rule = static_cast<int>(b);
        } else if (w[0] == "start" && w.size() == 4) {
            TrialStart start;
            if (!FromHex(w[1], &start.module) || !FromHex(w[2], &start.commandLine) ||
                !FromHex(w[3], &start.folder))
                return false;
            observation->starts.push_back(start);
        } else if (w[0] == "ended" && w.size() == 3) {
            if (!Number(w[1], &a) || !Number(w[2], &b)) return false;
            observation->ended = true;
            observation->launcherExit = a;
            observation->processes = b;
        } else if (w[0] == "failed" && w.size() == 3) {
            if (!Number(w[2], &a)) return false;
            observation->failed = true;
            observation->failedStep = w[1];
            observation->failedCode = a;
        } else if (w[0] == "folder" || w[0] == "decision" || w[0] == "start" || w[0] == "ended" ||
                   w[0] == "failed") {
            return false;
        }
    }
    return true;
}

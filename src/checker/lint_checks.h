// Inside the lint: the state every family of checks shares, the helpers they share, and the
// families themselves. Each family lives in a file of its own, so that a new finding has an
// obvious home:
//   lint_text.cpp      the file's encoding, its lines, names and values
//   lint_rules.cpp     the rule sections APP1, APP2, ...
//   lint_paths.cpp     the paths the launcher builds and the programs it looks for
//   lint_commands.cpp  the command lines the launcher hands to Windows to take apart
// lint.cpp runs them in a fixed order; the order of findings on one line follows it.
#pragma once
#include <stddef.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "checker/ini_lines.h"
#include "checker/launcher_model.h"
#include "checker/lint.h"

// Everything the checks share.
struct Lint {
    LintReport* report;
    std::string text;   // the file as the launcher's reader sees it (code page 932)
    std::vector<IniLine> lines;
    LauncherPaths paths;
    std::map<std::string, size_t> sectionLine;                  // folded name -> first line index
    std::map<std::pair<size_t, std::string>, size_t> keyLine;  // (section index, folded key)
};

// --- shared helpers (lint_context.cpp) --------------------------------------------------------

// Every finding goes through here.
void AddFinding(Lint* lint, int severity, int line, const char* code, const std::string& section,
                const std::string& key, const Phrase& message);

char FoldLetter(char c);
std::string FoldedName(const std::string& s);
// An ACTION value as its author meant it: blanks dropped, letters in capitals ("launch " ->
// "LAUNCH"), so that what a wrong spelling was meant to do is checked in the same pass.
std::string MeantAction(const std::string& action);

// n for a section the launcher asks for as "APP%d" (letter case and blanks around ignored by the
// reader), 0 for any other name.
int RuleNumber(const std::string& name);
bool LooksLikeRuleSection(const std::string& name);

std::string DecimalText(unsigned long long n);
std::string HexBytes(const std::string& bytes);
bool EndsInSeparator(const std::string& path);

const char* IniText(const Lint* lint);

// The line the reader takes [section] key from; null when the key is not in the file.
const IniLine* KeyLine(const Lint* lint, const std::string& section, const std::string& key);
// Its number, 0 when the key is not in the file.
int LineOf(const Lint* lint, const std::string& section, const std::string& key);

// Values exactly as the launcher's reader gives them.
std::string ReaderString(const Lint* lint, const char* section, const char* key, size_t width);
unsigned ReaderInt(const Lint* lint, const char* section, const char* key, int def);

// --- text and encoding (lint_text.cpp) --------------------------------------------------------

// Sets lint->text from the raw file and reports what its encoding means for the launcher.
// False when the content cannot be judged line by line.
bool ReadEncoding(Lint* lint, const std::string& raw);
void CheckCp932Lines(Lint* lint);
// Sections and keys: names twice, names the launcher never reads, lines that carry nothing.
// Fills lint->sectionLine and lint->keyLine, which the other families rely on.
void CheckLines(Lint* lint);
// Every value the launcher reads: integers that are no plain number, texts longer than kept.
void CheckValues(Lint* lint);

// --- rules (lint_rules.cpp) --------------------------------------------------------------------

// The walk of APP1, APP2, ...: the number of rules the launcher can read.
int CheckRuleSections(Lint* lint);
// The rules to check: those the launcher reads and those behind a gap, which it reads once the
// gap is closed.
std::set<int> RulesToCheck(const Lint* lint, int ruleCount);
// Each of them.
void CheckRules(Lint* lint, int ruleCount);

// --- paths and programs (lint_paths.cpp) -------------------------------------------------------

// LAUNCHPATH of [SSS] and [SWITCH] without its trailing backslash.
void CheckLaunchPaths(Lint* lint);
// The paths the launcher builds from the program folder and the programs it looks for there.
void CheckFolder(Lint* lint, int ruleCount);

// --- command lines (lint_commands.cpp) ---------------------------------------------------------

// PARAM of every rule with ACTION "LAUNCH": the launcher passes it to Windows without naming the
// program apart, and Windows finds the program in it by its own rule (command_split.h).
void CheckCommandLines(Lint* lint, int ruleCount);

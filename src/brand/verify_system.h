// A branded copy read back by the system's own loader, on Windows: every resource our reader
// finds in the bytes meant is there, in the same language, with the same bytes.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

// VerifyWithSystemFunction (brand_actions.h) of the Windows programs.
bool VerifyWithSystem(const std::string& path, const std::vector<uint8_t>& expected, std::string* what);

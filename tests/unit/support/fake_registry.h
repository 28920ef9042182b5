// An in-memory stand-in for the registry functions of handoff/registry.h, for tests.
// Keys and value names match without regard to letter case, as in the real registry.
// Value data is held as raw bytes, so a test decides whether a text carries its NUL.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

// Forget every key, value, handle and record.
void FakeRegistryReset();

void FakeRegistryAddKey(const std::string& key);
// Adds the key when it is missing.
void FakeRegistrySetValue(const std::string& key, const std::string& name,
                          const std::string& data);

// Data as a REG_SZ holds it: the text and its terminating NUL.
std::string RegText(const std::string& text);
// Data as a REG_DWORD holds it: four bytes, little-endian.
std::string RegDword(uint32_t value);

struct FakeRegistryLog {
    std::vector<std::string> openAttempts;  // every key asked for, opened or not
    std::vector<std::string> reads;         // "key|value name" of every value read, in order
    int opens = 0;                          // successful opens
    int closes = 0;                         // closes of a handle that was open
    int badCloses = 0;                      // closes of a handle that was not open
    int badReads = 0;                       // reads through a handle that was not open
};

const FakeRegistryLog& FakeRegistryRecord();

// Handles opened and not yet closed.
int FakeRegistryOpenHandles();

bool FakeRegistryWasAskedFor(const std::string& key);

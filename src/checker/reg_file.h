// Registry export files (.reg) as regedit writes them, turned into the keys and values the
// launcher would see under HKEY_LOCAL_MACHINE.
//
// Both formats are read: "REGEDIT4" (bytes in code page 932) and "Windows Registry Editor
// Version 5.00" (UTF-16 LE with a byte-order mark). Keys of other roots and deletions ("[-...]",
// "name"=-) are skipped. Value data is held as the ANSI registry functions return it: texts in
// code page 932 with their NUL, double words and hexadecimal data as bytes.
//
// Registry view. The launcher reads the 32-bit view. An export made on 64-bit Windows shows that
// view under SOFTWARE\Wow6432Node. So when the file holds any key under SOFTWARE\Wow6432Node,
// it is taken for such an export: SOFTWARE\Wow6432Node\X is what the launcher opens as
// SOFTWARE\X, other keys under SOFTWARE belong to the 64-bit view and are left out, and keys
// outside SOFTWARE (shared by both views) stay. A file without any Wow6432Node key is taken as
// the 32-bit view as it stands. Keys the file does not hold do not exist, except that every key
// above a key of the file exists (without values).
#pragma once
#include <stddef.h>

#include <string>
#include <vector>

#include "checker/messages.h"

enum {
    REG_TYPE_NONE = 0,
    REG_TYPE_SZ = 1,
    REG_TYPE_EXPAND_SZ = 2,
    REG_TYPE_BINARY = 3,
    REG_TYPE_DWORD = 4,
    REG_TYPE_MULTI_SZ = 7,
    REG_TYPE_QWORD = 11
};

struct RegValue {
    std::string name;  // code page 932; empty for the default value "@"
    unsigned type;
    std::string data;  // as RegQueryValueExA gives it
    int line;          // line of the file where it was set
};

struct RegKey {
    std::string path;  // below HKEY_LOCAL_MACHINE, in the view the launcher reads, code page 932
    std::string filePath;  // as the file names it (below HKEY_LOCAL_MACHINE)
    std::vector<RegValue> values;
    int line;
};

struct RegNote {
    int line;
    Phrase text;  // UTF-8
};

struct RegSnapshot {
    std::string format;  // "REGEDIT4" or "Windows Registry Editor Version 5.00"
    bool wow64Export;    // keys were found under SOFTWARE\Wow6432Node
    std::vector<RegKey> keys;
    int otherRootKeys;    // keys of roots other than HKEY_LOCAL_MACHINE, skipped
    int sixtyFourBitKeys; // keys of the 64-bit view, left out
    std::vector<RegNote> notes;  // lines that could not be read
};

// The keys the file itself holds, each once (a key of an export from 64-bit Windows is in the
// snapshot under its own name and under the name the launcher opens it by).
size_t RegFileKeyCount(const RegSnapshot& snapshot);

// False (with `*error`) when the bytes are not a registry export at all.
bool ParseRegFile(const char* data, size_t size, RegSnapshot* snapshot, Phrase* error);

// Key names compare without regard to letter case (ASCII letters; the trail byte of a
// double-byte character is never folded).
bool SameRegistryName(const std::string& a, const std::string& b);

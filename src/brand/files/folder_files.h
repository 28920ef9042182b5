// The one way a brand folder's files are read: each by its name below the folder (brand_paths.h
// reads the name), opened and judged as ReadFileBelow does, and read once; the SHA-256 of the
// bytes read is kept with the name. What the brand is converted from, what is checked for the
// sample maker's content and what the brand's digest lists are then the same bytes: a file
// needed again is read again and must be the same file with the same bytes, or it is refused as
// changed. A file key added to brand.toml goes through here by reading its value's `relative`
// name (BrandValue) with ReadFolderFile.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "brand/files/brand_files.h"

struct FolderFile {
    std::string name;  // as given
    std::string normal;  // in NormalBrandName's form; empty when the name was refused
    FileResult result;   // FILE_FINE, or why it cannot be read (the first time's answer)
    uint8_t sha256[32] = {};  // of the bytes read, when it could be
    uint64_t size = 0;        // how many bytes were read
};

struct FolderFiles {
    std::string folder;
    std::vector<FolderFile> read;  // each name once, in the order first read
};

// The file `name` below `files->folder`. With `data`, its bytes are put there: read for the
// first time, or read again and compared with the first reading (identity and SHA-256; a
// difference is FILE_CHANGED). Without `data`, a name read before is answered from the record,
// and a new one is read and hashed but its bytes not kept. The record is returned.
FolderFile ReadFolderFile(FolderFiles* files, const std::string& name, size_t limit,
                          std::vector<uint8_t>* data);

// The record of a name read before (any spelling that reads the same); false for a new one.
bool FolderFileRecord(const FolderFiles& files, const std::string& name, FolderFile* record);

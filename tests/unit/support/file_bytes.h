// A whole file's bytes, for the tests and the determinism programs that read fixtures and
// built outputs.
#pragma once
#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

// The bytes of the file at `path`; false (and `data` empty) when it cannot be opened.
inline bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* data)
{
    data->clear();
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) data->insert(data->end(), buf, buf + n);
    fclose(f);
    return true;
}

// The bytes of the file at `path`; empty when it cannot be opened.
inline std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::vector<uint8_t> data;
    ReadFileBytes(path, &data);
    return data;
}

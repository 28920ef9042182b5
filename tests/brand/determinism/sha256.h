// SHA-256 of a block of bytes, as lowercase hex: the digests the determinism programs print.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "console/sha256.h"

inline std::string Sha256Hex(const uint8_t* data, size_t size)
{
    uint8_t digest[32];
    Sha256(data, size, digest);
    return Sha256Hex(digest);
}

inline std::string Sha256Hex(const std::vector<uint8_t>& data)
{
    return Sha256Hex(data.data(), data.size());
}

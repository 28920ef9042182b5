// SHA-256: every brand file's digest as it is read, the brand's digest, the sample's files told
// from a brand's own, a folder's SHA256SUMS.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

void Sha256(const uint8_t* data, size_t size, uint8_t digest[32]);
// A digest as 64 lowercase hex digits.
std::string Sha256Hex(const uint8_t digest[32]);

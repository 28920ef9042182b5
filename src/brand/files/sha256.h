// SHA-256: the digest of every brand file as it is read, the brand's digest, and telling the
// sample's files from a brand's own.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

void Sha256(const uint8_t* data, size_t size, uint8_t digest[32]);
// A digest as 64 lowercase hex digits.
std::string Sha256Hex(const uint8_t digest[32]);

// The signature (certificate table) of a program file.
#pragma once
#include <stddef.h>
#include <stdint.h>

// Where the certificate table of a PE image lies (file offset and length); false when it has
// none or the image is not a PE file.
bool FindCertificateTable(const uint8_t* image, size_t size, uint32_t* offset, uint32_t* length);

// Removes the certificate table from a PE image held in `image` (`*size` bytes): clears its
// directory entry and cuts the table off the end of the file, where signing tools put it.
// False, with the image unchanged, when the table is anywhere else.
bool StripCertificateTable(uint8_t* image, size_t* size);

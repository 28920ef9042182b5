// Code page 932 bytes as the launcher sees them, and the conversions the checker needs to show
// them on a terminal or to read files saved in another encoding.
#pragma once
#include <stddef.h>

#include <string>
#include <vector>

// Length of the character at `p` by the byte ranges of code page 932: 1 for a single byte,
// 2 for a lead byte followed by a trail byte. 0 when the bytes there are not a character:
// a byte outside every range (0x80, 0xA0, 0xFD-0xFF), a lead byte without its trail byte, or a
// lead byte at the very end.
size_t Cp932CharLength(const unsigned char* p, size_t left);

// The text for display: each character of code page 932 in UTF-8; bytes that are not a
// character become U+FFFD. Line feeds and other control bytes are kept as they are.
std::string Cp932ToUtf8(const std::string& bytes);

// True when every character of `bytes` maps to Unicode; otherwise `*offset` is the first that
// does not (structure or table) and `*length` its byte count.
bool FindBadCp932(const std::string& bytes, size_t* offset, size_t* length);

// True when the bytes hold at least one byte above 0x7F and all of them form valid UTF-8
// sequences of two bytes or more: a file saved as UTF-8 rather than code page 932.
bool LooksLikeUtf8(const char* data, size_t size);

struct Unmapped {
    size_t offset;    // byte offset of the character in the UTF-16 input (after the mark)
    unsigned codePoint;
};

// UTF-16 LE (without its byte-order mark) to code page 932, the way the system gives the text
// of such a file to the ANSI functions; characters the code page lacks become '?' and are listed.
std::string Utf16LeToCp932(const char* data, size_t size, std::vector<Unmapped>* unmapped);

// "U+XXXX" for messages.
std::string CodePointName(unsigned codePoint);

// Appends `codePoint` to `out` as UTF-8.
void AppendUtf8(std::string* out, unsigned codePoint);

// UTF-8 text to code page 932; false when it is not UTF-8 or holds a character the code page
// lacks.
bool Utf8ToCp932(const std::string& utf8, std::string* cp932);

// The same, going on past characters the code page lacks: each becomes '?' and its code point
// is listed. False only when the text is not UTF-8.
bool Utf8ToCp932Listing(const std::string& utf8, std::string* cp932, std::vector<unsigned>* unmapped);

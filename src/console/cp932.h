// Code page 932, the ANSI code page of Japanese Windows: the structure of its bytes as the
// launcher sees them, and the conversions the tools need to show such text, to read files saved
// in another encoding and to write for readers that take code page 932.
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

struct Unmapped {
    size_t offset;    // byte offset of the character in the UTF-16 input (after the mark)
    unsigned codePoint;
};

// UTF-16 LE (without its byte-order mark) to code page 932, the way the system gives the text
// of such a file to the ANSI functions; characters the code page lacks become '?' and are listed.
std::string Utf16LeToCp932(const char* data, size_t size, std::vector<Unmapped>* unmapped);

// UTF-8 text to code page 932; false when it is not UTF-8 or holds a character the code page
// lacks.
bool Utf8ToCp932(const std::string& utf8, std::string* cp932);

// The same, going on past characters the code page lacks: each becomes '?' and its code point
// is listed. False only when the text is not UTF-8.
bool Utf8ToCp932Listing(const std::string& utf8, std::string* cp932, std::vector<unsigned>* unmapped);

// The usual replacement (UTF-8) of a character code page 932 lacks, which Japanese text has
// where the code page has a look-alike of its own: 〜 (U+301C) is written ～ (U+FF5E), − －,
// ‖ ∥, ¥ ￥, © (C) and the like. Null when there is none.
const char* Cp932Replacement(unsigned codePoint);

// The code page's table, from the system: glibc's iconv on Linux (cp932_table_posix.cpp), the
// system's own on Windows (cp932_table_win.cpp).
// One character of code page 932 (1 or 2 bytes) to its Unicode code point.
bool Cp932CharToCodePoint(const unsigned char* bytes, size_t length, unsigned* codePoint);
// A Unicode code point to code page 932 (1 or 2 bytes); false when the code page lacks it, or
// when the bytes would read back as another character (a look-alike is not the character).
bool CodePointToCp932Char(unsigned codePoint, char* out, size_t* length);

// Bounded text helpers for NUL-terminated ANSI byte strings held in fixed-width buffers.
// A width always counts the terminating NUL. Nothing here ever writes past `width` bytes.
#pragma once
#include <stddef.h>

// True when `c` starts a double-byte character in the system's ANSI code page.
// Windows builds ask the system (IsDBCSLeadByte); other builds use code page 932.
bool IsAnsiLeadByte(unsigned char c);

// Code page 932 lead bytes: 0x81-0x9F and 0xE0-0xFC.
bool IsCp932LeadByte(unsigned char c);

// Length of the character starting at `s` (1 or 2); a lead byte followed by NUL counts as 1.
size_t AnsiCharLength(const char* s);

// Copy `src` whole into `dst`. When it does not fit, `dst` becomes empty and the result is false:
// a cut-short path must never be used.
bool CopyText(char* dst, size_t width, const char* src);

// Append `src` whole to the text in `dst`. When the result would not fit, `dst` is left unchanged
// and the result is false.
bool AppendText(char* dst, size_t width, const char* src);

// Copy at most width - 1 bytes of `src` and terminate; used where values are cut by design.
void CopyTextCut(char* dst, size_t width, const char* src);

// Concatenate up to four parts (null parts are skipped) into `dst`; false and empty when it does
// not fit.
bool JoinText(char* dst, size_t width, const char* a, const char* b, const char* c = 0,
              const char* d = 0);

// Longest prefix length of `s`, at most `limit` bytes, that ends on a character boundary.
size_t FitAtCharBoundary(const char* s, size_t limit);

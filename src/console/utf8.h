// UTF-8: reading and writing single characters, and telling a UTF-8 file from a code page 932 one.
#pragma once
#include <stddef.h>

#include <string>

// Appends `codePoint` to `out` as UTF-8.
void AppendUtf8(std::string* out, unsigned codePoint);

// Length (1 to 4) of the UTF-8 character at `p`, and its code point; 0 when the bytes there are
// not one: a byte that starts no character, a sequence cut short or broken, an overlong form, a
// surrogate (U+D800-U+DFFF) or a code point beyond U+10FFFF.
size_t DecodeUtf8(const unsigned char* p, size_t left, unsigned* codePoint);

// True when the bytes hold at least one byte above 0x7F and all of them form valid UTF-8
// sequences of two bytes or more: a file saved as UTF-8 rather than code page 932.
bool LooksLikeUtf8(const char* data, size_t size);

// True for the invisible characters that change how the text around them is shown (its
// direction, joining or breaking: U+202E turns the text that follows around) or mark its byte
// order, and for the code points that are no characters (U+FFFE, U+FFFF, ...).
bool IsFormatCharacter(unsigned codePoint);

// The text as it may be shown on a terminal or console as it is: every control character but
// the line feed (C0, DEL, C1: an escape sequence could move the cursor, retitle the window or
// set the clipboard) and every format character written as a visible escape (\x1B, \u202E),
// and a byte that is not UTF-8 as \xFF. Texts from a brand folder or an installer.ini reach
// the tools' messages, and are shown for what they are.
std::string PrintableText(const std::string& utf8);

// "U+XXXX" for messages.
std::string CodePointName(unsigned codePoint);

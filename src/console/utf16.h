// UTF-8 and UTF-16: the tools keep text in UTF-8; Windows and the launcher's resources take it
// in UTF-16. Text from outside (arguments, names of files, brand texts) may be broken: the
// checked conversions say where, the replacing ones are for showing such text.
#pragma once
#include <stddef.h>

#include <string>

// `utf8` in UTF-16. False when it is not UTF-8 (see DecodeUtf8: a stray or missing continuation
// byte, a sequence cut short, an overlong form, an encoded surrogate, beyond U+10FFFF); then
// `*badOffset` (when not null) is the byte offset of the first such sequence and `*utf16` holds
// the text before it.
bool Utf8ToUtf16(const std::string& utf8, std::u16string* utf16, size_t* badOffset = nullptr);

// `utf16` in UTF-8. False on a surrogate that is not half of a pair (a high one not followed by
// a low one, or a low one alone); then `*badIndex` (when not null) is its index in units and
// `*utf8` holds the text before it.
bool Utf16ToUtf8(const std::u16string& utf16, std::string* utf8, size_t* badIndex = nullptr);

// The same conversions going on past what is broken: each lone surrogate, and each maximal
// part of a broken UTF-8 sequence (one to three bytes), becomes U+FFFD, as Windows converts.
std::u16string Utf8ToUtf16Replacing(const std::string& utf8);
std::string Utf16ToUtf8Replacing(const std::u16string& utf16);

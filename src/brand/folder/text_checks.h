// What a brand's texts may hold: UTF-8 throughout, no control characters, a length limit, only
// the {maker_name} placeholder, and (for the texts the launcher shows through the ANSI
// functions) only characters of code page 932.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "brand/messages/brand_messages.h"

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates); else `*bad` is the
// offset of the first byte that is not.
bool IsUtf8(const std::string& text, size_t* bad);

// What a text file that is not UTF-8 was saved as, when it can be told: UTF-16 (with or without
// its byte-order mark) or Shift_JIS (code page 932), the two Notepad saves on Japanese Windows
// besides UTF-8.
enum SavedEncoding { SAVED_UNKNOWN = 0, SAVED_UTF16, SAVED_SHIFT_JIS };
SavedEncoding GuessSavedEncoding(const std::string& bytes);

// The code points of well-formed UTF-8 text.
std::vector<uint32_t> CodePoints(const std::string& utf8);

// The characters a text may not hold (control characters, line and paragraph separators), each
// named once as the messages name them ("U+000A (a control character)"); false when none.
bool FindControlCharacters(const std::string& text, Phrase* named);

// The invisible format characters a text may not hold where the system shows it as it is (the
// version block in Explorer's Details): direction marks and overrides (U+202E turns the text
// around), joiners and zero widths, the byte-order mark, and code points that are no
// characters (U+FFFE, U+FFFF); each named once; false when none.
bool FindFormatCharacters(const std::string& text, Phrase* named);

// The number of characters of UTF-8 text; false when it is not UTF-8.
bool CountCharacters(const std::string& text, size_t* count);

// A placeholder other than {maker_name} ({{ and }} are braces); `*found` is it, braces and all.
bool FindStrayPlaceholder(const std::string& text, std::string* found);

// The text in code page 932, as the launcher's ANSI functions show it; false, with the
// characters the code page lacks (or control characters) named in `*bad`, when it cannot be.
bool ToCp932(const std::string& text, std::string* cp932, Phrase* bad);

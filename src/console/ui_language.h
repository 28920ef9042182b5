// The language the publisher tools (launcher-check, the brand tools) speak, and the rule that
// chooses it: --lang when given, else the user's language, Japanese or English.
#pragma once

enum Language { LANG_EN = 0, LANG_JA = 1, LANGUAGE_COUNT = 2 };

// "ja" or "en", as --lang takes them; false for anything else, `*language` left as it was.
bool LanguageNamed(const char* name, Language* language);
const char* LanguageCode(Language language);

// The language of a POSIX locale: the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty decides, as it does for the messages of other programs. Japanese for "ja" and "ja_JP..."
// ("ja_JP.UTF-8", "ja_JP.eucJP", "ja@..."), English otherwise. Null stands for an unset variable.
Language LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);

// True for every Japanese sublanguage of a Windows language identifier, as
// GetUserDefaultUILanguage gives it; the tools speak English for every other language.
bool IsJapaneseLangId(unsigned langId);

// The language of a Windows language identifier: Japanese for every Japanese sublanguage,
// English otherwise.
Language LanguageOfLangId(unsigned langId);

// The user's language: the locale's on Linux, the user's UI language on Windows
// (user_language_posix.cpp, user_language_win.cpp).
Language UserLanguage();

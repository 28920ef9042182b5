// Which language the publisher tools (launcher-check, brand-apply) speak on Windows.
#pragma once

// True for every Japanese sublanguage of a Windows language identifier, as
// GetUserDefaultUILanguage gives it; the tools speak English for every other language.
bool IsJapaneseLangId(unsigned langId);

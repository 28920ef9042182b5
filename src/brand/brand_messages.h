// What the brand tool says, in English and in Japanese: one catalogue (brand_catalogue.h) for
// every message of launcher-brand on both systems, filled through Say-like calls so that both
// languages have every message and the same placeholders.
#pragma once
#include <initializer_list>
#include <string>

#include "checker/messages.h"

#define MESSAGE(id, english, japanese) id,
enum BrandMessageId {
#include "brand/brand_catalogue.h"
    BRAND_MESSAGE_COUNT
};
#undef MESSAGE

// The message `id` in both languages with its placeholders filled.
Phrase BrandSay(BrandMessageId id, std::initializer_list<MessageArg> args = {});

// The catalogue as written, for the tests.
const char* BrandMessageName(BrandMessageId id);
const char* BrandMessageTemplate(BrandMessageId id, Language language);

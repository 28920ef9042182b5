// What the brand tool says, in English and in Japanese: one catalogue (brand_catalogue.h) for
// every message of launcher-brand on both systems, said through Say() (console/catalogue.h) so
// that both languages have every message and the same placeholders.
#pragma once
#include "console/catalogue.h"
#include "console/phrase.h"
#include "console/ui_language.h"

#define MESSAGE(id, english, japanese) id,
enum BrandMessageId {
#include "brand/messages/brand_catalogue.h"
    BRAND_MESSAGE_COUNT
};
#undef MESSAGE

// The catalogue's entry for `id`, which Say(), MessageName() and MessageTemplate() read.
const CatalogueEntry& CatalogueEntryOf(BrandMessageId id);

// The brand tool's message catalogue as a table.
#include "brand/messages/brand_messages.h"

namespace {

#define MESSAGE(id, english, japanese) {#id, {english, japanese}},
const CatalogueEntry CATALOGUE[BRAND_MESSAGE_COUNT] = {
#include "brand/messages/brand_catalogue.h"
};
#undef MESSAGE

}  // namespace

const CatalogueEntry& CatalogueEntryOf(BrandMessageId id) { return CATALOGUE[id]; }

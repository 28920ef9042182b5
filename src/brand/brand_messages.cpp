// The brand tool's message catalogue as a table.
#include "brand/brand_messages.h"

namespace {

#define MESSAGE(id, english, japanese) {#id, {english, japanese}},
const CatalogueEntry CATALOGUE[BRAND_MESSAGE_COUNT] = {
#include "brand/brand_catalogue.h"
};
#undef MESSAGE

}  // namespace

const CatalogueEntry& CatalogueEntryOf(BrandMessageId id) { return CATALOGUE[id]; }

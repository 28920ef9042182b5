// launcher-check's message catalogue as a table.
#include "checker/messages.h"

namespace {

#define MESSAGE(id, english, japanese) {#id, {english, japanese}},
const CatalogueEntry CATALOGUE[MESSAGE_COUNT] = {
#include "checker/message_catalogue.h"
};
#undef MESSAGE

}  // namespace

const CatalogueEntry& CatalogueEntryOf(MessageId id) { return CATALOGUE[id]; }
